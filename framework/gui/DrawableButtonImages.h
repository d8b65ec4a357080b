#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** Gives a drawable button solid-filled icons: the off icon at rest and under the mouse, the on
        icon while toggled on. A button that toggles on mouse-down shows its off image while pressed,
        since its state flips at the press.
    */
    void setDrawableButtonImages (juce::DrawableButton& button,
                                  const juce::Path& offIcon,
                                  juce::Colour offColour,
                                  const juce::Path& onIcon,
                                  juce::Colour onColour,
                                  juce::Colour offOverColour,
                                  juce::Colour onOverColour);
} // namespace cv::pluginCore
