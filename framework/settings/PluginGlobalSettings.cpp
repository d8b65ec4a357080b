#include "PluginGlobalSettings.h"

#include "SettingsKeys.h"
#include "framework/platform/AppDataFolders.h"

namespace cv::pluginCore
{
    struct PluginGlobalSettings::InnerData
    {
        InnerData()
            : file (getSettingsFile(), makeOptions())
        {
            // Text that is not XML leaves the empty tree, and with it every key's default;
            // the next save replaces it with valid XML.
            if (auto xml = juce::parseXML (file.getValue (SettingsKeys::settings.toString(), {})))
                settings = juce::ValueTree::fromXml (*xml);
        }

        ~InnerData()
        {
            const auto xml = settings.createXml();
            file.setValue (SettingsKeys::settings.toString(), xml != nullptr ? xml->toString() : juce::String());

            // A failed save (folder not creatable, disk full) is not reported.
            const juce::ScopedLock fileLock (file.getLock());
            if (file.needsToBeSaved())
                file.save();
        }

        static juce::PropertiesFile::Options makeOptions()
        {
            juce::PropertiesFile::Options options;
            options.applicationName = JucePlugin_Name;
            options.folderName = juce::File::addTrailingSeparator (JucePlugin_Manufacturer) + JucePlugin_Name;
            options.filenameSuffix = "settings";
            options.osxLibrarySubFolder = "Application Support";
            options.commonToAllUsers = false;
            options.ignoreCaseOfKeyNames = false;
            options.doNotSave = false;
            // Written only when the last handle goes, on that thread: no save timer, which
            // would fire on the message thread while another thread destroys the file.
            options.millisecondsBeforeSaving = -1;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            return options;
        }

        juce::PropertiesFile file;
        mutable juce::CriticalSection lock;
        juce::ValueTree settings { SettingsKeys::settings };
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
        const juce::ScopedLock sl (data->lock);
        data->settings.setProperty (key, newValue, nullptr);
    }

    juce::File PluginGlobalSettings::getSettingsFile()
    {
        // JUCE's own default on Linux would be ~/Corvel/Ravo; this follows the XDG layout instead.
        const auto folder = getUserAppDataFolder();

        if (folder == juce::File())
            return {};

        const auto options = InnerData::makeOptions();
        return folder.getChildFile (options.folderName).getChildFile (options.applicationName + "." + options.filenameSuffix);
    }
} // namespace cv::pluginCore
