#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace cv::pluginCore::platform
{
    /** The part of a display that windows may use (without panels and task bars): what the
        editor's size guard measures against. Tests replace it to stand for other screens.
    */
    class DisplayAreaQuery
    {
    public:
        virtual ~DisplayAreaQuery() = default;

        /** The user area, in logical pixels, of the display that holds most of the given screen
            area (the nearest one when it lies outside all); nothing when no display is known.
        */
        virtual std::optional<juce::Rectangle<int>> getUserArea (juce::Rectangle<int> screenArea) = 0;

        /** The query for this system: JUCE's displays, whose user areas on X11 come from the
            window manager's work area (the whole screen when there is no window manager).
        */
        static std::unique_ptr<DisplayAreaQuery> createDefault();
    };
} // namespace cv::pluginCore::platform
