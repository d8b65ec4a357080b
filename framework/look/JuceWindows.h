#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** Whether the component is part of one of JUCE's own windows (a document or dialog window,
        an alert, the file chooser's dialog box) rather than of a plug-in editor: the nearer of the
        two among the component and its parents decides.

        The plug-in's looks are JUCE's default look and feel, so they also draw JUCE's windows; their
        sizes are designed for the editor, and JUCE's windows keep JUCE's own sizes instead.
    */
    bool belongsToJuceWindow (const juce::Component&);

    /** Whether a menu is opened from one of JUCE's own windows: its target component, else its
        parent component, belongs to one. A menu with neither is not.
    */
    bool belongsToJuceWindow (const juce::PopupMenu::Options&);
} // namespace cv::pluginCore
