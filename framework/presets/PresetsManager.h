#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Where preset files live for one company and product. */
    struct PresetLocations
    {
        PresetLocations() = default;
        PresetLocations (const juce::String& company, const juce::String& product);

        juce::File factoryPresetsFolder;
        juce::File userPresetsFolder;
        juce::File designerPresetsFolder;
        juce::File initPresetFile;
        juce::String presetExtension { ".cvpreset" };
    };

    /** Which preset is current and whether the parameters moved away from it.

        The dirty flag is raised from whatever thread changes a parameter, the audio thread
        included, so it is an atomic; listeners always hear about it on the message thread.
    */
    class PresetsManager : private juce::Timer
    {
    public:
        struct Listener
        {
            virtual ~Listener() = default;
            virtual void presetChanged (PresetsManager&, const juce::File&) {}
            virtual void presetDirtyStateChanged (PresetsManager&, bool /*isDirty*/) {}
        };

        PresetsManager (PluginProcessor& owner, PresetLocations locationsToUse);
        ~PresetsManager() override;

        const PresetLocations& getLocations() const noexcept { return locations; }
        juce::File getCurrentPreset() const;
        void setCurrentPreset (const juce::File& preset);
        bool isDirty() const noexcept { return presetDirty.load(); }

        /** Message thread: stores the flag and tells the listeners when it changed. */
        void setDirty (bool isDirty);

        /** Any thread, real-time safe: raises the flag; listeners hear about it on the message thread. */
        void markDirty() noexcept;

        void addListener (Listener*);
        void removeListener (Listener*);

    private:
        void timerCallback() override;
        void notifyDirtyChanged (bool isDirty);

        juce::ListenerList<Listener> listeners;
        PluginProcessor& processor;
        PresetLocations locations;
        juce::File currentPreset;
        std::atomic<bool> presetDirty { false };
        bool notifiedDirty = false;
        juce::File lastSaveFolder;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsManager)
    };
} // namespace cv::pluginCore
