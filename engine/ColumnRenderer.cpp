/*
 * Turns one FFT frame into a column of codes, one per pixel row, where 0 means nothing is drawn
 * and higher codes mean higher levels above the floor. render rebuilds its cached tables only when
 * the floor or the geometry changes, then turns a ring of history columns by one step. Classic
 * mode interpolates each row between two neighbouring bins and writes the column directly.
 * Enhanced mode places each bin by its time and frequency offsets into the history column for its
 * delay, and emits column 0. No later frame can still write to column 0, because the next step
 * clears it and makes it the last column.
 */
#include "engine/ColumnRenderer.h"

#include "engine/FrequencyAxis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cv::ravo
{
    namespace
    {
        using Code = ColumnRenderer::Code;

        constexpr float silenceDb = -140.0f;

        float toDecibels (float magnitude) noexcept
        {
            // A magnitude of 1 gives 0 dB and 0.1 gives -20 dB; zero gives minus infinity from the
            // log, which the max raises to silenceDb.
            return std::max (20.0f * std::log10 (magnitude), silenceDb);
        }

        /** The level of a value above silence: 0 at the floor, 1 at 0 dB (not clamped). With the
            floor at 0 dB there is no range left, and everything drawn is at full level.
        */
        float levelAboveFloor (float decibels, float floorDb) noexcept
        {
            if (! (floorDb < 0.0f))
                return 1.0f;

            // Example: with the floor at -80 dB, a bin at -20 dB gives (-20 + 80) / 80 = 0.75.
            return (decibels - floorDb) / -floorDb;
        }

        /** The code of a bin's magnitude in Enhanced; 0 for a bin that is not drawn. */
        Code enhancedCode (float magnitude, float floorDb) noexcept
        {
            const auto decibels = toDecibels (magnitude);

            // Written as a negated test, so a NaN level is also left undrawn.
            if (! (decibels > silenceDb))
                return 0;

            // Levels above 0 dB are capped at 1; levels below the floor are negative, and
            // codeOfLevel turns them into 0.
            return ColumnRenderer::codeOfLevel (std::min (levelAboveFloor (decibels, floorDb), 1.0f));
        }

        /** The code of a row's interpolated magnitude in Classic, silence at 0 or below. */
        Code classicCode (float energy, float floorDb) noexcept
        {
            // Zero or negative energy goes straight to silence without taking a log.
            const auto decibels = energy > 0.0f ? toDecibels (energy) : silenceDb;

            if (floorDb < 0.0f)
                return ColumnRenderer::codeOfLevel (juce::jlimit (0.0f, 1.0f, levelAboveFloor (decibels, floorDb)));

            return decibels > silenceDb ? ColumnRenderer::codeOfLevel (1.0f) : Code { 0 };
        }

        bool canRender (const AnalysisFormat& format) noexcept
        {
            // These limits keep the later divisions by transformSize, hop and the rate finite, and
            // leave at least one bin above DC.
            return format.transformSize >= 2
                   && format.windowLength >= 1
                   && format.hop >= 1
                   && format.sampleRate > 0.0
                   && std::isfinite (format.sampleRate);
        }

        float maxFrequencyOf (const AnalysisFormat& format) noexcept
        {
            return (float) (format.sampleRate / 2.0);
        }

        float binFrequency (int bin, const AnalysisFormat& format) noexcept
        {
            // Example: bin 10 at 48000 Hz with a transform of 1024 lies at 468.75 Hz.
            return (float) ((double) bin * format.sampleRate / format.transformSize);
        }
    } // namespace

    ColumnRenderer::Code ColumnRenderer::codeOfLevel (float level) noexcept
    {
        // Example: level 0.5 gives 1 + round(127.5) = 129, and any level at or below 0 gives 0.
        return level > 0.0f ? (Code) (1 + juce::roundToInt (255.0f * std::min (level, 1.0f))) : Code { 0 };
    }

    int ColumnRenderer::getHistoryLength (int windowLength, int hop) noexcept
    {
        // Example: a window of 2048 with a hop of 512 gives ceil(4) + 1 = 5 columns, enough for
        // Enhanced delays from 0 to 4.
        return (int) std::ceil ((float) windowLength * (1.0f / (float) hop)) + 1;
    }

    bool ColumnRenderer::Geometry::operator== (const Geometry& other) const noexcept
    {
        // Covers everything the row and bin tables depend on; the floor is tracked separately
        // through floorBits.
        return transformSize == other.transformSize
               && frequencyScale == other.frequencyScale
               && height == other.height
               && sampleRate == other.sampleRate;
    }

    void ColumnRenderer::render (const FFTProcessor::Frame& frame,
                                 const AnalysisFormat& format,
                                 int frequencyScale,
                                 float floorDb,
                                 Code* column,
                                 int height)
    {
        if (! canRender (format))
        {
            // An unusable format gives an all-silent column and leaves the tables and history
            // unchanged.
            std::fill (column, column + height, Code { 0 });
            return;
        }

        // The order matters: the tables and the history size must match this frame before the ring
        // turns and the bins are written.
        prepareTables (format, frequencyScale, floorDb, height);
        prepareHistory (getHistoryLength (format.windowLength, format.hop), height);
        advanceHistory();

        if (format.enhanced)
        {
            renderEnhanced (frame, format, height);
            const auto* newest = getHistoryColumn (0);
            std::copy (newest, newest + height, column);
        }
        else
        {
            // Classic fills every row of the emitted column, so it needs no history column.
            renderClassic (frame, column, height);
        }
    }

    void ColumnRenderer::prepareTables (const AnalysisFormat& format, int frequencyScale, float floorDb, int height)
    {
        std::uint32_t newFloorBits;
        // The floor is compared by its bit pattern, so a NaN floor still equals itself and does
        // not force a rebuild at every frame.
        std::memcpy (&newFloorBits, &floorDb, sizeof (newFloorBits));

        if (! levelTablesBuilt || newFloorBits != floorBits)
        {
            // Both code tables and the silence code depend only on the floor, so they are rebuilt
            // only when it changes.
            enhancedCodes.build (numCodes - 1, [floorDb] (float magnitude)
                                 { return (int) enhancedCode (magnitude, floorDb); });
            classicCodes.build (numCodes - 1, [floorDb] (float energy)
                                { return (int) classicCode (energy, floorDb); });
            classicSilence = classicCode (0.0f, floorDb);
            floorBits = newFloorBits;
            levelTablesBuilt = true;
        }

        const Geometry newGeometry { format.transformSize, frequencyScale, height, format.sampleRate };

        // Unchanged geometry keeps the row and bin tables as they are.
        if (newGeometry == geometry)
            return;

        geometry = newGeometry;
        const auto maxFrequency = maxFrequencyOf (format);

        // Enhanced: the row of a frequency, counted from the bottom so that it grows with it.
        const auto lastRow = (float) std::max (height - 1, 0);
        rowsFromBottom.build (std::max (height - 1, 0), [=] (float frequency)
                              {
                                  const auto proportion = frequencyToProportion (frequencyScale, frequency, maxFrequency);
                                  // Example: with a height of 100 and a proportion of 0.25, this
                                  // gives 99 - round(99 * 0.75) = 25 rows from the bottom, which
                                  // render later turns into row 74 from the top.
                                  return std::max (height - 1, 0) - juce::roundToInt (lastRow * (1.0f - proportion)); });

        // One entry for each bin from DC to Nyquist: a transform of 1024 gives 513.
        binFrequencies.resize ((size_t) format.transformSize / 2 + 1);

        for (size_t i = 0; i < binFrequencies.size(); ++i)
            binFrequencies[i] = binFrequency ((int) i, format);

        // Classic: each row's two neighbouring bins and the raised-cosine weight between them.
        const auto binWidth = (float) (format.sampleRate / format.transformSize);
        const auto perBin = 1.0f / binWidth;
        const auto nyquistBin = format.transformSize / 2;

        // A picture one row high has no span between its top and bottom rows: its row is the top.
        const auto rowSpan = (float) std::max (height - 1, 1);
        classicRows.resize ((size_t) std::max (height, 0));

        for (int row = 0; row < height; ++row)
        {
            // Row 0 maps to proportion 1, the top of the range, and the last row maps to
            // proportion 0.
            const auto frequency = proportionToFrequency (frequencyScale, 1.0f - (float) row / rowSpan, maxFrequency);
            const auto bins = frequency * perBin;
            // Positions past Nyquist use the Nyquist bin, where above equals below; a NaN or
            // non-positive position falls to bin 0.
            const auto position = bins > 0.0f ? std::min (bins, (float) nyquistBin) : 0.0f;
            const auto below = std::min ((int) position, nyquistBin);
            const auto above = std::min (below + 1, nyquistBin);
            const auto fraction = position - (float) below;

            // Raised-cosine interpolation.
            const auto weight = (1.0f - std::cos (juce::MathConstants<float>::pi * fraction)) * 0.5f;
            classicRows[(size_t) row] = { below, above, weight };
        }
    }

    void ColumnRenderer::renderEnhanced (const FFTProcessor::Frame& frame, const AnalysisFormat& format, int height)
    {
        const auto binWidth = (float) (format.sampleRate / format.transformSize);
        const auto maxFrequency = maxFrequencyOf (format);
        // Integer halving, so a window of 2047 gives a half window of 1023.
        const auto halfWindow = (float) (format.windowLength / 2);
        const auto perHop = 1.0f / (float) format.hop;
        const auto lastRow = std::max (height - 1, 0);
        const auto numBins = (int) frame.size();
        const auto numKnownBins = (int) binFrequencies.size();

        // The loop starts at bin 1, so DC is never drawn.
        for (int i = 1; i < numBins; ++i)
        {
            const auto& bin = frame[(size_t) i];

            if (! (bin.magnitude > 0.0f))
                continue;

            const auto code = enhancedCodes (bin.magnitude);

            if (code == 0)
                continue;

            // Written so that a NaN offset fails each test and is skipped.
            const auto time = bin.timeOffset;

            if (! (-halfWindow <= time && time <= halfWindow))
                continue;

            // Example: with a window of 2048 and a hop of 512, a time of -1024 gives delay 0, 0
            // gives 2, and 1024 gives 4.
            const auto delay = juce::roundToInt ((halfWindow + time) * perHop);

            if (delay < 0 || delay >= historyColumns)
                continue;

            const auto offset = bin.frequencyOffset;

            // Offsets of a whole bin width or more, and NaN offsets, are dropped.
            if (! (-binWidth < offset && offset < binWidth))
                continue;

            // A frame made before a change of FFT size may hold more bins than the tables.
            const auto frequency = (i < numKnownBins ? binFrequencies[(size_t) i] : binFrequency (i, format)) + offset;

            if (! (0.0f < frequency && frequency < maxFrequency))
                continue;

            // rowsFromBottom counts upward from the bottom, so it is flipped into a row counted
            // from the top.
            const auto row = lastRow - rowsFromBottom (frequency);

            if (! juce::isPositiveAndBelow (row, height))
                continue;

            auto& target = getHistoryColumn (delay)[row];
            // Where several bins land on the same cell, the highest code is kept.
            target = std::max (target, (Code) code);
        }
    }

    void ColumnRenderer::renderClassic (const FFTProcessor::Frame& frame, Code* column, int height) const
    {
        const auto numBins = (int) frame.size();

        auto magnitudeOf = [&] (int bin)
        { return bin < numBins ? frame[(size_t) bin].magnitude : 0.0f; };

        for (int row = 0; row < height; ++row)
        {
            const auto& cell = classicRows[(size_t) row];
            auto energy = cell.weight * magnitudeOf (cell.above);

            // Bin 0 (DC) never contributes.
            if (cell.below != 0)
                energy += (1.0f - cell.weight) * magnitudeOf (cell.below);

            // Zero energy takes the precomputed silence code instead of a table lookup.
            column[row] = energy > 0.0f ? (Code) classicCodes (energy) : classicSilence;
        }
    }

    void ColumnRenderer::prepareHistory (int numColumns, int height)
    {
        // A resize copies the pending columns into spareHistory and swaps the two buffers, so the
        // old storage is kept as the next spare.
        if (numColumns == historyColumns && height == historyHeight)
            return;

        // Keeps what is pending: the first columns in time order, the top codes of each.
        spareHistory.assign ((size_t) numColumns * (size_t) height, Code { 0 });

        const auto keptColumns = std::min (numColumns, historyColumns);
        const auto keptCodes = (size_t) std::min (height, historyHeight);

        for (int i = 0; i < keptColumns; ++i)
        {
            const auto* source = getHistoryColumn (i);
            std::copy (source, source + keptCodes, spareHistory.data() + (size_t) i * (size_t) height);
        }

        std::swap (history, spareHistory);
        historyColumns = numColumns;
        historyHeight = height;
        // The kept columns were copied in logical order, so the ring restarts at physical column
        // 0.
        historyStart = 0;
    }

    void ColumnRenderer::advanceHistory() noexcept
    {
        // The column that was first becomes the last, empty.
        auto* oldest = getHistoryColumn (0);
        std::fill (oldest, oldest + historyHeight, Code { 0 });
        // historyColumns is at least 2 for any format render accepts, so the modulo always has a
        // valid divisor.
        historyStart = (historyStart + 1) % historyColumns;
    }

    ColumnRenderer::Code* ColumnRenderer::getHistoryColumn (int index) noexcept
    {
        // index is below historyColumns: one lap at most, without a division.
        auto physical = historyStart + index;

        // Example: with 5 columns, a start of 3 and an index of 4, the physical column is 7 - 5 =
        // 2.
        if (physical >= historyColumns)
            physical -= historyColumns;

        return history.data() + (size_t) physical * (size_t) historyHeight;
    }
} // namespace cv::ravo
