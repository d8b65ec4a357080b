/*
 * Paints a colour map's gradient as a rounded bar on a rounded background, with an optional name
 * label on the right. updateGradient builds the gradient once on the unit square. resized computes
 * barArea, and placeGradient maps the unit gradient onto it with a transform, so a resize never
 * rebuilds it. The component is cached as an image, so the repaint in updateGradient is what makes
 * a new map show.
 */
#include "ColourMapPreviewComponent.h"

#include "editor/EditorLayout.h"
#include "engine/ColourMap.h"

namespace cv::ravo
{
    namespace
    {
        juce::String nameOfMap (int index)
        {
            // An index outside the list gives an empty string.
            return ColourMap::getColourMapNames()[index];
        }
    } // namespace

    ColourMapPreviewComponent::ColourMapPreviewComponent (int initialMapIndex, bool shouldShowName)
        : showName (shouldShowName)
        , mapIndex (initialMapIndex)
        , nameLabel ({}, nameOfMap (initialMapIndex))
    {
        if (showName)
            addAndMakeVisible (nameLabel);

        setBufferedToImage (true);
        updateGradient();
    }

    void ColourMapPreviewComponent::updateGradient()
    {
        // Built once on the unit square; the transform stretches it over the bar at every size.
        // (A gradient fill type keeps black as its colour.)
        gradientFill = juce::FillType (ColourMap::createGradient (mapIndex, { 0.0f, 0.0f }, { 1.0f, 0.0f }));
        placeGradient();
        repaint();
    }

    void ColourMapPreviewComponent::placeGradient()
    {
        // Scale first, then translate: with barArea (10, 5, 200, 20) the gradient's end point (1,
        // 0) lands at (210, 5).
        gradientFill.transform = juce::AffineTransform::scale (barArea.getWidth(), barArea.getHeight())
                                     .translated (barArea.getX(), barArea.getY());
    }

    void ColourMapPreviewComponent::paint (juce::Graphics& g)
    {
        const auto width = getWidth();
        const auto height = getHeight();
        const auto cornerSize = getScaledEditorUnit (*this);

        // A preview with a name sits in a drop-down list, so it takes the list's background.
        g.setColour (findColour (showName ? (int) juce::PopupMenu::backgroundColourId : (int) backgroundColourId));
        // jmax keeps the size from going negative for a 0-pixel component.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), cornerSize);

        // Empty before the first resized, or when the component is too small for the insets.
        if (barArea.isEmpty())
            return;

        g.setFillType (gradientFill);
        g.fillRoundedRectangle (barArea, cornerSize);
    }

    void ColourMapPreviewComponent::resized()
    {
        const auto width = getWidth();
        const auto height = getHeight();
        auto area = juce::Rectangle<int> (0, 0, width, height);

        if (showName)
        {
            // The name takes 45 % of the width: at 350 wide that is 157 (157.5 truncated), placed
            // at x = 193.
            const auto nameWidth = juce::jmin (width, (int) ((float) width * 0.45f));
            nameLabel.setBounds (width - nameWidth, 0, nameWidth, height);

            // The inset is 2/15 of the height. At 50 high it is 6, so the bar area is 181 x 38
            // beside a 157-wide name.
            const auto inset = (int) ((float) height * 0.13333334f);
            area = { inset, inset, juce::jmax (0, width - nameWidth - 2 * inset), juce::jmax (0, height - 2 * inset) };
        }

        const auto bar = area.toFloat();
        // A further 2.5 pixels on each side: 181 x 38 at (6, 6) becomes (8.5, 8.5, 176, 33).
        barArea = { bar.getX() + 2.5f, bar.getY() + 2.5f, juce::jmax (0.0f, bar.getWidth() - 5.0f), juce::jmax (0.0f, bar.getHeight() - 5.0f) };
        placeGradient();
    }
} // namespace cv::ravo
