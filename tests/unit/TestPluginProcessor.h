/*
 * Gives the control and attachment tests a processor with a fixed parameter layout and helpers to
 * watch and drive those parameters. makeTestLayout supplies the parameters to TestPluginProcessor,
 * whose audio, editor and URL overrides do nothing, so only the framework's parameter handling is
 * exercised. GestureCounter attaches to one parameter for its own lifetime and counts value
 * changes and gesture starts and ends. setFromAudioThread changes a parameter from a second
 * thread, and pumpMessages then runs the message loop so that work posted by such a change can
 * arrive before a test checks its counts.
 */
#pragma once

// A small framework processor for the control and attachment tests: two float parameters for a
// two-value slider, a choice parameter padded with empty choices and a switch.

#include "framework/processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace testing_support
{
    inline juce::AudioProcessorValueTreeState::ParameterLayout makeTestLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // 0 to 100 in steps of 1, default 20, labelled " Hz".
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "low", 1 }, "Low", juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f), 20.0f, juce::AudioParameterFloatAttributes().withLabel (" Hz")));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "high", 1 }, "High", juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f), 80.0f));
        // Seven choices whose last two are empty and a single space; the default index 2 is "C".
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "choice", 1 }, "Choice", juce::StringArray { "A", "B", "C", "D", "E", "", " " }, 2));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "switch", 1 }, "Switch", false));
        return layout;
    }

    class TestPluginProcessor : public cv::pluginCore::PluginProcessor
    {
    public:
        // The three empty brace arguments leave the framework's other constructor inputs at their
        // defaults.
        TestPluginProcessor()
            : PluginProcessor (makeTestLayout(), {}, {}, {})
        {
        }

        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        juce::String getReleaseNotesURL() const override { return {}; }
        juce::String getProductPageURL() const override { return {}; }
        void preparePlugin (double, int) override {}
        int getBypassDelaySamples (const juce::dsp::ProcessSpec&) override { return 0; }
        void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        juce::AudioProcessorEditor* createPluginEditor() override { return nullptr; }

        // Looks the parameter up by ID and dereferences the result, so the ID must be one of the
        // four from makeTestLayout.
        juce::RangedAudioParameter& parameter (const juce::String& id) { return *getParameterTree().getParameter (id); }
    };

    /** Counts change gestures and the threads that parameter changes reach listeners on. */
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        explicit GestureCounter (juce::AudioProcessorParameter& p)
            : parameter (p)
        {
            // Registered for the counter's whole lifetime and removed in the destructor, so the
            // parameter must outlive the counter.
            parameter.addListener (this);
        }
        ~GestureCounter() override { parameter.removeListener (this); }

        void parameterValueChanged (int, float) override { ++changes; }
        // A start increments begun and an end increments ended.
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }

        juce::AudioProcessorParameter& parameter;
        int changes = 0, begun = 0, ended = 0;
    };

    /** Sets a parameter from another thread, as host automation does from the audio thread. */
    inline void setFromAudioThread (juce::RangedAudioParameter& parameter, float denormalisedValue)
    {
        // Joined at once, so the by-reference capture stays valid and any listeners called
        // synchronously have run on the other thread before this returns.
        std::thread ([&]
                     { parameter.setValueNotifyingHost (parameter.convertTo0to1 (denormalisedValue)); })
            .join();
    }

    inline void pumpMessages (int milliseconds = 30)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
} // namespace testing_support
