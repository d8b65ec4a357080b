#include "PngExport.h"

#include "framework/platform/LockedTemporaryFile.h"
#include "framework/platform/StaleTemporaryFiles.h"

namespace cv::ravo
{
    juce::Result writeImageToPngFile (const juce::Image& image, const juce::File& file)
    {
        // Renaming over a file needs no write access to it: ask, as writing into it would.
        if (file.existsAsFile() && ! file.hasWriteAccess())
            return juce::Result::fail (TRANS ("The file is read-only"));

        // Encoded first, so that a failure of the encoder never touches the disk.
        juce::MemoryOutputStream png;

        if (! juce::PNGImageFormat().writeImageToStream (image, png))
            return juce::Result::fail (TRANS ("The picture could not be encoded"));

        // What exports that were cut off left beside it; never the file of one still writing.
        pluginCore::removeStaleTemporaryFiles (file, juce::TemporaryFile::useHiddenFile);

        pluginCore::LockedTemporaryFile temporary (file);

        if (temporary.getStatus().failed())
            return juce::Result::fail (TRANS (temporary.getStatus().getErrorMessage()));

        if (const auto written = writeWholly (temporary.getFile(), png.getData(), png.getDataSize()); written.failed())
            return juce::Result::fail (TRANS (written.getErrorMessage())); // the system's words, translated where we can

        if (! temporary.overwriteTarget())
            return juce::Result::fail (TRANS ("The file could not be replaced"));

        return juce::Result::ok();
    }

    juce::Result writeWholly (const juce::File& file, const void* data, size_t numBytes)
    {
        // Unbuffered: every write goes to the file at once, so a short one shows at once.
        juce::FileOutputStream stream (file, 0);

        if (stream.failedToOpen())
            return stream.getStatus();

        const auto* bytes = static_cast<const char*> (data);
        auto written = (size_t) 0;

        while (written < numBytes && stream.getStatus().wasOk())
        {
            const auto before = stream.getPosition();
            stream.write (bytes + written, numBytes - written);
            const auto advanced = (size_t) (stream.getPosition() - before);

            if (advanced == 0)
                break;

            written += advanced;
        }

        if (stream.getStatus().failed())
            return stream.getStatus();

        if (written != numBytes)
            return juce::Result::fail ("The file could not be written");

        // On the disk before it takes another file's place.
        stream.flush();
        return stream.getStatus();
    }

    juce::File getDefaultExportFolder()
    {
        const auto pictures = juce::File::getSpecialLocation (juce::File::userPicturesDirectory);
        return pictures.isDirectory() ? pictures : juce::File();
    }
} // namespace cv::ravo
