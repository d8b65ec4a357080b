#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Where preset files live for one company and product: a read-only factory folder, the
        user's own folder and the designers' folder. A folder that could not be determined is an
        empty File.
    */
    struct PresetLocations
    {
        /** No folders at all (a processor that keeps no presets). */
        PresetLocations() = default;

        /** Looks the folders up and creates the user and designer folders when missing. */
        PresetLocations (const juce::String& company, const juce::String& product);

        juce::File factoryPresetsFolder;
        juce::File userPresetsFolder;
        juce::File designerPresetsFolder;
        juce::File initPresetFile;
        juce::String presetExtension { ".cvpreset" };
    };
} // namespace cv::pluginCore
