/*
 * A framework PluginProcessor with two parameters, a float "gain" from 0 to 1 defaulting to 0.5
 * and a boolean "hold", whose plug-in hooks do nothing. The constructor hands the layout and
 * preset locations to the base and then runs initialisePlugin; reset only counts its calls in
 * resets, so tests can see when the framework resets the plug-in.
 */
#pragma once

#include "framework/processor/PluginProcessor.h"

namespace ravo::test
{
    /** The framework processor with two parameters and the preset locations given. */
    class MinimalProcessor : public cv::pluginCore::PluginProcessor
    {
    public:
        explicit MinimalProcessor (cv::pluginCore::PresetLocations locations = {})
            : PluginProcessor (layout(), std::move (locations), {}, {})
        {
            initialisePlugin();
        }

        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        // Counts every reset call, so a test can compare resets before and after an action.
        void reset() override { ++resets; }
        juce::String getReleaseNotesURL() const override { return {}; }
        juce::String getProductPageURL() const override { return {}; }
        void preparePlugin (double, int) override {}
        int getBypassDelaySamples (const juce::dsp::ProcessSpec&) override { return 0; }
        void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        juce::AudioProcessorEditor* createPluginEditor() override { return nullptr; }

        int resets = 0;

    private:
        // Static, so it can be called in the base class initialiser before any member of this
        // class exists.
        static juce::AudioProcessorValueTreeState::ParameterLayout layout()
        {
            juce::AudioProcessorValueTreeState::ParameterLayout l;
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "gain", 1 }, "Gain", 0.0f, 1.0f, 0.5f));
            l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "hold", 1 }, "Hold", false));
            return l;
        }
    };
} // namespace ravo::test
