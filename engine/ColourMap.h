#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::ravo
{
    /** A colour map chosen by index: its palette spread to 256 colours and the same colours
        premultiplied, ready for the image builder to index by level.

        Immutable once built, so the image builder's thread can read it while the user interface
        holds the same map through a std::shared_ptr.
    */
    class ColourMap
    {
    public:
        /** Builds the map for a "colourMap" choice index; any index outside the maps gives "magma". */
        explicit ColourMap (int index);

        /** The map names in index order. */
        static juce::StringArray getColourMapNames();

        /** A copy of the palette of a map; index 5 and every index outside 0-45 give "magma". */
        static juce::Array<juce::Colour> getPalette (int index);

        /** A linear gradient from start to end through every colour of the map's palette. */
        static juce::ColourGradient createGradient (int index, juce::Point<float> start, juce::Point<float> end);

        static constexpr int tableSize = 256;

        const int index;

        /** The palette spread to tableSize colours; entry 0 is the lowest level. */
        const juce::Array<juce::Colour> palette;

        /** The palette premultiplied by alpha. */
        const juce::Array<juce::PixelARGB> lookupTable;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourMap)
    };
} // namespace cv::ravo
