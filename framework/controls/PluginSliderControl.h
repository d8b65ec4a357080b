#pragma once

#include "ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;
    class TwoValueSliderAttachment;

    /** A captioned slider bound to one parameter, or in a two-value style to a minimum and a maximum
        parameter with two editable value texts. An ID that the parameter tree lacks leaves the
        slider unbound.

        Component property read: "labelAbove" (linear styles: caption above the slider).
    */
    class PluginSliderControl : public juce::Component
        , public juce::ChangeBroadcaster
        , public juce::AudioProcessorValueTreeState::Listener
        , public juce::Label::Listener
        , private juce::AsyncUpdater
    {
    public:
        PluginSliderControl (PluginProcessor& processor, const juce::StringArray& parameterIDs, const juce::String& labelText);
        PluginSliderControl (PluginProcessor& processor, const juce::String& parameterID, const juce::String& labelText);
        ~PluginSliderControl() override;

        const juce::StringArray& getParameterIDs() const noexcept { return parameterIDs; }
        ParameterSlider& getSlider() noexcept { return *slider; }
        juce::Label& getLabel() noexcept { return label; }
        /** The editable value texts of a two-value slider (none in other styles). */
        juce::Label* getValueLabel (int index) const noexcept { return valueLabels[index]; }

        void lookAndFeelChanged() override;
        void paint (juce::Graphics&) override;
        void resized() override;
        void colourChanged() override;

        /** Any thread: only records the value; the value texts follow on the message thread. */
        void parameterChanged (const juce::String& parameterID, float newValue) override;

        void labelTextChanged (juce::Label*) override;
        void editorShown (juce::Label*, juce::TextEditor&) override {}
        void editorHidden (juce::Label*, juce::TextEditor&) override {}

    private:
        bool hasValueLabels() const noexcept { return valueLabels.size() == 2; }
        void handleAsyncUpdate() override;

        PluginProcessor& processor;
        const juce::StringArray parameterIDs;
        std::unique_ptr<ParameterSlider> slider;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
        std::unique_ptr<TwoValueSliderAttachment> twoValueAttachment;
        juce::Label label;
        juce::OwnedArray<juce::Label> valueLabels;
        juce::Array<juce::RangedAudioParameter*> parameters;

        // Latest value per ID, written from any thread, shown by the value texts.
        std::atomic<float> pendingValues[2] {};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSliderControl)
    };
} // namespace cv::pluginCore
