#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace cv::pluginCore
{
    /** Binds the two thumbs of a two-value slider to a minimum and a maximum parameter. The slider
        takes the minimum parameter's range and texts; dragging a thumb sets its parameter inside a
        change gesture, and host changes move the thumbs on the message thread.
    */
    class TwoValueSliderAttachment
    {
    public:
        /** parameterIDs[0] is the minimum parameter, parameterIDs[1] the maximum one. */
        TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIDs, juce::Slider& slider);
        ~TwoValueSliderAttachment();

    private:
        struct Pimpl;
        std::unique_ptr<Pimpl> pimpl;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueSliderAttachment)
    };
} // namespace cv::pluginCore
