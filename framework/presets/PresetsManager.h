#pragma once

#include "PresetLocations.h"
#include "PresetReference.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Which preset is current and whether the parameters moved away from it, and the preset
        files: loading, saving and the tests of what counts as one.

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

        //==============================================================================
        /** Message thread: loads the file into the processor and makes it the current, clean
            preset. A file that is not this plug-in's preset (missing, damaged, too large,
            another plug-in's) changes nothing and is not announced.
        */
        void loadPreset (const juce::File& preset);

        /** Message thread: writes the processor's state (without host data) over the file, then
            reloads it or just marks the preset clean. A failed write changes nothing.
        */
        void savePreset (const juce::File& preset, bool reloadAfterSaving);

        /** Message thread: saves over the current preset when it is an existing file. */
        void saveCurrentPreset();

        /** Message thread: asks for a file in the save dialog, then saves and reloads it. */
        void savePresetAs();

        /** Where the next save dialog starts: the folder of the last save into the user presets
            folder, while it exists, else the user presets folder.
        */
        juce::File getSaveStartFolder() const;

        /** An existing, visible file (not a folder) with the preset extension. */
        bool isPresetFile (const juce::File&) const;

        /** Whether the folder holds a preset file at any depth, through shortcuts too. */
        bool containsPresets (const juce::File& folder) const;

        /** Opens the save dialog and calls back on the message thread with the chosen files
            (none when cancelled). Launches it asynchronously unless replaced (tests do, to answer
            without a dialog).
        */
        std::function<void (juce::FileChooser&, int browserFlags, std::function<void (const juce::Array<juce::File>&)> onClosed)> launchSaveDialog =
            [] (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::Array<juce::File>&)> onClosed)
        {
            chooser.launchAsync (browserFlags, [done = std::move (onClosed)] (const juce::FileChooser& closed)
                                 { done (closed.getResults()); });
        };

        //==============================================================================
        /** Message thread. */
        void addListener (Listener*);
        /** Message thread. */
        void removeListener (Listener*);

    private:
        void timerCallback() override;
        void tellListenersIfChanged();

        std::unique_ptr<juce::FileChooser> saveChooser;
        juce::ListenerList<Listener> listeners;
        PluginProcessor& processor;
        PresetLocations locations;
        mutable juce::SpinLock currentPresetLock;
        juce::File currentPreset;
        std::atomic<bool> presetDirty { false };
        bool notifiedDirty = false;
        bool holdingNotifications = false; // while a preset loads, whose parameter changes are no edits
        juce::File lastSaveFolder;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsManager)
    };
} // namespace cv::pluginCore
