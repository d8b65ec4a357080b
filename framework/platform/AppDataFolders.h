#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** The per-user application data folder (the XDG configuration folder), or an empty File
        when it cannot be determined. Never created here.
    */
    juce::File getUserAppDataFolder();

    /** company/product below the user application data folder, created when missing.
        Empty when the user folder is unknown: nothing is ever made at the filesystem root.
    */
    juce::File getUserDataFolder (const juce::String& company, const juce::String& product);

    /** The writable folder shared by the company's products. Linux has no machine-wide folder that
        a user may write to, so this is the user's own company/product folder.
    */
    juce::File getSharedDataFolder (const juce::String& company, const juce::String& product);

    /** company/product/"presets" in the first system data folder that has it; empty when none does.
        Read-only: looked up, never created.
    */
    juce::File getFactoryPresetsFolder (const juce::String& company, const juce::String& product);

    /** getUserDataFolder's "presets" child when it exists, else an empty File. */
    juce::File getUserPresetsFolder (const juce::String& company, const juce::String& product);

    /** getSharedDataFolder's "DesignersPresets" child when it exists, else an empty File. */
    juce::File getDesignerPresetsFolder (const juce::String& company, const juce::String& product);

    /** The user application data folder's child of that name when it exists; creates nothing. */
    juce::File findUserAppDataFolder (const juce::String& name);

    /** The first system data folder's child of that name that exists; creates nothing. */
    juce::File findCommonAppDataFolder (const juce::String& name);
} // namespace cv::pluginCore
