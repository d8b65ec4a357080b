#include "FileWriteLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cv::pluginCore
{
    FileWriteLock::FileWriteLock (const juce::File& fileToWrite, int timeoutMs)
        : file (fileToWrite)
    {
        // Never through a link someone put in its place, and not inherited by child processes.
        const auto fd = open (getLockFile (file).getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);

        if (fd < 0)
            return;

        // A holder keeps it for a few milliseconds; polling lets the wait end.
        for (const auto end = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, timeoutMs);;)
        {
            if (flock (fd, LOCK_EX | LOCK_NB) == 0)
            {
                descriptor = fd;
                return;
            }

            if ((errno != EWOULDBLOCK && errno != EINTR) || juce::Time::getMillisecondCounterHiRes() >= end)
                break;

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
