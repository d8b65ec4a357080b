#pragma once

// The plug-in's own processor and editor in the test process, and small helpers to drive them
// the way a host and a user do.

#include "EditorTestHelpers.h"
#include "editor/AudioPluginAudioProcessorEditor.h"

namespace cv::testing
{
    /** The plug-in as a host makes it, prepared at this sample rate, with the rate change delivered. */
    inline std::unique_ptr<ravo::AudioPluginAudioProcessor> makePreparedProcessor (double sampleRate = 48000.0)
    {
        std::unique_ptr<ravo::AudioPluginAudioProcessor> processor (dynamic_cast<ravo::AudioPluginAudioProcessor*> (createPluginFilter()));
        processor->setRateAndBufferSizeDetails (sampleRate, 512);
        processor->prepareToPlay (sampleRate, 512);
        runFor (10);
        return processor;
    }

    /** Sets a parameter as the host does, by its plain value (the index for choices). */
    inline void setParameter (ravo::AudioPluginAudioProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    inline float getParameter (ravo::AudioPluginAudioProcessor& processor, const juce::String& id)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    /** A mouse event on the component at this position, as JUCE would deliver it. */
    inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        const auto now = juce::Time::getCurrentTime();
        return { *juce::Desktop::getInstance().getMouseSource (0), position, modifiers, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, position, now, 1, false };
    }

    /** Starts a test as a first run: no settings file, as long as nobody else holds the settings. */
    struct FreshSettings
    {
        FreshSettings() { pluginCore::PluginGlobalSettings::getSettingsFile().deleteFile(); }
    };
} // namespace cv::testing
