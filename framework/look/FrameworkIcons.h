#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::pluginCore
{
    /** A chevron pointing right, read from the path data compiled into the framework: about 13
        units wide and 21 high, with rounded ends, filled with non-zero winding. Turned half round
        (rotated by pi) it points left; buttons scale it to fit.
    */
    juce::Path createArrowPath();
} // namespace cv::pluginCore
