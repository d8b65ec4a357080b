/*
 * Checks the colour map catalogue: the 46 names in index order, the raw palettes that getPalette
 * returns, and the 256-entry palette and pixel lookup table that a ColourMap builds from them. Two
 * constant tables drive most of the tests. stopMaps gives the size and end colours of palettes
 * that have ten stops, 2560 gray samples or turbo's 256 entries; tableMaps gives three fixed
 * entries of each 256-entry table. Other tests cover how ten stops spread over 256 entries, the
 * gray ramp, the fallback for indexes outside 0 to 45, and a linear gradient with one stop per
 * palette entry.
 */
#include <engine/ColourMap.h>

#include <gtest/gtest.h>

namespace cv::ravo
{
    namespace
    {
        // Packs a lookup-table pixel into the same 32-bit ARGB order that juce::Colour::getARGB
        // returns, so the two can be compared as plain integers.
        juce::uint32 argbOf (const juce::PixelARGB& pixel) { return pixel.getInARGBMaskOrder(); }

        // Expected shape of one raw palette from getPalette: its index in the name list, its name,
        // its entry count and its first and last colours.
        struct PaletteEnds
        {
            int index;
            const char* name;
            int size;
            // Packed ARGB values, compared against getARGB of the palette's ends.
            juce::uint32 first, last;
        };

        // The maps that are not spread from 256-entry tables, plus turbo.
        constexpr PaletteEnds stopMaps[] {
            { 0, "gray", 2560, 0xff000000, 0xffffffff },
            { 1, "cubehelix", 10, 0xff000000, 0xffffffff },
            { 2, "viridis", 10, 0xff440154, 0xfffde724 },
            { 3, "plasma", 10, 0xff0c0786, 0xffeff821 },
            { 4, "inferno", 10, 0xff000003, 0xfffcfea4 },
            { 5, "magma", 10, 0xff000003, 0xfffbfcbf },
            { 6, "cividis", 10, 0xff00224d, 0xfffde737 },
            { 7, "rocket", 10, 0xff020419, 0xfffaeadc },
            { 8, "mako", 10, 0xff0b0305, 0xffdef4e4 },
            { 9, "turbo", 256, 0xff30123b, 0xff7a0403 },
        };

        // Expected entries 0, 128 and 255 of a 256-entry table, checked in both the raw palette
        // and the built lookup table.
        struct TableCheck
        {
            int index;
            const char* name;
            juce::uint32 entry0, entry128, entry255;
        };

        // Fixed points of the published 256-entry tables.
        constexpr TableCheck tableMaps[] {
            { 9, "turbo", 0xff30123b, 0xffa4fc3c, 0xff7a0403 },
            { 10, "amber", 0xff000000, 0xffa64c27, 0xfffbf357 },
            { 11, "amethyst", 0xff000000, 0xff745ce1, 0xffffffff },
            { 12, "apple", 0xff000000, 0xff9f5f06, 0xffffffff },
            { 13, "arctic", 0xff000000, 0xff3176c6, 0xffffffff },
            { 14, "bubblegum", 0xff072238, 0xffae2dc6, 0xfffcbda6 },
            { 15, "chroma", 0xff000000, 0xffba441e, 0xffffffff },
            { 16, "cosmic", 0xff000000, 0xff4b56e5, 0xff5ffdd0 },
            { 17, "dusk", 0xff000000, 0xff6c5e27, 0xfff1bfca },
            { 18, "eclipse", 0xff000000, 0xff567269, 0xfffef255 },
            { 19, "ember", 0xff000000, 0xffba0d34, 0xfff1e13e },
            { 20, "emerald", 0xff000000, 0xff2e772f, 0xff77f7ee },
            { 21, "fall", 0xff24051d, 0xffb86315, 0xffffffff },
            { 22, "flamingo", 0xff000000, 0xffcd0c5a, 0xffffffff },
            { 23, "freeze", 0xff000000, 0xff2572e0, 0xffffffff },
            { 24, "gem", 0xff410206, 0xff884ce8, 0xff44e9ee },
            { 25, "ghostlight", 0xff000000, 0xff7b6566, 0xfffef255 },
            { 26, "gothic", 0xff000000, 0xffad31c5, 0xffffffff },
            { 27, "horizon", 0xff0d340b, 0xff5a8fd1, 0xffffffff },
            { 28, "jungle", 0xff000000, 0xff2c8706, 0xffffffff },
            { 29, "lavender", 0xff000000, 0xff3b5c92, 0xff77db46 },
            { 30, "lilac", 0xff000000, 0xff82537c, 0xff92fb7a },
            { 31, "neon", 0xffa70c03, 0xff838ffd, 0xff8efe15 },
            { 32, "nuclear", 0xff000000, 0xff36753b, 0xff97fc1a },
            { 33, "ocean", 0xff1c0041, 0xff388b9c, 0xffffffff },
            { 34, "pepper", 0xff3e0517, 0xff966507, 0xff2df617 },
            { 35, "rainforest", 0xff000000, 0xff0e8474, 0xffffffff },
            { 36, "sapphire", 0xff000000, 0xff4e62b2, 0xffadede8 },
            { 37, "savanna", 0xff000000, 0xff6e7821, 0xffffffff },
            { 38, "sepia", 0xff000000, 0xff905a5b, 0xffe4f4da },
            { 39, "sunburst", 0xff000000, 0xffcb270d, 0xffffffff },
            { 40, "swamp", 0xff000000, 0xff178467, 0xffffffff },
            { 41, "torch", 0xff000000, 0xffa45087, 0xffffffff },
            { 42, "toxic", 0xff000000, 0xff197569, 0xffd9e691 },
            { 43, "tree", 0xff000000, 0xff5d642f, 0xff37f611 },
            { 44, "tropical", 0xff900ea5, 0xffcf8203, 0xff44fcfc },
            { 45, "voltage", 0xff000000, 0xff8252e5, 0xffffffff },
        };
    } // namespace

    // The names list must hold exactly 46 entries, and every index in both tables must carry the
    // name that the table gives for it.
    TEST (ColourMapTests, NamesAreTheFortySixMapsInIndexOrder)
    {
        const auto names = ColourMap::getColourMapNames();

        // ASSERT rather than EXPECT, because the indexing below would run past the end of a
        // shorter list.
        ASSERT_EQ (names.size(), 46);
        EXPECT_EQ (names[0], "gray");
        EXPECT_EQ (names[45], "voltage");

        // Turbo appears in both tables with index 9, so its name is checked twice.
        for (const auto& map : stopMaps)
            EXPECT_EQ (names[map.index], map.name);

        for (const auto& map : tableMaps)
            EXPECT_EQ (names[map.index], map.name);
    }

    // Raw palettes keep their own size (10 stops, 2560 gray samples or 256 entries) rather than
    // the 256 entries of a built ColourMap.
    TEST (ColourMapTests, PalettesHaveTheirSizeAndEnds)
    {
        for (const auto& map : stopMaps)
        {
            // Labels any failure inside this loop with the map's name.
            SCOPED_TRACE (map.name);
            const auto palette = ColourMap::getPalette (map.index);

            ASSERT_EQ (palette.size(), map.size);
            EXPECT_EQ (palette.getFirst().getARGB(), map.first);
            EXPECT_EQ (palette.getLast().getARGB(), map.last);
        }
    }

    // For 256-entry tables, the palette built by a ColourMap must equal the raw palette exactly,
    // and its lookup table must hold the same three sample colours.
    TEST (ColourMapTests, TableMapsMatchThePublishedTablesAndAreCopiedUnchanged)
    {
        for (const auto& map : tableMaps)
        {
            SCOPED_TRACE (map.name);
            const auto palette = ColourMap::getPalette (map.index);
            const ColourMap colourMap (map.index);

            ASSERT_EQ (palette.size(), 256);
            EXPECT_EQ (palette[0].getARGB(), map.entry0);
            EXPECT_EQ (palette[128].getARGB(), map.entry128);
            EXPECT_EQ (palette[255].getARGB(), map.entry255);

            // Building from a palette that already has 256 entries must reproduce it entry for
            // entry, with no resampling.
            EXPECT_EQ (colourMap.palette, palette);
            EXPECT_EQ (argbOf (colourMap.lookupTable[0]), map.entry0);
            EXPECT_EQ (argbOf (colourMap.lookupTable[128]), map.entry128);
            EXPECT_EQ (argbOf (colourMap.lookupTable[255]), map.entry255);
        }
    }

    // For every index 0 to 45, each raw palette colour is opaque, and the built palette and lookup
    // table both have tableSize entries with matching colours.
    TEST (ColourMapTests, EveryMapGivesAnOpaqueTableOf256Entries)
    {
        for (int index = 0; index < 46; ++index)
        {
            SCOPED_TRACE (index);

            for (const auto& colour : ColourMap::getPalette (index))
                ASSERT_TRUE (colour.isOpaque());

            const ColourMap map (index);
            EXPECT_EQ (map.index, index);
            // The built palette always has tableSize entries, whatever size the raw palette has.
            // For instance, viridis has 10 raw stops, but its built palette is compared entry by
            // entry with the lookup table.
            ASSERT_EQ (map.palette.size(), ColourMap::tableSize);
            ASSERT_EQ (map.lookupTable.size(), ColourMap::tableSize);

            // Opaque colours are their own premultiplied form.
            for (int i = 0; i < ColourMap::tableSize; ++i)
                ASSERT_EQ (argbOf (map.lookupTable[i]), map.palette[i].getARGB()) << "entry " << i;
        }
    }

    // A ten-stop map is spread over 256 entries so that each stop falls exactly on one entry.
    // Between two neighbouring stops, every channel stays within the range that the two stops
    // span.
    TEST (ColourMapTests, TenStopsAreSpreadWithTheStopsAtTheirEntries)
    {
        // The viridis stops land on entries round (i * 255 / 9).
        constexpr std::pair<int, juce::uint32> stops[] {
            { 0, 0xff440154 },
            { 28, 0xff472777 },
            { 57, 0xff3e4989 },
            { 85, 0xff30678d },
            { 113, 0xff25828e },
            { 142, 0xff1e9d88 },
            { 170, 0xff35b778 },
            { 198, 0xff6dce58 },
            { 227, 0xffb5dd2b },
            { 255, 0xfffde724 },
        };

        // Index 2 is viridis in both stopMaps and the names list.
        const ColourMap viridis (2);

        for (const auto& [entry, argb] : stops)
            EXPECT_EQ (argbOf (viridis.lookupTable[entry]), argb) << "entry " << entry;

        // Between two stops every channel lies between the stops' channels.
        for (size_t s = 0; s + 1 < std::size (stops); ++s)
        {
            const auto low = juce::Colour (stops[s].second);
            const auto high = juce::Colour (stops[s + 1].second);

            for (int entry = stops[s].first; entry <= stops[s + 1].first; ++entry)
            {
                const auto colour = viridis.palette[entry];
                // The bounds are ordered with min and max because a channel may fall as well as
                // rise from one stop to the next.
                const auto within = [] (int value, int a, int b)
                { return value >= std::min (a, b) && value <= std::max (a, b); };

                EXPECT_TRUE (within (colour.getRed(), low.getRed(), high.getRed())) << "entry " << entry;
                EXPECT_TRUE (within (colour.getGreen(), low.getGreen(), high.getGreen())) << "entry " << entry;
                EXPECT_TRUE (within (colour.getBlue(), low.getBlue(), high.getBlue())) << "entry " << entry;
            }
        }
    }

    // The 2560 gray samples are matched at eight fixed entries. Every entry must be near-neutral,
    // and green must never decrease. The built 256-entry table must run from the first sample's
    // colour to the last, with its middle entry matching the middle of the ramp.
    TEST (ColourMapTests, GrayIsANeutralMonotonicRampThroughItsSamples)
    {
        const auto gray = ColourMap::getPalette (0);
        ASSERT_EQ (gray.size(), 2560);

        constexpr std::pair<int, juce::uint32> samples[] {
            { 0, 0xff000000 },
            { 100, 0xff040404 },
            { 500, 0xff2a2a2a },
            { 1000, 0xff575757 },
            { 1280, 0xff717171 },
            { 1500, 0xff868686 },
            { 2000, 0xffbababa },
            { 2559, 0xffffffff },
        };

        for (const auto& [entry, argb] : samples)
            EXPECT_EQ (gray[entry].getARGB(), argb) << "entry " << entry;

        // Checks each of the 2560 entries. ASSERT stops at the first bad entry instead of
        // reporting thousands.
        for (int i = 0; i < gray.size(); ++i)
        {
            const auto colour = gray[i];
            // Red may differ from green by one step, while green and blue must match exactly.
            ASSERT_LE (std::abs (colour.getRed() - colour.getGreen()), 1) << "entry " << i;
            ASSERT_EQ (colour.getGreen(), colour.getBlue()) << "entry " << i;

            if (i > 0)
            {
                ASSERT_GE (colour.getGreen(), gray[i - 1].getGreen()) << "entry " << i;
            }
        }

        // Spreading 2560 samples down to 256 must keep both ends exactly.
        const ColourMap map (0);
        EXPECT_EQ (argbOf (map.lookupTable[0]), 0xff000000);
        EXPECT_EQ (argbOf (map.lookupTable[255]), 0xffffffff);

        // Spread from entry 1280 of 2560 to about entry 128 of 256.
        EXPECT_NEAR (map.palette[128].getGreen(), 0x71, 1);
    }

    // Any index outside 0 to 45, from just past the end down to the smallest int, gives the raw
    // magma stops. A ColourMap built from such an index still reports the index it was given, but
    // it holds the same palette as ColourMap (5).
    TEST (ColourMapTests, IndexesOutsideTheMapsGiveMagma)
    {
        // Before the fallback is tested, this checks that index 5 really is magma's ten stops, so
        // the comparisons below mean what they claim.
        const auto magma = ColourMap::getPalette (5);
        ASSERT_EQ (magma.size(), 10);
        EXPECT_EQ (magma.getFirst().getARGB(), 0xff000003u);
        EXPECT_EQ (magma[4].getARGB(), 0xff9e2e7eu);
        EXPECT_EQ (magma.getLast().getARGB(), 0xfffbfcbfu);

        // 46 is the first index past the end. INT_MIN checks that negative values far from zero do
        // not overflow into a valid index.
        for (const auto index : { 46, 127, 1000, -1, std::numeric_limits<int>::min() })
        {
            SCOPED_TRACE (index);
            EXPECT_EQ (ColourMap::getPalette (index), magma);

            const ColourMap map (index);
            EXPECT_EQ (map.index, index);
            EXPECT_EQ (map.palette, ColourMap (5).palette);
        }
    }

    // createGradient builds a linear gradient from start to end whose stops are the raw palette
    // entries at even spacing, so stop i of n sits at i / (n - 1).
    TEST (ColourMapTests, GradientRunsFromStartToEndThroughThePalette)
    {
        const juce::Point<float> start { 10.0f, 20.0f }, end { 110.0f, 20.0f };
        const auto gradient = ColourMap::createGradient (2, start, end);

        EXPECT_EQ (gradient.point1, start);
        EXPECT_EQ (gradient.point2, end);
        EXPECT_FALSE (gradient.isRadial);
        EXPECT_EQ (gradient.getColourAtPosition (0.0).getARGB(), 0xff440154u);
        EXPECT_EQ (gradient.getColourAtPosition (1.0).getARGB(), 0xfffde724u);

        // Every palette entry is a stop, evenly spaced from start to end.
        const auto viridis = ColourMap::getPalette (2);
        // The gradient may hold more colours than the palette, so only its first palette-sized run
        // of stops is checked.
        ASSERT_GE (gradient.getNumColours(), viridis.size());

        for (int i = 0; i < viridis.size(); ++i)
        {
            // Viridis has 10 stops, so stop i sits at i / 9. For example, stop 3 is at 0.3333.
            EXPECT_NEAR (gradient.getColourPosition (i), i / 9.0, 1.0e-6) << "stop " << i;
            EXPECT_EQ (gradient.getColour (i), viridis[i]) << "stop " << i;
        }

        // Turbo's 256 entries give positions i / 255, so stop 128 is at 0.50196 and carries table
        // entry 128.
        const auto turbo = ColourMap::createGradient (9, start, end);
        ASSERT_GE (turbo.getNumColours(), 256);
        EXPECT_NEAR (turbo.getColourPosition (128), 128.0 / 255.0, 1.0e-6);
        EXPECT_EQ (turbo.getColour (128).getARGB(), 0xffa4fc3cu);
    }
} // namespace cv::ravo
