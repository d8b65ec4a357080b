#include "PresetsManager.h"

namespace cv::pluginCore
{
    PresetsManager::PresetsManager (PluginProcessor& owner, PresetLocations locationsToUse)
        : processor (owner)
        , locations (std::move (locationsToUse))
        , lastSaveFolder (locations.userPresetsFolder)
    {
        juce::ignoreUnused (processor);

        // Results ignored: the locations keep their paths whether or not the folders could be made.
        for (const auto& folder : { locations.userPresetsFolder, locations.designerPresetsFolder })
            if (folder != juce::File())
                folder.createDirectory();
    }

    PresetsManager::~PresetsManager()
    {
        stopTimer();
    }

    juce::File PresetsManager::getCurrentPreset() const
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        return currentPreset;
    }

    void PresetsManager::setCurrentPreset (const juce::File& preset)
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        currentPreset = preset;
    }

    void PresetsManager::setDirty (bool isDirty)
    {
        presetDirty = isDirty;

        if (juce::MessageManager::existsAndIsCurrentThread())
            tellListenersIfChanged();
    }

    void PresetsManager::markDirty() noexcept
    {
        if (presetDirty.exchange (true))
            return;

        // Only the message thread may call listeners; from any other thread the timer
        // that runs while someone listens picks the change up.
        if (juce::MessageManager::existsAndIsCurrentThread())
            tellListenersIfChanged();
    }

    void PresetsManager::addListener (Listener* l)
    {
        listeners.add (l);
        if (! isTimerRunning())
            startTimer (100);
    }

    void PresetsManager::removeListener (Listener* l)
    {
        listeners.remove (l);
        if (listeners.isEmpty())
            stopTimer();
    }

    void PresetsManager::timerCallback()
    {
        tellListenersIfChanged();
    }

    void PresetsManager::tellListenersIfChanged()
    {
        const auto dirty = presetDirty.load();
        if (dirty == notifiedDirty)
            return;

        notifiedDirty = dirty;
        listeners.call ([this, dirty] (Listener& l)
                        { l.presetDirtyStateChanged (*this, dirty); });
    }
} // namespace cv::pluginCore
