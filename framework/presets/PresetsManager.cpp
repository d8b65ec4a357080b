#include "PresetsManager.h"

#include "PresetFile.h"
#include "PresetFolderSearch.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    PresetsManager::PresetsManager (PluginProcessor& owner, PresetLocations locationsToUse)
        : processor (owner)
        , locations (std::move (locationsToUse))
        , lastSaveFolder (locations.userPresetsFolder)
    {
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

    //==============================================================================
    void PresetsManager::loadPreset (const juce::File& preset)
    {
        // Refused before anything changes: another plug-in's state would be ignored by the
        // processor, and announcing it as loaded would claim a preset that never arrived.
        const auto xml = readPresetXml (preset);
        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (processor.getStateRootTag()))
            return;

        setCurrentPreset (preset);

        {
            const juce::ScopedValueSetter<bool> hold (holdingNotifications, true);
            processor.loadStateXml (*xml, false);
            presetDirty = false;
        }

        tellListenersIfChanged();
        listeners.call ([this, &preset] (Listener& l)
                        { l.presetChanged (*this, preset); });
    }

    void PresetsManager::savePreset (const juce::File& preset, bool reloadAfterSaving)
    {
        // A write that failed must not pass for a save: the changes would look safe.
        if (! writePresetXml (*processor.createStateXml (false), preset))
            return;

        setCurrentPreset (preset);

        if (reloadAfterSaving)
            loadPreset (preset);
        else
            setDirty (false);
    }

    void PresetsManager::saveCurrentPreset()
    {
        if (const auto preset = getCurrentPreset(); preset.existsAsFile())
            savePreset (preset, false);
    }

    void PresetsManager::savePresetAs()
    {
        constexpr auto browserFlags = juce::FileBrowserComponent::saveMode
                                      | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting;

        // A new dialog replaces the previous one, whose answer then never comes.
        saveChooser = std::make_unique<juce::FileChooser> ("save...", getSaveStartFolder(), "*" + locations.presetExtension, true);
        launchSaveDialog (*saveChooser, browserFlags, [this] (const juce::Array<juce::File>& results)
                          {
                              if (results.isEmpty() || results.getFirst() == juce::File())
                                  return;

                              // Linux dialogs keep a name typed without the extension; such a file
                              // would never show among the presets.
                              const auto answer = results.getFirst();
                              const auto chosen = answer.hasFileExtension (locations.presetExtension) ? answer : answer.withFileExtension (locations.presetExtension);

                              if (chosen.isAChildOf (locations.userPresetsFolder))
                                  lastSaveFolder = chosen.getParentDirectory();

                              savePreset (chosen, true); });
    }

    juce::File PresetsManager::getSaveStartFolder() const
    {
        return lastSaveFolder.isDirectory() ? lastSaveFolder : locations.userPresetsFolder;
    }

    bool PresetsManager::isPresetFile (const juce::File& file) const
    {
        return file.existsAsFile() && ! file.isHidden() && file.hasFileExtension (locations.presetExtension);
    }

    bool PresetsManager::containsPresets (const juce::File& folder) const
    {
        return containsFiles (folder, juce::File::findFiles, true, "*" + locations.presetExtension);
    }

    //==============================================================================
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
        if (holdingNotifications || dirty == notifiedDirty)
            return;

        notifiedDirty = dirty;
        listeners.call ([this, dirty] (Listener& l)
                        { l.presetDirtyStateChanged (*this, dirty); });
    }
} // namespace cv::pluginCore
