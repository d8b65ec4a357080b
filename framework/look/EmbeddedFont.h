#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::pluginCore::EmbeddedFont
{
    /** True when the bytes hold a font file that the platform's font engine opens and can map
        characters with. JUCE 7 does not survive being handed anything else.
    */
    bool isUsable (const void* data, size_t size);

    /** A font (height 14) on the typeface in the given font-file bytes, or JUCE's default sans-serif
        font when the bytes are not usable. Change only its height or horizontal scale afterwards:
        any other restyling looks the family up by name and loses the embedded typeface.
    */
    juce::Font create (const void* data, size_t size);
} // namespace cv::pluginCore::EmbeddedFont
