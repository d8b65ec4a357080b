#pragma once

#include "DisplayAreaQuery.h"

namespace cv::pluginCore::platform
{
    /** Display user areas as JUCE's desktop knows them. */
    class DesktopDisplayAreaQuery : public DisplayAreaQuery
    {
    public:
        std::optional<juce::Rectangle<int>> getUserArea (juce::Rectangle<int> screenArea) override;
    };
} // namespace cv::pluginCore::platform
