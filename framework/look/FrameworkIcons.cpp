/*
 * Builds the right-pointing chevron path from the path data compiled into the framework, fresh on
 * every call.
 */
#include "FrameworkIcons.h"

#include <FrameworkIconData.h>

namespace cv::pluginCore
{
    juce::Path createArrowPath()
    {
        juce::Path path;
        path.loadPathFromData (FrameworkIcons::arrow_bin, (size_t) FrameworkIcons::arrow_binSize);
        return path;
    }
} // namespace cv::pluginCore
