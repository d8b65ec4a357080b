#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Loads the text table of the system language into JUCE's translation mapping. */
    class LocalisedStringsManager
    {
    public:
        LocalisedStringsManager() = default;
        virtual ~LocalisedStringsManager() = default;

        JUCE_DECLARE_NON_COPYABLE (LocalisedStringsManager)
    };
} // namespace cv::pluginCore
