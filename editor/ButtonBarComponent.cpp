/*
 * Builds a row of animated text buttons, one per non-empty choice of a choice parameter, and binds
 * them to it through a TabAttachment. The bar owns the buttons in buttons; attachedButtons is only
 * the raw list the attachment takes. paint draws a rounded panel behind them, and resized splits
 * the width into equal slices, with the last button taking what is left.
 */
#include "ButtonBarComponent.h"

#include "editor/EditorLayout.h"

namespace cv::ravo
{
    namespace
    {
        // Long enough to be seen, and already over when the button appears.
        constexpr int stageMilliseconds = 160;
    } // namespace

    ButtonBarComponent::ButtonBarComponent (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID)
    {
        auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (parameterID));

        // Only choice parameters have a bar; anything else leaves it empty rather than crash.
        if (parameter == nullptr)
        {
            jassertfalse;
            return;
        }

        auto choices = parameter->choices;
        // Only truly empty choices are dropped; a choice of blanks still gets a button.
        choices.removeEmptyStrings (false);

        std::vector<juce::Button*> attachedButtons;

        for (const auto& choice : choices)
        {
            auto button = std::make_unique<cv::pluginCore::AnimatedTextButton> (choice);
            button->getProperties().set ("cat", 2);
            // A button selects its choice on press, not on release.
            button->setTriggeredOnMouseDown (true);

            auto& animator = button->animator;
            animator.setComponent (button.get());

            // Stage 0 is left as it is. Each later stage is set as already elapsed, so no
            // animation runs before the first mouse event.
            for (int stage = 1; stage < cv::pluginCore::ComponentMouseAnimator::numStages; ++stage)
            {
                animator.stageLength[(size_t) stage] = stageMilliseconds;
                animator.stageElapsed[(size_t) stage] = stageMilliseconds;
            }

            addAndMakeVisible (*button);
            attachedButtons.push_back (button.get());
            buttons.push_back (std::move (button));
        }

        tabAttachment = std::make_unique<cv::pluginCore::TabAttachment> (*parameter, attachedButtons, nullptr);
    }

    void ButtonBarComponent::paint (juce::Graphics& g)
    {
        g.setColour (findColour (backgroundColourId));

        const auto cornerSize = getScaledEditorUnit (*this);
        // Inset by 1.5 so the 2-pixel outline, centred on the edge, stays inside the bounds.
        const juce::Rectangle<float> area (1.5f, 1.5f, (float) juce::jmax (getWidth() - 3, 0), (float) juce::jmax (getHeight() - 3, 0));
        g.fillRoundedRectangle (area, cornerSize);
        g.drawRoundedRectangle (area, cornerSize, 2.0f);
    }

    void ButtonBarComponent::resized()
    {
        if (buttons.empty())
            return;

        const auto height = getHeight();
        // Width 301 with 3 buttons: the first two sit at 0 and 100, each 101 wide; the last sits
        // at 199, 102 wide, ending at 301.
        const auto width = getWidth() / (int) buttons.size();
        auto x = 0;
        auto left = getWidth();

        // Neighbours overlap by one pixel, so their outlines merge into one line.
        for (size_t i = 0; i + 1 < buttons.size(); ++i)
        {
            const auto buttonWidth = juce::jmin (left, width);
            buttons[i]->setBounds (x, 0, buttonWidth + 1, height);
            x += buttonWidth;
            left -= buttonWidth;
        }

        // Starts one pixel left to overlap its neighbour; a lone button sits at -1 with the full
        // width plus one.
        buttons.back()->setBounds (x - 1, 0, juce::jmax (left + 1, 0), height);
    }
} // namespace cv::ravo
