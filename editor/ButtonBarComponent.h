#pragma once

#include "editor/look/PluginColourIds.h"
#include "framework/controls/TabAttachment.h"
#include "framework/gui/AnimatedTextButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace cv::ravo
{
    /** The choices of one choice parameter as a row of adjoining text buttons, exactly one of them
        on: a click picks the choice, and the bar follows the parameter when the host changes it.
        Empty choices get no button.
    */
    class ButtonBarComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            /** The bar's rounded background, also the outline of its buttons. */
            backgroundColourId = PluginColourIds::buttonBarBackground
        };

        /** parameterID must name a juce::AudioParameterChoice of the tree. */
        ButtonBarComponent (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

        //==============================================================================
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        std::vector<std::unique_ptr<cv::pluginCore::AnimatedTextButton>> buttons;
        // Declared after the buttons so that it lets go of them before they are destroyed.
        std::unique_ptr<cv::pluginCore::TabAttachment> tabAttachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonBarComponent)
    };
} // namespace cv::ravo
