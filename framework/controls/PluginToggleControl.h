#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Owns a button, binds its toggle state to a parameter and shows one tooltip per state.
        The button toggles on mouse-down. An ID that the parameter tree lacks leaves it unbound.
    */
    class PluginToggleControl : public juce::Component
        , private juce::Button::Listener
    {
    public:
        /** Takes ownership of the button. */
        PluginToggleControl (PluginProcessor& processor, const juce::String& parameterID, juce::Button* button, const juce::String& tooltipWhenOff, const juce::String& tooltipWhenOn);
        ~PluginToggleControl() override;

        const juce::String& getParameterID() const noexcept { return parameterID; }
        juce::Button& getButton() noexcept { return *button; }

        void resized() override;

    private:
        void buttonClicked (juce::Button*) override {}
        void buttonStateChanged (juce::Button*) override;

        const juce::String parameterID;
        const juce::String tooltipWhenOff, tooltipWhenOn;
        std::unique_ptr<juce::Button> button;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginToggleControl)
    };
} // namespace cv::pluginCore
