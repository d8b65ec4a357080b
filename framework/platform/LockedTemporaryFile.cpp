/*
 * Makes a new hidden file beside a target under a random name and holds an exclusive flock on it
 * until this object dies, so a clean-up that deletes only unlocked left-overs passes it over. The
 * constructor retries clashing names and files lost before locking; overwriteTarget renames it
 * over the target, else the destructor deletes it.
 */
#include "LockedTemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace cv::pluginCore
{
    namespace
    {
        /** Whether the open file is still the one at path. */
        bool isAtPath (int fd, const char* path)
        {
            struct stat opened, atPath;
            // Same device and inode: the name still leads to the opened file, not to one made
            // there after an unlink.
            return fstat (fd, &opened) == 0 && lstat (path, &atPath) == 0 && opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
        }
    } // namespace

    LockedTemporaryFile::LockedTemporaryFile (const juce::File& targetFile)
        : target (targetFile)
    {
        juce::Random random;

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = target.getSiblingFile ("." + target.getFileNameWithoutExtension() + "_temp"
                                                          + juce::String::toHexString (random.nextInt()) + target.getFileExtension());
            const auto* path = candidate.getFullPathName().toRawUTF8();
            // O_EXCL makes the create fail with EEXIST rather than open a file that is already
            // there.
            const auto fd = open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (fd < 0)
            {
                if (errno == EEXIST)
                    continue;

                status = juce::Result::fail (std::strerror (errno));
                return;
            }

            // Between making and locking it, a clean-up may have taken it for a left-over.
            if (flock (fd, LOCK_EX) == 0 && isAtPath (fd, path))
            {
                file = candidate;
                descriptor = fd;
                return;
            }

            close (fd);
        }

        status = juce::Result::fail ("No temporary file could be made");
    }

    LockedTemporaryFile::~LockedTemporaryFile()
    {
        // Deleted while still locked, so that no clean-up sees it unlocked.
        if (file != juce::File())
            file.deleteFile();

        if (descriptor >= 0)
            close (descriptor);
    }

    bool LockedTemporaryFile::overwriteTarget()
    {
        if (file == juce::File() || ! file.replaceFileIn (target))
            return false;

        // Cleared so that the destructor deletes nothing under the name, which the rename has
        // freed.
        file = juce::File();
        return true;
    }
} // namespace cv::pluginCore
