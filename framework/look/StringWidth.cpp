/*
 * Measures a line of text by the bounding box of its laid-out glyphs, whitespace included.
 */
#include "StringWidth.h"

namespace cv::pluginCore
{
    float getStringWidth (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    }
} // namespace cv::pluginCore
