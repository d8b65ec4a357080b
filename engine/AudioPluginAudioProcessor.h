#pragma once

#include "FFTProcessor.h"
#include "LocalisedStringsManager.h"
#include "SpectrogramImageBuilder.h"
#include "UIView.h"
#include "framework/processor/ChoiceParameter.h"
#include "framework/processor/PluginProcessor.h"

#include <atomic>

namespace cv::ravo
{
    /** The plug-in's processor: leaves the audio unchanged and feeds the spectrogram analysis.
        Cache-line aligned: the audio thread and the analysis threads share atomics inside it.
    */
    class alignas (64) AudioPluginAudioProcessor : public cv::pluginCore::PluginProcessor
    {
    public:
        AudioPluginAudioProcessor();
        ~AudioPluginAudioProcessor() override;

        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        void reset() override {}
        bool isBusesLayoutSupported (const BusesLayout&) const override;

        void initialisePlugin() override;
        juce::String getReleaseNotesURL() const override;
        juce::String getProductPageURL() const override;
        void preparePlugin (double sampleRate, int maximumBlockSize) override;
        int getBypassDelaySamples (const juce::dsp::ProcessSpec&) override { return 0; }
        void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
        juce::String getAboutText() const override;
        juce::AudioProcessorEditor* createPluginEditor() override;
        void prepareSettingsTreeForLoading (juce::ValueTree loaded) override;

        /** While paused the audio only passes through; the display clears it while it shows. */
        void setAnalysisPaused (bool shouldBePaused) noexcept { analysisPaused = shouldBePaused; }
        bool isAnalysisPaused() const noexcept { return analysisPaused; }

        cv::pluginCore::ChoiceParameter* getColourMapParameter() const noexcept { return colourMapParameter; }
        FFTProcessor& getFFTProcessor() noexcept { return fftProcessor; }
        SpectrogramImageBuilder& getImageBuilder() noexcept { return imageBuilder; }

        /** The view state; message thread. */
        data::UIView& getUIView() noexcept { return uiView; }

        /** Gives a new "Settings" tree its empty "UIVIEW" child. */
        static void initialiseSettingsTree (juce::ValueTree& settings, juce::UndoManager*);

        /** The maker's web site; every other address is below it. */
        static constexpr const char* makerSiteURL = "https://www.corvel.audio";

    private:
        /** Hands a mono mix of the block to "ana"; a block longer than the mix buffer goes in chunks. */
        void feedAnalysis (const juce::AudioBuffer<float>&) noexcept;

        // Each processor keeps its own handle, as the framework base does (the same settings).
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
        cv::pluginCore::PluginGlobalSettings globalSettings;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        FFTProcessor fftProcessor;
        SpectrogramImageBuilder imageBuilder { fftProcessor };
        std::atomic<bool> analysisPaused { true };
        cv::pluginCore::ChoiceParameter* fftSizeParameter = nullptr;
        juce::AudioParameterBool* freezeParameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> drawModeAttachment, freqScaleAttachment, floorAttachment;
        cv::pluginCore::ChoiceParameter* colourMapParameter = nullptr;
        juce::AudioParameterChoice* modeParameter = nullptr;
        juce::AudioBuffer<float> monoBuffer;
        data::UIView uiView;
        // Last, so the plug-in's texts join the framework's that the base installed.
        LocalisedStringsManager pluginStrings;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessor)
    };
} // namespace cv::ravo
