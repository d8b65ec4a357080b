#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;
}

namespace cv::ravo
{
    /** The "2x" switch of the settings panel: a label that toggles the "hiDPI" parameter on any
        click, one host gesture per click, and shows white text while "2x" is on, grey while off.
    */
    struct RetinaParamLabel : public juce::Label
    {
        explicit RetinaParamLabel (cv::pluginCore::PluginProcessor&);

        void mouseDown (const juce::MouseEvent&) override;

        /** Null when the processor has no "hiDPI" choice parameter. */
        juce::AudioParameterChoice* parameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> attachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetinaParamLabel)
    };
} // namespace cv::ravo
