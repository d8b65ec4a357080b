/*
 * Works out the preset folders for one company and product from the platform's data folders,
 * creating the user and designer folders when they are missing.
 */
#include "PresetLocations.h"

#include "framework/platform/AppDataFolders.h"

namespace cv::pluginCore
{
    namespace
    {
        juce::File createdChild (const juce::File& parent, const juce::String& name)
        {
            // An undetermined parent keeps the child undetermined as an empty File.
            if (parent == juce::File())
                return {};

            auto folder = parent.getChildFile (name);

            // The result of createDirectory is not checked: the path is returned even when the
            // folder could not be made.
            if (! folder.exists())
                folder.createDirectory();

            return folder;
        }
    } // namespace

    // Members are initialised in declaration order, so factoryPresetsFolder is set before
    // initPresetFile reads it.
    PresetLocations::PresetLocations (const juce::String& company, const juce::String& product)
        : factoryPresetsFolder (getFactoryPresetsFolder (company, product))
        , userPresetsFolder (createdChild (getUserDataFolder (company, product), "presets"))
        , designerPresetsFolder (createdChild (getSharedDataFolder (company, product), "DesignersPresets"))
        // Without a factory folder there is no initial preset (rather than a file at the root).
        , initPresetFile (factoryPresetsFolder != juce::File() ? factoryPresetsFolder.getChildFile ("Init.cvpreset") : juce::File())
    {
    }
} // namespace cv::pluginCore
