#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
/** A handle on the process-wide per-user settings file.

        Interim form: only the shared in-memory tree, nothing is loaded or saved yet.
    */
class PluginGlobalSettings
{
public:
    PluginGlobalSettings() = default;

    /** The settings tree shared by every holder in the process. */
    juce::ValueTree& getTree()
    {
        static juce::ValueTree tree { "settings" };
        return tree;
    }

    JUCE_DECLARE_NON_COPYABLE (PluginGlobalSettings)
};
} // namespace cv::pluginCore
