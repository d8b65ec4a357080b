/*
 * Shows two chevron buttons, previous on the left and next on the right, over a filled background.
 * Each button's click forwards to the matching std::function member, which is read at click time,
 * so the owner may set or replace the callbacks at any point after construction.
 */
#include "CyclingArrowsComponent.h"

#include "editor/Icons.h"
#include "framework/gui/DrawableButtonImages.h"

namespace cv::ravo
{
    CyclingArrowsComponent::CyclingArrowsComponent()
    {
        // The paint below fills every pixel, which this flag relies on.
        setOpaque (true);

        const juce::Colour grey (0xff808080);
        const auto darkGrey = grey.darker (0.08f);

        const auto chevron = Icons::chevron();
        auto leftChevron = chevron;
        // A half turn about the origin makes the right-pointing chevron point left.
        leftChevron.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));

        const auto setUp = [&] (juce::DrawableButton& button, const juce::Path& icon, std::function<void()>& callback)
        {
            button.setEdgeIndent (3);
            // Stepping on the press feels immediate when clicking through the list quickly.
            button.setTriggeredOnMouseDown (true);
            cv::pluginCore::setDrawableButtonImages (button, icon, grey, icon, grey, darkGrey, darkGrey);
            // Captures the member itself, not its current value, so a callback assigned later is
            // still called. The null check covers an unset callback.
            button.onClick = [&callback]
            {
                if (callback != nullptr)
                    callback();
            };
            addAndMakeVisible (button);
        };

        setUp (nextButton, chevron, onNext);
        setUp (previousButton, leftChevron, onPrevious);
    }

    void CyclingArrowsComponent::paint (juce::Graphics& g)
    {
        g.setColour (findColour (backgroundColourId));
        g.fillRect (getLocalBounds());
    }

    void CyclingArrowsComponent::resized()
    {
        const auto width = getWidth();
        const auto height = getHeight();

        // The halves are equal, with any odd pixel left in the middle. At 101 wide, both buttons
        // are 50 wide and the right one starts at 51.
        const auto leftWidth = juce::jmin (width, (int) ((float) width * 0.5f));
        previousButton.setBounds (0, 0, leftWidth, height);

        const auto rightWidth = juce::jmin (width - leftWidth, leftWidth);
        nextButton.setBounds (width - rightWidth, 0, rightWidth, height);
    }
} // namespace cv::ravo
