#pragma once

#include "ColourMapNames.h"

#include <juce_core/juce_core.h>

#include <array>

namespace cv::ravo
{
    /** One colour map's source colours as 32-bit ARGB values; entry 0 is the lowest level. */
    struct PaletteColours
    {
        const juce::uint32* argb;
        int size;
    };

    /** The source colours of every colour map, in colour-map index order.

        Unlike the other shared constants, which each source file copies from its header, the tables
        (over 12000 entries) are defined once, in the generated ColourPalettes.cpp, and are constant
        data that needs no construction at load time.
    */
    extern const std::array<PaletteColours, colourMapNames.size()> paletteColours;
} // namespace cv::ravo
