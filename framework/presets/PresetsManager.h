#pragma once

#include "PresetLocations.h"
#include "PresetReference.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Which preset is current and whether the parameters moved away from it.

        The dirty flag is raised from whatever thread changes a parameter, the audio thread
        included, so it is an atomic; listeners always hear about it on the message thread.
        The current preset is set by host state loads on the host's threads, so it is guarded.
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

        /** Creates the user and designer preset folders when missing; the factory folder is read-only. */
        PresetsManager (PluginProcessor& owner, PresetLocations locationsToUse);
        ~PresetsManager() override;

        const PresetLocations& getLocations() const noexcept { return locations; }

        /** Any thread: the current preset, or an empty File when there is none. */
        juce::File getCurrentPreset() const;
        /** Any thread. */
        void setCurrentPreset (const juce::File& preset);

        bool isDirty() const noexcept { return presetDirty.load(); }

        /** Any thread: stores the flag; listeners hear about a change on the message thread. */
        void setDirty (bool isDirty);

        /** Any thread, real-time safe: raises the flag; listeners hear about it on the message thread. */
        void markDirty() noexcept;

        /** Message thread. */
        void addListener (Listener*);
        /** Message thread. */
        void removeListener (Listener*);

    private:
        void timerCallback() override;
        void tellListenersIfChanged();

        juce::ListenerList<Listener> listeners;
        PluginProcessor& processor;
        PresetLocations locations;
        mutable juce::SpinLock currentPresetLock;
        juce::File currentPreset;
        std::atomic<bool> presetDirty { false };
        bool notifiedDirty = false;
        juce::File lastSaveFolder;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsManager)
    };
} // namespace cv::pluginCore
