#include "engine/ColumnRenderer.h"

#include "engine/FrequencyAxis.h"

#include <algorithm>
#include <cmath>

namespace cv::ravo
{
    namespace
    {
        constexpr float silenceDb = -140.0f;

        float toDecibels (float magnitude) noexcept
        {
            return std::max (20.0f * std::log10 (magnitude), silenceDb);
        }

        /** The level of a value above silence: 0 at the floor, 1 at 0 dB (not clamped). With the
            floor at 0 dB there is no range left, and everything drawn is at full level.
        */
        float levelAboveFloor (float decibels, float floorDb) noexcept
        {
            if (! (floorDb < 0.0f))
                return 1.0f;

            return (decibels - floorDb) / -floorDb;
        }

        bool canRender (const AnalysisFormat& format) noexcept
        {
            return format.transformSize >= 2
                   && format.windowLength >= 1
                   && format.hop >= 1
                   && format.sampleRate > 0.0
                   && std::isfinite (format.sampleRate);
        }
    } // namespace

    int ColumnRenderer::getHistoryLength (int windowLength, int hop) noexcept
    {
        return (int) std::ceil ((float) windowLength * (1.0f / (float) hop)) + 1;
    }

    void ColumnRenderer::render (const FFTProcessor::Frame& frame,
                                 const AnalysisFormat& format,
                                 int frequencyScale,
                                 float floorDb,
                                 float* column,
                                 int height)
    {
        if (! canRender (format))
        {
            std::fill (column, column + height, 0.0f);
            return;
        }

        prepareHistory (getHistoryLength (format.windowLength, format.hop), height);
        advanceHistory();

        if (format.enhanced)
        {
            renderEnhanced (frame, format, frequencyScale, floorDb, height);
            const auto* newest = getHistoryColumn (0);
            std::copy (newest, newest + height, column);
        }
        else
        {
            // Classic fills every row of the emitted column, so it needs no history column.
            renderClassic (frame, format, frequencyScale, floorDb, column, height);
        }
    }

    void ColumnRenderer::renderEnhanced (const FFTProcessor::Frame& frame,
                                         const AnalysisFormat& format,
                                         int frequencyScale,
                                         float floorDb,
                                         int height)
    {
        const auto sampleRate = format.sampleRate;
        const auto binWidth = (float) (sampleRate / format.transformSize);
        const auto maxFrequency = (float) (sampleRate / 2.0);
        const auto halfWindow = (float) (format.windowLength / 2);
        const auto perHop = 1.0f / (float) format.hop;
        const auto lastRow = (float) std::max (height - 1, 0);
        const auto numBins = (int) frame.size();

        for (int i = 1; i < numBins; ++i)
        {
            const auto& bin = frame[(size_t) i];

            if (! (bin.magnitude > 0.0f))
                continue;

            const auto decibels = toDecibels (bin.magnitude);

            if (! (decibels > silenceDb))
                continue;

            // Written so that a NaN offset fails each test and is skipped.
            const auto time = bin.timeOffset;

            if (! (-halfWindow <= time && time <= halfWindow))
                continue;

            const auto delay = juce::roundToInt ((halfWindow + time) * perHop);

            if (delay < 0 || delay >= historyColumns)
                continue;

            const auto offset = bin.frequencyOffset;

            if (! (-binWidth < offset && offset < binWidth))
                continue;

            const auto frequency = (float) ((double) i * sampleRate / format.transformSize) + offset;

            if (! (0.0f < frequency && frequency < maxFrequency))
                continue;

            const auto level = std::min (levelAboveFloor (decibels, floorDb), 1.0f);

            if (! (level > 0.0f))
                continue;

            const auto proportion = frequencyToProportion (frequencyScale, frequency, maxFrequency);
            const auto row = juce::roundToInt (lastRow * (1.0f - proportion));

            if (! juce::isPositiveAndBelow (row, height))
                continue;

            auto& target = getHistoryColumn (delay)[row];
            target = std::max (target, level);
        }
    }

    void ColumnRenderer::renderClassic (const FFTProcessor::Frame& frame,
                                        const AnalysisFormat& format,
                                        int frequencyScale,
                                        float floorDb,
                                        float* column,
                                        int height) const
    {
        const auto binWidth = (float) (format.sampleRate / format.transformSize);
        const auto perBin = 1.0f / binWidth;
        const auto maxFrequency = (float) (format.sampleRate / 2.0);
        const auto nyquistBin = format.transformSize / 2;
        const auto numBins = (int) frame.size();

        // A picture one row high has no span between its top and bottom rows: its row is the top.
        const auto rowSpan = (float) std::max (height - 1, 1);

        auto magnitudeOf = [&] (int bin)
        { return bin < numBins ? frame[(size_t) bin].magnitude : 0.0f; };

        for (int row = 0; row < height; ++row)
        {
            const auto frequency = proportionToFrequency (frequencyScale, 1.0f - (float) row / rowSpan, maxFrequency);
            const auto bins = frequency * perBin;
            const auto position = bins > 0.0f ? std::min (bins, (float) nyquistBin) : 0.0f;
            const auto below = std::min ((int) position, nyquistBin);
            const auto above = std::min (below + 1, nyquistBin);
            const auto fraction = position - (float) below;

            // Raised-cosine interpolation; bin 0 (DC) never contributes.
            const auto weight = (1.0f - std::cos (juce::MathConstants<float>::pi * fraction)) * 0.5f;
            auto energy = weight * magnitudeOf (above);

            if (below != 0)
                energy += (1.0f - weight) * magnitudeOf (below);

            const auto decibels = energy > 0.0f ? toDecibels (energy) : silenceDb;

            if (floorDb < 0.0f)
                column[row] = juce::jlimit (0.0f, 1.0f, levelAboveFloor (decibels, floorDb));
            else
                column[row] = decibels > silenceDb ? 1.0f : 0.0f;
        }
    }

    void ColumnRenderer::prepareHistory (int numColumns, int height)
    {
        if (numColumns == historyColumns && height == historyHeight)
            return;

        // Keeps what is pending: the first columns in time order, the top levels of each.
        spareHistory.assign ((size_t) numColumns * (size_t) height, 0.0f);

        const auto keptColumns = std::min (numColumns, historyColumns);
        const auto keptLevels = (size_t) std::min (height, historyHeight);

        for (int i = 0; i < keptColumns; ++i)
        {
            const auto* source = getHistoryColumn (i);
            std::copy (source, source + keptLevels, spareHistory.data() + (size_t) i * (size_t) height);
        }

        std::swap (history, spareHistory);
        historyColumns = numColumns;
        historyHeight = height;
        historyStart = 0;
    }

    void ColumnRenderer::advanceHistory() noexcept
    {
        // The column that was first becomes the last, empty.
        auto* oldest = getHistoryColumn (0);
        std::fill (oldest, oldest + historyHeight, 0.0f);
        historyStart = (historyStart + 1) % historyColumns;
    }

    float* ColumnRenderer::getHistoryColumn (int index) noexcept
    {
        const auto physical = (historyStart + index) % historyColumns;
        return history.data() + (size_t) physical * (size_t) historyHeight;
    }
} // namespace cv::ravo
