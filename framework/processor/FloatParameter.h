#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    /** A float parameter whose typed text (a host's text entry, a slider's text box) must start
        with a finite number: the parameter's own reading then applies, clamped to the range; any
        other text ("nan", "inf", "", "abc") keeps the current value instead of giving NaN or 0.
    */
    class FloatParameter : public juce::AudioParameterFloat
    {
    public:
        FloatParameter (const juce::ParameterID&,
                        const juce::String& parameterName,
                        juce::NormalisableRange<float>,
                        float defaultValue,
                        const juce::AudioParameterFloatAttributes& = {});

        float getValueForText (const juce::String&) const override;

    private:
        // JUCE keeps its own copy private.
        std::function<float (const juce::String&)> valueFromText;
    };
} // namespace cv::pluginCore
