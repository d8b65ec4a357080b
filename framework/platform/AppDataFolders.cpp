/*
 * Resolves the plug-in's data and preset folders from the platform's system folder lists. User
 * paths are company/product under the user configuration folder, and getUserDataFolder creates
 * them on demand. The preset and lookup functions return only folders that already exist, and
 * otherwise an empty File. System data folders are searched in the order given, and the first
 * match wins. childOf keeps an unknown parent or an empty name from becoming a path at the
 * filesystem root.
 */
#include "AppDataFolders.h"

#include "SystemFolders.h"

namespace cv::pluginCore
{
    namespace
    {
        /** parent's child, or an empty File when there is no parent or no name: an empty File's
            child would otherwise land at the filesystem root.
        */
        juce::File childOf (const juce::File& parent, const juce::String& name)
        {
            if (parent == juce::File() || name.isEmpty())
                return {};

            return parent.getChildFile (name);
        }

        juce::File existingOrNone (const juce::File& folder)
        {
            return folder.exists() ? folder : juce::File();
        }

        juce::File createdOrAsIs (const juce::File& folder)
        {
            // A failure to create is not reported: the caller keeps the path either way.
            if (folder != juce::File() && ! folder.exists())
                folder.createDirectory();

            return folder;
        }
    } // namespace

    juce::File getUserAppDataFolder()
    {
        return platform::getSystemFolders().getUserConfigFolder();
    }

    juce::File getUserDataFolder (const juce::String& company, const juce::String& product)
    {
        // The company folder is created first, so the product folder has a parent to be made in.
        // The path is returned even if a creation fails, so an unwritable configuration folder
        // yields a path that does not exist.
        const auto companyFolder = createdOrAsIs (childOf (getUserAppDataFolder(), company));
        return createdOrAsIs (childOf (companyFolder, product));
    }

    juce::File getSharedDataFolder (const juce::String& company, const juce::String& product)
    {
        // Delegates, so shared and user presets resolve below the same company/product folder.
        return getUserDataFolder (company, product);
    }

    juce::File getFactoryPresetsFolder (const juce::String& company, const juce::String& product)
    {
        for (const auto& dataFolder : platform::getSystemFolders().getSystemDataFolders())
            if (const auto presets = childOf (childOf (childOf (dataFolder, company), product), "presets"); presets.exists())
                return presets;

        return {};
    }

    juce::File getUserPresetsFolder (const juce::String& company, const juce::String& product)
    {
        // Calling this creates company/product when missing, even though the presets child itself
        // is never made.
        return existingOrNone (childOf (getUserDataFolder (company, product), "presets"));
    }

    juce::File getDesignerPresetsFolder (const juce::String& company, const juce::String& product)
    {
        // Like getUserPresetsFolder, this creates company/product as a side effect, but never
        // DesignersPresets itself.
        return existingOrNone (childOf (getSharedDataFolder (company, product), "DesignersPresets"));
    }

    juce::File findUserAppDataFolder (const juce::String& name)
    {
        return existingOrNone (childOf (getUserAppDataFolder(), name));
    }

    juce::File findCommonAppDataFolder (const juce::String& name)
    {
        // The earlier folders in the system list take precedence over the later ones.
        for (const auto& dataFolder : platform::getSystemFolders().getSystemDataFolders())
            if (const auto folder = existingOrNone (childOf (dataFolder, name)); folder != juce::File())
                return folder;

        return {};
    }
} // namespace cv::pluginCore
