#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "SharedStateTree.h"
#include "framework/presets/PresetsManager.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/text/LocalisedStringsManager.h"

#include <atomic>
#include <functional>
#include <memory>

namespace cv::pluginCore
{
    /** The framework's processor: fixed stereo buses, the parameter tree, the "Data" and
        "Settings" state trees, the host state blob, locked parameters and a latency-keeping
        bypass line. A plug-in supplies its layout and the pure hooks.
    */
    class PluginProcessor : public juce::AudioProcessor
        , public juce::AudioProcessorValueTreeState::Listener
    {
    public:
        using TreeInitialiser = std::function<void (juce::ValueTree&)>;

        PluginProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                         PresetLocations locations,
                         TreeInitialiser dataInitialiser,
                         TreeInitialiser settingsInitialiser);
        ~PluginProcessor() override;

        //==============================================================================
        const juce::String getName() const override;

        void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
        void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
        using juce::AudioProcessor::processBlock;
        using juce::AudioProcessor::processBlockBypassed;

        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }

        juce::AudioProcessorEditor* createEditor() override;
        bool hasEditor() const override { return true; }

        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        /** The wrapper publishes a one-entry program list; validators reject an unnamed entry. */
        const juce::String getProgramName (int) override { return "Default"; }
        void changeProgramName (int, const juce::String&) override {}

        void getStateInformation (juce::MemoryBlock& destData) override;
        void setStateInformation (const void* data, int sizeInBytes) override;

        //==============================================================================
        void parameterChanged (const juce::String& parameterID, float newValue) override;

        //==============================================================================
        /** Called right after construction; the default listens to every parameter. */
        virtual void initialisePlugin();

        virtual juce::String getReleaseNotesURL() const = 0;
        virtual juce::String getProductPageURL() const = 0;
        virtual void preparePlugin (double sampleRate, int maximumBlockSize) = 0;
        virtual int getBypassDelaySamples (const juce::dsp::ProcessSpec&) = 0;
        virtual void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) = 0;
        virtual juce::String getAboutText() const;
        virtual bool isBetaVersion() const { return false; }
        virtual int getBetaVersionNumber() const { return 0; }
        virtual juce::AudioProcessorEditor* createPluginEditor() = 0;
        virtual std::unique_ptr<juce::XmlElement> createStateXml (bool includeHostData);
        virtual void loadStateXml (const juce::XmlElement&, bool includeHostData);
        virtual void prepareDataTreeForLoading (juce::ValueTree) {}
        virtual void prepareSettingsTreeForLoading (juce::ValueTree) {}

        //==============================================================================
        /** A message-thread attachment on a parameter, or null when no parameter has the ID. */
        std::unique_ptr<juce::ParameterAttachment> makeParameterAttachment (const juce::String& parameterID,
                                                                            std::function<void (float)> onChange);
        juce::AudioParameterBool* getBoolParameter (const juce::String& parameterID);
        juce::String getVersionString() const;

        /** The root tag of saved states: the plug-in name without blanks, underscores, dashes and colons. */
        juce::String getStateRootTag() const;

        juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
        juce::ValueTree& getDataTree() noexcept { return dataTree; }
        juce::ValueTree& getSettingsTree() noexcept { return settingsTree; }
        juce::UndoManager& getUndoManager() noexcept { return undoManager; }
        PresetsManager& getPresetsManager() noexcept { return presetsManager; }

        int getEditorWidth() const noexcept { return editorWidth; }
        int getEditorHeight() const noexcept { return editorHeight; }
        void setEditorSize (int width, int height) noexcept;

        const juce::StringArray& getLockedParameterIds() const noexcept { return lockedParameterIds; }

    protected:
        /** Passes every channel through the bypass line; used by the host's bypass and by a plug-in's own pause. */
        void processThroughBypassLine (juce::AudioBuffer<float>&) noexcept;

        juce::AudioProcessorValueTreeState parameters;
        juce::ValueTree dataTree { "Data" };
        juce::ValueTree settingsTree { "Settings" };
        // The two trees belong to the message thread; host saves and loads reach them through these.
        SharedStateTree sharedDataTree, sharedSettingsTree;
        LocalisedStringsManager frameworkStrings;
        PluginGlobalSettings globalSettings;
        juce::UndoManager undoManager;
        PresetsManager presetsManager;
        std::atomic<int> editorWidth { -1 }, editorHeight { -1 };
        juce::CriticalSection stateLock; // one host save or load at a time; guards lockedParameterIds
        juce::StringArray lockedParameterIds;
        std::atomic<bool> stateLoaded { false };
        int bypassDelayMaximum = 0;
        int bypassDelayChannels = 0;
        std::unique_ptr<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None>> bypassDelayLine;

    private:
        void restoreLockedParameters (const juce::Array<float>& values);
        juce::ValueTree makeParameterState (const juce::XmlElement&);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
    };
} // namespace cv::pluginCore
