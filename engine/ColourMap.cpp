/*
 * Builds colour maps from the source palettes. A map's colours are looked up by index, with any
 * index outside the table falling back to magma. They are then spread by a linear gradient to
 * exactly tableSize colours and converted to premultiplied pixels for the lookup table. The same
 * lookup also gives gradients for drawing a map between any two points. The constructor depends on
 * declaration order: palette is initialised before lookupTable, which is built from it.
 */
#include "ColourMap.h"

#include "ColourMapNames.h"
#include "ColourPalettes.h"

#include <array>
#include <string_view>

namespace cv::ravo
{
    namespace
    {
        constexpr int magmaIndex = 5;
        // A compile-time check that the fallback index still names magma, so reordering the names
        // cannot quietly change the fallback.
        static_assert (std::string_view (colourMapNames[magmaIndex]) == "magma");

        juce::ColourGradient gradientThrough (const juce::Array<juce::Colour>& colours, juce::Point<float> start, juce::Point<float> end)
        {
            juce::ColourGradient gradient (colours.getFirst(), start, colours.getLast(), end, false);
            // The stops are evenly spaced: with 5 colours the step is 0.25 and the stops fall at
            // 0, 0.25, 0.5, 0.75 and 1.
            const auto step = 1.0f / (float) (colours.size() - 1);

            for (int i = 0; i < colours.size(); ++i)
                gradient.addColour ((float) i * step, colours.getReference (i));

            return gradient;
        }

        juce::Array<juce::Colour> spreadToTable (const juce::Array<juce::Colour>& colours)
        {
            // A palette that already has tableSize colours is returned as it is; any other size is
            // resampled, so an 11-colour palette becomes 256 gradient samples along x from 0 to 1.
            if (colours.size() == ColourMap::tableSize)
                return colours;

            std::array<juce::PixelARGB, ColourMap::tableSize> pixels;
            gradientThrough (colours, { 0.0f, 0.0f }, { 1.0f, 0.0f }).createLookupTable (pixels.data(), (int) pixels.size());

            juce::Array<juce::Colour> spread;
            spread.ensureStorageAllocated ((int) pixels.size());

            // The gradient blends premultiplied pixels; the palette holds plain colours.
            for (const auto& pixel : pixels)
                spread.add (juce::Colour (pixel.getUnpremultiplied()));

            return spread;
        }

        juce::Array<juce::PixelARGB> premultiplied (const juce::Array<juce::Colour>& colours)
        {
            juce::Array<juce::PixelARGB> pixels;
            pixels.ensureStorageAllocated (colours.size());

            for (const auto& colour : colours)
                pixels.add (colour.getPixelARGB());

            return pixels;
        }
    } // namespace

    ColourMap::ColourMap (int mapIndex)
        : index (mapIndex)
        , palette (spreadToTable (getPalette (mapIndex)))
        , lookupTable (premultiplied (palette))
    {
    }

    juce::StringArray ColourMap::getColourMapNames()
    {
        return { colourMapNames.data(), (int) colourMapNames.size() };
    }

    juce::Array<juce::Colour> ColourMap::getPalette (int index)
    {
        // An index outside the table gives magma's colours instead of failing.
        const auto& source = juce::isPositiveAndBelow (index, (int) paletteColours.size())
                                 ? paletteColours[(size_t) index]
                                 : paletteColours[(size_t) magmaIndex];

        juce::Array<juce::Colour> colours;
        colours.ensureStorageAllocated (source.size);

        for (int i = 0; i < source.size; ++i)
            colours.add (juce::Colour (source.argb[i]));

        return colours;
    }

    juce::ColourGradient ColourMap::createGradient (int index, juce::Point<float> start, juce::Point<float> end)
    {
        return gradientThrough (getPalette (index), start, end);
    }
} // namespace cv::ravo
