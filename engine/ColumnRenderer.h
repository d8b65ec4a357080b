#pragma once

#include "engine/FFTProcessor.h"
#include "engine/StepLookup.h"

#include <cstdint>
#include <vector>

namespace cv::ravo
{
    /** The analysis settings a frame is rendered with, read from the FFT thread when the frame
        is rendered.
    */
    struct AnalysisFormat
    {
        int transformSize = 0; // N
        int windowLength = 0;  // L
        int hop = 0;
        bool enhanced = false;
        double sampleRate = 0.0;
    };

    /** Turns analysis frames into columns of colour codes, one column per frame, top row first.

        A level runs from 0 at the floor to 1 at 0 dB; a cell's code is 0 (the background) for a
        level of 0 or below, else 1 + round(255 x min(level, 1)), the colour map entry plus one.
        Codes order like levels, so the louder of two cells is the larger code.

        "Classic" interpolates each spectrum onto the rows. "Enhanced" places every bin at its
        reassigned time and frequency: energy that belongs p samples into the window goes into a
        history column that is emitted round(p / hop) frames later, so every component reaches
        the picture with the same delay of about one window length. The history is a ring of
        columns whose start moves by one per frame.

        The logarithms of the level and of the frequency axis are looked up, not computed: the
        tables, exact to the last float, are built when the floor, the picture's height, the axis
        or the analysis change.
    */
    class ColumnRenderer
    {
    public:
        using Code = std::uint16_t;
        static constexpr int numCodes = 257;

        ColumnRenderer() = default;

        /** The code of a level. */
        static Code codeOfLevel (float level) noexcept;

        /** Renders one frame into column, which holds height codes. frequencyScale is 0 for a
            linear axis, 1 for a logarithmic one.
        */
        void render (const FFTProcessor::Frame& frame,
                     const AnalysisFormat& format,
                     int frequencyScale,
                     float floorDb,
                     Code* column,
                     int height);

        /** The number of history columns kept for a window length and hop: ceil(L / hop) + 1. */
        static int getHistoryLength (int windowLength, int hop) noexcept;

    private:
        void prepareTables (const AnalysisFormat&, int frequencyScale, float floorDb, int height);
        void renderEnhanced (const FFTProcessor::Frame&, const AnalysisFormat&, int height);
        void renderClassic (const FFTProcessor::Frame&, Code* column, int height) const;

        void prepareHistory (int numColumns, int height);
        void advanceHistory() noexcept;
        Code* getHistoryColumn (int index) noexcept;

        std::vector<Code> history, spareHistory;
        int historyColumns = 0, historyHeight = 0, historyStart = 0;

        // What the tables below were built for.
        struct Geometry
        {
            int transformSize = -1, frequencyScale = -1, height = -1;
            double sampleRate = -1.0;

            bool operator== (const Geometry& other) const noexcept;
        };

        Geometry geometry;
        std::uint32_t floorBits = 0;
        bool levelTablesBuilt = false;

        // The code of a bin's magnitude (Enhanced) and of an interpolated magnitude (Classic),
        // and the row of a frequency counted up from the bottom (Enhanced).
        StepLookup enhancedCodes, classicCodes, rowsFromBottom;
        Code classicSilence = 0;

        struct ClassicRow
        {
            int below, above;
            float weight;
        };

        std::vector<ClassicRow> classicRows;
        std::vector<float> binFrequencies;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnRenderer)
    };
} // namespace cv::ravo
