#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::ravo
{
    /** A new software image, its pixels not set, whose memory the system may back with large
        pages. A picture of a few thousand rows then spans a few dozen pages instead of one page
        per row: drawing or copying a column no longer misses the address cache on every row,
        and the picture's first use faults in a few pages instead of thousands.
    */
    juce::Image makeLargePagePicture (juce::Image::PixelFormat, int width, int height);
} // namespace cv::ravo
