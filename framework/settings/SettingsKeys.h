#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore::SettingsKeys
{
    // Internal linkage on purpose: each source file holds its own copy.
    static const juce::Identifier settings { "settings" };
    static const juce::Identifier lastWidth { "lastWidth" };
    static const juce::Identifier lastHeight { "lastHeight" };
    static const juce::Identifier checkForUpdates { "checkForUpdates" };
    static const juce::Identifier lastVersionCheck { "lastVersionCheck" };
    static const juce::Identifier lastChangeLogTime { "lastChangeLogTime" };
    static const juce::Identifier defaultWidth { "defaultWidth" };
    static const juce::Identifier defaultHeight { "defaultHeight" };
    static const juce::Identifier latestCleanViewBounds { "latestCleanViewBounds" };
    static const juce::Identifier lastExportFile { "lastExportFile" };
    // Spelt as the stored files spell it.
    static const juce::Identifier preferedMap { "preferedMap" };
} // namespace cv::pluginCore::SettingsKeys
