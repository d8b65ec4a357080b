#include "HoverTooltipWindow.h"

namespace cv::pluginCore::GuiUtils
{
    HoverTooltipWindow::HoverTooltipWindow (juce::Component& c)
        : owner (c)
    {
        owner.addMouseListener (this, true);
    }

    HoverTooltipWindow::~HoverTooltipWindow()
    {
        owner.removeMouseListener (this);
    }

    void HoverTooltipWindow::mouseEnter (const juce::MouseEvent&)
    {
        if (window == nullptr)
            window = std::make_unique<juce::TooltipWindow> (&owner);
    }

    void HoverTooltipWindow::mouseExit (const juce::MouseEvent&)
    {
        // Moving from one child to another leaves the mouse over the owner.
        if (! owner.isMouseOver (true))
            window.reset();
    }
} // namespace cv::pluginCore::GuiUtils
