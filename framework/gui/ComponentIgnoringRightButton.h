#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** A JUCE widget that a right click (or a click with Ctrl and Alt held) never operates,
        leaving those clicks to context menus and host shortcuts.
    */
    template <typename WidgetType>
    class ComponentIgnoringRightButton : public WidgetType
    {
    public:
        using WidgetType::WidgetType;

        static bool isIgnoredPress (const juce::ModifierKeys& mods) noexcept
        {
            return mods.isRightButtonDown() || (mods.isCtrlDown() && mods.isAltDown());
        }

        void mouseDown (const juce::MouseEvent& e) override
        {
            if (! isIgnoredPress (e.mods))
                WidgetType::mouseDown (e);
        }

        void mouseUp (const juce::MouseEvent& e) override
        {
            if (! isIgnoredPress (e.mods))
                WidgetType::mouseUp (e);
        }

        void mouseDoubleClick (const juce::MouseEvent& e) override
        {
            if (! isIgnoredPress (e.mods))
                WidgetType::mouseDoubleClick (e);
        }
    };
} // namespace cv::pluginCore
