#include "FrameworkIcons.h"

#include <FrameworkIconData.h>

namespace cv::pluginCore
{
    juce::Path createArrowPath()
    {
        juce::MemoryInputStream stream (FrameworkIcons::arrow_bin, (size_t) FrameworkIcons::arrow_binSize, false);
        juce::Path path;
        path.loadPathFromStream (stream);
        return path;
    }
} // namespace cv::pluginCore
