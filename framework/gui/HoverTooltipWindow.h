#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cv::pluginCore::GuiUtils
{
    /** The juce::TooltipWindow of a component, inside it, made while the mouse is over the
        component or one of its children and let go when the mouse leaves.

        A tooltip window follows the mouse over the whole desktop, which keeps JUCE polling the
        pointer about eighteen times a second for as long as one exists: an editor the user is
        not pointing at then costs nothing. Message thread only.
    */
    class HoverTooltipWindow : private juce::MouseListener
    {
    public:
        explicit HoverTooltipWindow (juce::Component& owner);
        ~HoverTooltipWindow() override;

        /** The tooltip window while the mouse is over the owner, else null. */
        juce::TooltipWindow* getWindow() const noexcept { return window.get(); }

    private:
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

        juce::Component& owner;
        std::unique_ptr<juce::TooltipWindow> window;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltipWindow)
    };
} // namespace cv::pluginCore::GuiUtils
