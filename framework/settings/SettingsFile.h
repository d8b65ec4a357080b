#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** The per-user settings on disk: JUCE's XML properties format, a "PROPERTIES" root with one
        "VALUE" element per key, of which this reads and writes the one named "settings".

        Several processes may use the file at once (a host and the Standalone, or a host that runs
        each plug-in in a process of its own). Each save therefore writes only the keys that the
        caller changed, over what the file holds at that moment, read again while the file's
        FileWriteLock keeps other writers out; another process's change of any other key stays.
        A file that is a symbolic link is written through: the link's target is replaced and the
        link stays. A dangling link's target is made when its folder exists.

        The file is the user's: a file that cannot be ours (not a regular file, too large, not
        a properties document, XML that JUCE's parser cannot take safely) is moved aside next to
        it, never overwritten, and the defaults are used. A file or folder the user made
        read-only is read but never written, renamed or touched otherwise. Temporary files that
        a writer killed during a save left beside it go at the next save.

        Not thread-safe: the owner loads once, then saves from one thread at a time.
    */
    class SettingsFile
    {
    public:
        /** An empty File: nothing is read or written. */
        explicit SettingsFile (juce::File location);

        /** The stored "settings" tree, or an empty tree of that type when there is none. */
        juce::ValueTree load();

        /** Sets the keys in changes, with their values, in the "settings" value that the file holds
            now, keeping its other keys and any other values, and replaces the file with a complete
            new one (a crash leaves the old or the new). Returns the settings thus stored, or an
            invalid tree when nothing was written: a read-only file or folder, a failed write, a
            file that another process kept locked for longer than lockTimeoutMs.
        */
        juce::ValueTree save (const juce::NamedValueSet& changes);

        /** Larger than any settings file this writes, small enough to read in no time. */
        static constexpr size_t maxFileSize = 64 * 1024;

        /** A save takes milliseconds, up to a second on a busy disk; a holder that keeps the lock
            far longer is stuck, and not waited for. Other writers taking it in turn are.
        */
        static constexpr int lockTimeoutMs = 2000;

    private:
        void setAside (const juce::File& refused, bool mayMove);

        const juce::File file;
        bool leaveAlone = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
    };
} // namespace cv::pluginCore
