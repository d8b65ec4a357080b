#include "FileWriteLock.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cv::pluginCore
{
    namespace
    {
        /** How many times the lock was taken, as its holders count in the lock file. A file
            still empty, or cut short, counts 0; a torn read only looks like one more handover.
        */
        std::uint64_t readHandovers (int fd) noexcept
        {
            std::uint64_t count = 0;
            return pread (fd, &count, sizeof (count), 0) == (ssize_t) sizeof (count) ? count : 0;
        }
    } // namespace

    FileWriteLock::FileWriteLock (const juce::File& fileToWrite, int timeoutMs)
        : file (fileToWrite)
    {
        // Never through a link someone put in its place, and not inherited by child processes.
        const auto fd = open (getLockFile (file).getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);

        if (fd < 0)
            return;

        // A holder keeps it for a few milliseconds, or longer while the disk is busy; only a
        // holder that keeps it for the whole timeout is stuck. Writers that take it in turn
        // meanwhile are making progress, and each of them restarts the wait.
        const auto timeout = (double) juce::jmax (0, timeoutMs);
        auto handovers = readHandovers (fd);

        for (auto end = juce::Time::getMillisecondCounterHiRes() + timeout;;)
        {
            if (flock (fd, LOCK_EX | LOCK_NB) == 0)
            {
                // Tells the writers still waiting that the lock changed hands.
                const auto taken = readHandovers (fd) + 1;
                juce::ignoreUnused (pwrite (fd, &taken, sizeof (taken), 0));

                descriptor = fd;
                return;
            }

            if (errno != EWOULDBLOCK && errno != EINTR)
                break;

            const auto now = juce::Time::getMillisecondCounterHiRes();

            if (const auto seen = readHandovers (fd); seen != handovers)
            {
                handovers = seen;
                end = now + timeout;
            }
            else if (now >= end)
            {
                break;
            }

            juce::Thread::sleep (1);
        }

        close (fd);
    }

    FileWriteLock::~FileWriteLock()
    {
        // Closing the only descriptor releases the lock.
        if (descriptor >= 0)
            close (descriptor);
    }

    juce::File FileWriteLock::getLockFile (const juce::File& fileToWrite)
    {
        return fileToWrite.getSiblingFile ("." + fileToWrite.getFileName() + ".lock");
    }
} // namespace cv::pluginCore
