#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace cv::pluginCore
{
    /** Base of widgets bound to several parameters of the tree. Parameter changes may arrive on any
        thread, the audio thread included; they reach updateFromParameter on the message thread only.

        The audio-thread side only stores the value in a slot made for its ID at construction (an
        atomic, no lock, no allocation) and triggers an asynchronous update, which copies the values
        out of the slots and then replays every ID that has ever reported.
    */
    class AttachedParamsControlBase : public juce::AudioProcessorValueTreeState::Listener
        , private juce::AsyncUpdater
    {
    public:
        AttachedParamsControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIDs);
        ~AttachedParamsControlBase() override;

        /** Any thread. On the message thread the widget follows at once. */
        void parameterChanged (const juce::String& parameterID, float newValue) override;

        /** Message thread: the widget follows a parameter's (denormalised) value. */
        virtual void updateFromParameter (const juce::String& parameterID, float newValue) = 0;

        /** Message thread: sets a parameter from a denormalised value, unless it already has it.
            Opens no change gesture: callers inside a drag already have one; the others ask for
            asCompleteGesture.
        */
        void setParameterValue (const juce::String& parameterID, float newValue, bool asCompleteGesture = false);

    protected:
        juce::AudioProcessorValueTreeState& state;
        const juce::StringArray parameterIDs;

    private:
        struct Slot
        {
            std::atomic<float> value { 0.0f };
            std::atomic<bool> reported { false };
        };

        void handleAsyncUpdate() override;

        std::unique_ptr<Slot[]> lastValues;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedParamsControlBase)
    };
} // namespace cv::pluginCore
