#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::ravo
{
    /** Writes image to file as a PNG, all or nothing: the PNG goes to a hidden temporary file
        beside it, which then takes the file's place. The file is thus either the whole new
        picture or what it was before, and no temporary file stays behind; one that an export cut
        off by a crash left goes at the next export to the same file. A read-only file is
        left alone. On failure the result's message says why, in the user's language where
        there is a translation.
    */
    juce::Result writeImageToPngFile (const juce::Image& image, const juce::File& file);

    /** Writes all of data to file (opened at its end), or says why not: a disk that fills up
        part-way takes some of the bytes without an error, and asking again for the rest then
        gives the reason. The bytes are on the disk when this returns.
    */
    juce::Result writeWholly (const juce::File& file, const void* data, size_t numBytes);

    /** Where an export starts when none was made before: the user's Pictures folder, or an empty
        File when that folder does not exist. Nothing is created.
    */
    juce::File getDefaultExportFolder();
} // namespace cv::ravo
