#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** A handle on the process-wide per-user settings file. */
    class PluginGlobalSettings
    {
    public:
        PluginGlobalSettings() = default;

        JUCE_DECLARE_NON_COPYABLE (PluginGlobalSettings)
    };
} // namespace cv::pluginCore
