#include "PresetsManager.h"

namespace cv::pluginCore
{
    PresetLocations::PresetLocations (const juce::String& company, const juce::String& product)
    {
        juce::ignoreUnused (company, product);
    }

    PresetsManager::PresetsManager (PluginProcessor& owner, PresetLocations locationsToUse)
        : processor (owner)
        , locations (std::move (locationsToUse))
        , lastSaveFolder (locations.userPresetsFolder)
    {
        juce::ignoreUnused (processor);
    }

    PresetsManager::~PresetsManager()
    {
        stopTimer();
    }

    juce::File PresetsManager::getCurrentPreset() const
    {
        return currentPreset;
    }

    void PresetsManager::setCurrentPreset (const juce::File& preset)
    {
        currentPreset = preset;
    }

    void PresetsManager::setDirty (bool isDirty)
    {
        if (presetDirty.exchange (isDirty) != isDirty)
            notifyDirtyChanged (isDirty);
    }

    void PresetsManager::markDirty() noexcept
    {
        if (presetDirty.exchange (true))
            return;

        // Only the message thread may call listeners; from any other thread the timer
        // that runs while someone listens picks the change up.
        if (juce::MessageManager::existsAndIsCurrentThread())
            notifyDirtyChanged (true);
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
        const auto dirty = presetDirty.load();
        if (dirty != notifiedDirty)
            notifyDirtyChanged (dirty);
    }

    void PresetsManager::notifyDirtyChanged (bool isDirty)
    {
        notifiedDirty = isDirty;
        listeners.call ([this, isDirty] (Listener& l) { l.presetDirtyStateChanged (*this, isDirty); });
    }
} // namespace cv::pluginCore
