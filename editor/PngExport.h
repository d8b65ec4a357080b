#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::ravo
{
    /** Writes image to file as a PNG, replacing anything the file held (never leaving a longer
        tail behind). True only when the whole PNG reached the file.
    */
    bool writeImageToPngFile (const juce::Image& image, const juce::File& file);

    /** Where an export starts when none was made before: the user's Pictures folder, or an empty
        File when that folder does not exist. Nothing is created.
    */
    juce::File getDefaultExportFolder();
} // namespace cv::ravo
