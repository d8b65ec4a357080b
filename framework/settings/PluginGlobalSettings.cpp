#include "PluginGlobalSettings.h"

#include "SettingsFile.h"
#include "SettingsSaveThread.h"
#include "framework/platform/AppDataFolders.h"

#include <map>

namespace cv::pluginCore
{
    struct PluginGlobalSettings::InnerData
    {
        InnerData()
            : file (getSettingsFile())
            , settings (file.load())
        {
        }

        ~InnerData()
        {
            saveThread.stop();
            saveChanges();
        }

        /** On the save thread, or on the releasing thread once that has stopped. */
        void saveChanges()
        {
            juce::NamedValueSet changes;
            juce::uint64 changesInSnapshot = 0;

            {
                const juce::ScopedLock sl (lock);

                if (numChanges == numChangesSaved)
                    return;

                for (const auto& unsaved : unsavedKeys)
                    changes.set (unsaved.first, settings.getProperty (unsaved.first));

                changesInSnapshot = numChanges;
            }

            // Outside the lock: readers and writers never wait for the disk. A failed save is
            // not reported; the next change tries again.
            const auto stored = file.save (changes);

            if (! stored.isValid())
                return;

            const juce::ScopedLock sl (lock);
            numChangesSaved = changesInSnapshot;

            for (auto it = unsavedKeys.begin(); it != unsavedKeys.end();)
                it = it->second <= changesInSnapshot ? unsavedKeys.erase (it) : std::next (it);

            // Takes in what other processes saved meanwhile, but for the keys changed here since
            // the snapshot: those values are newer.
            for (int i = settings.getNumProperties(); --i >= 0;)
                if (const auto key = settings.getPropertyName (i); ! stored.hasProperty (key) && unsavedKeys.count (key) == 0)
                    settings.removeProperty (key, nullptr);

            for (int i = 0; i < stored.getNumProperties(); ++i)
                if (const auto key = stored.getPropertyName (i); unsavedKeys.count (key) == 0)
                    settings.setProperty (key, stored.getProperty (key), nullptr);
        }

        SettingsFile file;
        mutable juce::CriticalSection lock;
        juce::ValueTree settings;
        juce::uint64 numChanges = 0, numChangesSaved = 0;
        // Each key changed here and not yet saved, with the number of its latest change.
        std::map<juce::Identifier, juce::uint64> unsavedKeys;
        SettingsSaveThread saveThread { [this]
                                        { saveChanges(); } };
    };

    namespace
    {
        /** The process-wide settings, alive while a handle holds them. Handles are made and
            released under the lock, so a new first handle never reads the file while the last
            one is still writing it.
        */
        struct SharedSettings
        {
            juce::CriticalSection lock;
            std::weak_ptr<PluginGlobalSettings::InnerData> instance;
        };

        SharedSettings& getSharedSettings()
        {
            static SharedSettings shared;
            return shared;
        }
    } // namespace

    PluginGlobalSettings::PluginGlobalSettings()
    {
        auto& shared = getSharedSettings();
        const juce::ScopedLock sl (shared.lock);

        data = shared.instance.lock();

        if (data == nullptr)
        {
            data = std::make_shared<InnerData>();
            shared.instance = data;
        }
    }

    PluginGlobalSettings::PluginGlobalSettings (const PluginGlobalSettings& other)
    {
        const juce::ScopedLock sl (getSharedSettings().lock);
        data = other.data;
    }

    PluginGlobalSettings::~PluginGlobalSettings()
    {
        // The last release saves the file here, inside the lock.
        const juce::ScopedLock sl (getSharedSettings().lock);
        data.reset();
    }

    juce::var PluginGlobalSettings::getProperty (const juce::Identifier& key, const juce::var& defaultValue) const
    {
        const juce::ScopedLock sl (data->lock);
        return data->settings.getProperty (key, defaultValue);
    }

    void PluginGlobalSettings::setProperty (const juce::Identifier& key, const juce::var& newValue)
    {
        {
            const juce::ScopedLock sl (data->lock);

            // The tree ignores a value equal to the stored one; so does the file.
            if (const auto* stored = data->settings.getPropertyPointer (key); stored != nullptr && *stored == newValue)
                return;

            data->settings.setProperty (key, newValue, nullptr);
            data->unsavedKeys[key] = ++data->numChanges;
        }

        data->saveThread.saveSoon();
    }

    juce::File PluginGlobalSettings::getSettingsFile()
    {
        // JUCE's own default on Linux would be ~/Corvel/Ravo; this follows the XDG layout instead.
        const auto folder = getUserAppDataFolder();

        if (folder == juce::File())
            return {};

        return folder.getChildFile (JucePlugin_Manufacturer).getChildFile (JucePlugin_Name).getChildFile (JucePlugin_Name ".settings");
    }
} // namespace cv::pluginCore
