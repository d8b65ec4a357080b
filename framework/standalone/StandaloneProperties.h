#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** The Standalone's own properties: the audio set-up, monitoring, the window's place and the
        plug-in's last state, in the file where JUCE's own Standalone keeps them
        (~/.config/<name>.settings). Opened when made, saved when deleted.

        The file is outside input, read once at start: one that cannot be ours (not a regular
        file, larger than maxFileSize, not a properties document, XML that JUCE's parser cannot
        take safely) is moved aside next to it and the defaults are used, as for the plug-in's
        own settings file. A file the user made read-only is read, when it can be, but never
        written.

        Another Standalone may run at the same time: every save writes its temporary file and
        renames it under the file's FileWriteLock, and first clears the temporary files of
        saves that were killed. A file that is a symbolic link is written through: its target
        is replaced and the link stays.
    */
    class StandaloneProperties : private juce::ChangeListener
        , private juce::Timer
    {
    public:
        StandaloneProperties();
        ~StandaloneProperties() override;

        /** Never null. */
        juce::PropertySet* get() const noexcept { return properties.get(); }

        /** Writes what changed since the last save. A change is saved by itself soon after. */
        void save();

        /** The device set-up and a base64 copy of the plug-in's state take about a kilobyte;
            this leaves room for a state as large as the largest preset file (1 MiB), which
            base64 makes a third longer. Read and judged in a few milliseconds.
        */
        static constexpr size_t maxFileSize = 2 * 1024 * 1024;

    private:
        void changeListenerCallback (juce::ChangeBroadcaster*) override;
        void timerCallback() override;

        std::unique_ptr<juce::PropertiesFile> properties;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneProperties)
    };
} // namespace cv::pluginCore
