#pragma once

#include "engine/FFTProcessor.h"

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

    /** Turns analysis frames into columns of levels, one column per frame, top row first: level 0
        at the floor, 1 at 0 dB.

        "Classic" interpolates each spectrum onto the rows. "Enhanced" places every bin at its
        reassigned time and frequency: energy that belongs p samples into the window goes into a
        history column that is emitted round(p / hop) frames later, so every component reaches
        the picture with the same delay of about one window length. The history is a ring of
        columns whose start moves by one per frame.
    */
    class ColumnRenderer
    {
    public:
        ColumnRenderer() = default;

        /** Renders one frame into column, which holds height levels. frequencyScale is 0 for a
            linear axis, 1 for a logarithmic one.
        */
        void render (const FFTProcessor::Frame& frame,
                     const AnalysisFormat& format,
                     int frequencyScale,
                     float floorDb,
                     float* column,
                     int height);

        /** The number of history columns kept for a window length and hop: ceil(L / hop) + 1. */
        static int getHistoryLength (int windowLength, int hop) noexcept;

    private:
        void renderEnhanced (const FFTProcessor::Frame&, const AnalysisFormat&, int frequencyScale, float floorDb, int height);
        void renderClassic (const FFTProcessor::Frame&, const AnalysisFormat&, int frequencyScale, float floorDb, float* column, int height) const;

        void prepareHistory (int numColumns, int height);
        void advanceHistory() noexcept;
        float* getHistoryColumn (int index) noexcept;

        std::vector<float> history, spareHistory;
        int historyColumns = 0, historyHeight = 0, historyStart = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnRenderer)
    };
} // namespace cv::ravo
