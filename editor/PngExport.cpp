#include "PngExport.h"

namespace cv::ravo
{
    bool writeImageToPngFile (const juce::Image& image, const juce::File& file)
    {
        juce::FileOutputStream stream (file, 16384);

        if (stream.failedToOpen())
            return false;

        // The stream opens at the end of an existing file.
        stream.setPosition (0);
        stream.truncate();

        if (! juce::PNGImageFormat().writeImageToStream (image, stream))
            return false;

        // The encoder does not see failed writes (a full disk): only the stream knows of them.
        stream.flush();
        return stream.getStatus().wasOk();
    }

    juce::File getDefaultExportFolder()
    {
        const auto pictures = juce::File::getSpecialLocation (juce::File::userPicturesDirectory);
        return pictures.isDirectory() ? pictures : juce::File();
    }
} // namespace cv::ravo
