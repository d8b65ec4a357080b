/*
 * Supplies the default display-area query, reading the user area of the display that JUCE picks
 * for a rectangle.
 */
#include "DesktopDisplayAreaQuery.h"

namespace cv::pluginCore::platform
{
    std::unique_ptr<DisplayAreaQuery> DisplayAreaQuery::createDefault()
    {
        return std::make_unique<DesktopDisplayAreaQuery>();
    }

    std::optional<juce::Rectangle<int>> DesktopDisplayAreaQuery::getUserArea (juce::Rectangle<int> screenArea)
    {
        // Returns nothing when JUCE knows no display.
        if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (screenArea))
            return display->userArea;

        return std::nullopt;
    }
} // namespace cv::pluginCore::platform
