#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    /** A switch parameter whose typed text (a host's text entry) is read as JUCE reads it, the on
        and off words or a number (any but 0 is on), while any other text keeps the current state:
        JUCE would read "nan", "inf", "abc" or "" as off.
    */
    class BoolParameter : public juce::AudioParameterBool
    {
    public:
        using juce::AudioParameterBool::AudioParameterBool;

        float getValueForText (const juce::String&) const override;
    };
} // namespace cv::pluginCore
