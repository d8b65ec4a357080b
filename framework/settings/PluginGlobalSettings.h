#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace cv::pluginCore
{
    /** A handle on the process-wide per-user settings: one "settings" tree shared by every
        processor and editor of the process, kept in Corvel/Ravo/Ravo.settings below the user's
        configuration folder.

        The first handle in the process loads the file (see SettingsFile for what it refuses and
        what it leaves alone). A change is written to disk on a thread of the shared settings
        shortly after it is made, a burst of changes once; the last handle to go writes what is
        still unsaved. A save writes only the keys changed in this process, so that other
        processes' changes to other keys stay in the file, and brings the values that they saved
        into this process for every key that has no newer change here. Copies of a handle share the same settings. Processors are created and
        destroyed on the host's threads while editors use the settings on the message thread, so
        every access to the tree goes through the handle's lock.
    */
    class PluginGlobalSettings
    {
    public:
        PluginGlobalSettings();
        PluginGlobalSettings (const PluginGlobalSettings&);
        PluginGlobalSettings& operator= (const PluginGlobalSettings&) = delete;
        ~PluginGlobalSettings();

        /** Any thread: a copy of the key's value, or defaultValue when the key is missing. */
        juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue = {}) const;

        /** Any thread but the audio thread: stores the value, and the file soon after. */
        void setProperty (const juce::Identifier& key, const juce::var& newValue);

        /** Where the settings are kept (an empty File when the user's folder is unknown). */
        static juce::File getSettingsFile();

        struct InnerData;

    private:
        std::shared_ptr<InnerData> data;

        JUCE_LEAK_DETECTOR (PluginGlobalSettings)
    };
} // namespace cv::pluginCore
