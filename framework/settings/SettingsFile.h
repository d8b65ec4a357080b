#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** The per-user settings on disk: JUCE's XML properties format, a "PROPERTIES" root with one
        "VALUE" element per key, of which this reads and writes the one named "settings".

        The file is the user's: a file that cannot be ours (not a regular file, too large, not
        a properties document, XML that JUCE's parser cannot take safely) is moved aside next to
        it, never overwritten, and the defaults are used. A file or folder the user made
        read-only is read but never written, renamed or touched otherwise.

        Not thread-safe: the owner loads once, then saves from one thread at a time.
    */
    class SettingsFile
    {
    public:
        /** An empty File: nothing is read or written. */
        explicit SettingsFile (juce::File location);

        /** The stored "settings" tree, or an empty tree of that type when there is none. */
        juce::ValueTree load();

        /** Writes the tree as the "settings" value, keeping any other values the file held, by
            replacing the file with a complete new one (a crash leaves the old or the new).
            False when nothing was written: a read-only file or folder, a failed write.
        */
        bool save (const juce::ValueTree& settings);

        /** Larger than any settings file this writes, small enough to read in no time. */
        static constexpr size_t maxFileSize = 64 * 1024;

    private:
        void setAside();

        const juce::File file;
        juce::XmlElement document { "PROPERTIES" };
        bool leaveAlone = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
    };
} // namespace cv::pluginCore
