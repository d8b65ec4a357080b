#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** The smallest range of columns holding both; an empty range counts as none. */
    inline juce::Range<int> unionOfColumns (juce::Range<int> a, juce::Range<int> b) noexcept
    {
        if (a.isEmpty())
            return b;

        if (b.isEmpty())
            return a;

        return a.getUnionWith (b);
    }
} // namespace cv::pluginCore
