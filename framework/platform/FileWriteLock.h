#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Keeps every other process (and every other lock object in this one) from writing a file
        while it is held: an exclusive flock on a hidden lock file beside the file, made when
        missing and left in place. The system releases the lock when the holder dies, so a killed
        process never leaves the file locked. The lock file holds the number of times the lock
        was taken, so that a writer waiting for it can tell a queue of writers from a stuck one.

        Everything that writes the file, its temporary files included, does it while holding
        this lock; a temporary file of it found by a holder is then known to be left over.
    */
    class FileWriteLock
    {
    public:
        /** Waits for the lock until one holder has kept it for timeoutMs: while other writers
            take it in turn, each of them restarts the wait. See isLocked().
        */
        FileWriteLock (const juce::File& fileToWrite, int timeoutMs);
        ~FileWriteLock();

        /** False when a holder kept the lock for the whole timeout, or the lock file could not be
            made or opened.
        */
        bool isLocked() const noexcept { return descriptor >= 0; }

        const juce::File& getFile() const noexcept { return file; }

        /** Where the lock of a file lives. */
        static juce::File getLockFile (const juce::File& fileToWrite);

    private:
        const juce::File file;
        int descriptor = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileWriteLock)
    };
} // namespace cv::pluginCore
