#include "StaleTemporaryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv::pluginCore
{
    namespace
    {
        /** Deletes path when it is a regular file that nobody holds a lock on. */
        bool removeUnlessLocked (const juce::File& file)
        {
            const auto* path = file.getFullPathName().toRawUTF8();
            const auto fd = open (path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

            if (fd < 0)
                return false;

            struct stat opened, atPath;
            auto removed = false;

            // Still the file that was opened: a writer that lost its new file between creating
            // and locking it sees that, and makes another.
            if (flock (fd, LOCK_EX | LOCK_NB) == 0
                && fstat (fd, &opened) == 0 && S_ISREG (opened.st_mode)
                && lstat (path, &atPath) == 0 && atPath.st_dev == opened.st_dev && atPath.st_ino == opened.st_ino)
                removed = unlink (path) == 0;

            close (fd);
            return removed;
        }
    } // namespace

    bool isTemporaryFileName (const juce::String& name, const juce::File& target, int optionFlags)
    {
        // "<name>_temp<hex><extension>", hidden with a leading dot; a name already taken gets a
        // number after the hex digits, with an underscore between them when it ends in a digit.
        const auto prefix = ((optionFlags & juce::TemporaryFile::useHiddenFile) != 0 ? "." : "") + target.getFileNameWithoutExtension() + "_temp";
        const auto extension = target.getFileExtension();

        if (! name.startsWith (prefix) || ! name.endsWith (extension))
            return false;

        const auto middle = name.substring (prefix.length(), name.length() - extension.length());
        const auto hex = middle.upToFirstOccurrenceOf ("_", false, false);
        const auto number = middle.fromFirstOccurrenceOf ("_", false, false);

        return hex.isNotEmpty() && hex.containsOnly ("0123456789abcdef")
               && (! middle.containsChar ('_') || (number.isNotEmpty() && number.containsOnly ("0123456789")));
    }

    int removeStaleTemporaryFiles (const juce::File& target, int optionFlags)
    {
        int removed = 0;

        for (const auto& entry : juce::RangedDirectoryIterator (target.getParentDirectory(), false, "*_temp*", juce::File::findFiles))
            if (isTemporaryFileName (entry.getFile().getFileName(), target, optionFlags) && removeUnlessLocked (entry.getFile()))
                ++removed;

        return removed;
    }
} // namespace cv::pluginCore
