#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::pluginCore
{
    /** The width of text set on one line in font, as its laid-out glyphs cover it (trailing
        blanks included): what JUCE 8's static GlyphArrangement::getStringWidth measures.
    */
    float getStringWidth (const juce::Font& font, const juce::String& text);
} // namespace cv::pluginCore
