#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's icons, read from the path data compiled into the plug-in. Each is drawn on a
    24 x 24 grid (the word-mark on a 72 x 24 one) and filled with non-zero winding; buttons
    scale them to fit.
*/
namespace cv::ravo::Icons
{
    /** A six-armed snowflake: the Pause/Resume control. */
    juce::Path snowflake();

    /** A mountain in a rounded frame: the picture export. */
    juce::Path picture();

    /** Four corner brackets pointing outwards: entering the clean view. */
    juce::Path outwardCorners();

    /** Four corner brackets pointing inwards: leaving the clean view. */
    juce::Path inwardCorners();

    /** The framework's chevron pointing right: the next colour map (turned round, the previous one). */
    juce::Path chevron();

    /** A cog wheel: the side bar's settings button while the panel is closed. */
    juce::Path cog();

    /** A rounded frame with its left band filled: the settings button while the panel is open. */
    juce::Path panelFrame();

    /** The product name in capitals, reading left to right: the about button turns it upright. */
    juce::Path wordMark();

    /** An open book: the online manual. */
    juce::Path book();
} // namespace cv::ravo::Icons
