/*
 * Tests the spectrum kernels three ways. The classic and enhanced bin builders are checked against
 * their formulas worked in double precision. Window application is checked for writing the plain
 * product and, on request, interleaved pairs. The dispatched kernels are checked for giving the
 * same bits as the Plain ones. A seeded helper supplies repeatable, interleaved complex spectra
 * whose magnitudes span many decades, so both loud and tiny bins are exercised.
 */
#include "engine/SpectrumKernels.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using cv::ravo::FFTProcessor;
namespace Kernels = cv::ravo::SpectrumKernels;

namespace
{
    // Returns 2 * numBins floats, real and imaginary parts interleaved. Each value is uniform in
    // [-0.5, 0.5) times 10^e, with e uniform in [-6, 2), so magnitudes cover eight decades. The
    // same seed always gives the same values.
    std::vector<float> randomSpectrum (int numBins, int seed)
    {
        juce::Random random (seed);
        std::vector<float> values (2 * (size_t) numBins);

        for (auto& v : values)
            v = (random.nextFloat() - 0.5f) * std::pow (10.0f, random.nextFloat() * 8.0f - 6.0f);

        return values;
    }
} // namespace

// Every run of bins, whatever its start and length, against the formulas worked in double
// precision: the vector loops handle eight bins at a time and the rest one by one.
TEST (SpectrumKernels, BinsMatchTheirFormulasForEveryRunOfBins)
{
    // 61 bins is the half spectrum of a 120-point transform. z holds all 120 complex points, so
    // every bin's mirror index is present.
    constexpr int numBins = 61, numPoints = 2 * (numBins - 1);
    auto x = randomSpectrum (numBins, 1);
    const auto z = randomSpectrum (numPoints, 2);
    const auto timeScale = 1024.0f;

    // Silence, a denormal energy and a bin on the threshold.
    x[10] = x[11] = 0.0f;
    // Bin 6's energy in double is 1e-60, far below the smallest normal float, so its offsets are
    // expected to be zero even though it is loud enough to pass the threshold.
    x[12] = 1.0e-30f;
    x[13] = 0.0f;
    const auto scale = 0.25f, hertzPerRadian = -7639.437f;
    // The threshold is the float magnitude of bin 7, which equals that bin's own magnitude. The
    // double magnitude recomputed below may round either side of it, so bin 7 is excluded by index
    // rather than by comparison.
    const auto threshold = std::sqrt (x[14] * x[14] + x[15] * x[15]) * scale;

    for (const auto enhanced : { false, true })
    {
        // The whole range, both ends trimmed, a run over the special bins, a single bin, and an
        // empty run where nothing may be written.
        for (const auto& [first, end] : { std::pair { 0, numBins }, { 1, 60 }, { 3, 12 }, { 5, 6 }, { 7, 7 } })
        {
            // The -1 fill marks bins the kernel must leave untouched, which is checked below.
            std::vector<FFTProcessor::Bin> bins ((size_t) numBins, { -1.0f, -1.0f, -1.0f });

            if (enhanced)
                Kernels::makeEnhancedBins (x.data(), z.data(), numPoints, bins.data(), first, end, scale, threshold, hertzPerRadian, timeScale);
            else
                Kernels::makeClassicBins (x.data(), bins.data(), first, end, scale, threshold);

            for (int k = 0; k < numBins; ++k)
            {
                const auto& bin = bins[(size_t) k];
                SCOPED_TRACE (testing::Message() << "enhanced " << enhanced << ", bins " << first << ".." << end << ", bin " << k);

                if (k < first || k >= end)
                {
                    EXPECT_EQ (bin.magnitude, -1.0f);
                    continue;
                }

                const double re = x[2 * (size_t) k], im = x[2 * (size_t) k + 1];
                const auto energy = re * re + im * im;
                const auto magnitude = std::sqrt (energy) * scale;
                // Bin 7 lies exactly on the threshold, which only a louder bin passes.
                const auto above = k != 7 && magnitude > threshold;

                // A bin below the threshold must come out as zero. The tolerance is relative to
                // the expected magnitude.
                EXPECT_NEAR (bin.magnitude, above ? magnitude : 0.0, magnitude * 1.0e-6);

                // Offsets stay zero for classic bins, for bins at or below the threshold, and
                // where the energy would divide as a denormal.
                if (! enhanced || ! above || energy < std::numeric_limits<float>::min())
                {
                    EXPECT_EQ (bin.timeOffset, 0.0f);
                    EXPECT_EQ (bin.frequencyOffset, 0.0f);
                    continue;
                }

                // The pair's two spectra, taken apart: d = (z + conj z') / 2, t = (z - conj z') / 2i.
                const auto mirror = (size_t) ((numPoints - k) % numPoints);
                // The mirror of bin k is (120 - k) % 120, so bin 0 pairs with itself and bin 5
                // pairs with point 115.
                const double zr = z[2 * (size_t) k], zi = z[2 * (size_t) k + 1], wr = z[2 * mirror], wi = z[2 * mirror + 1];
                const double dr = (zr + wr) / 2, di = (zi - wi) / 2;
                const double tr = (zi + wi) / 2 * timeScale, ti = (wr - zr) / 2 * timeScale;

                // Time is Re(t * conj x) / |x|^2 and frequency is Im(d * conj x) / |x|^2, scaled
                // to hertz.
                const auto time = (tr * re + ti * im) / energy;
                const auto frequency = (di * re - dr * im) / energy * hertzPerRadian;
                // The absolute floors let offsets near zero pass despite float rounding.
                EXPECT_NEAR (bin.timeOffset, time, std::abs (time) * 1.0e-5 + 1.0e-6);
                EXPECT_NEAR (bin.frequencyOffset, frequency, std::abs (frequency) * 1.0e-5 + 1.0e-3);
            }
        }
    }
}

TEST (SpectrumKernels, WindowsMultiplyEverySample)
{
    // The lengths cover fewer than eight samples, exactly eight, a remainder, and a long run.
    for (const auto length : { 1, 8, 13, 255 })
    {
        std::vector<float> samples ((size_t) length), h ((size_t) length), dh ((size_t) length), th ((size_t) length);

        for (int n = 0; n < length; ++n)
        {
            samples[(size_t) n] = (float) n - 3.5f;
            h[(size_t) n] = 0.5f;
            dh[(size_t) n] = (float) n;
            th[(size_t) n] = -2.0f;
        }

        // pair has one extra element preset to 9, which catches a write past its 2 * length
        // entries.
        std::vector<float> plain ((size_t) length), pair (2 * (size_t) length + 1, 9.0f);
        Kernels::applyWindows (samples.data(), h.data(), nullptr, nullptr, plain.data(), pair.data(), length);

        for (int n = 0; n < length; ++n)
        {
            EXPECT_EQ (plain[(size_t) n], ((float) n - 3.5f) * 0.5f);
            EXPECT_EQ (pair[(size_t) n], 9.0f); // not asked for
        }

        Kernels::applyWindows (samples.data(), h.data(), dh.data(), th.data(), plain.data(), pair.data(), length);

        for (int n = 0; n < length; ++n)
        {
            EXPECT_EQ (pair[2 * (size_t) n], ((float) n - 3.5f) * (float) n);
            EXPECT_EQ (pair[2 * (size_t) n + 1], ((float) n - 3.5f) * -2.0f);
        }

        EXPECT_EQ (pair.back(), 9.0f); // nothing past the last pair
    }
}

// On a processor with AVX2 the loops run in vectors of eight: they must give the plain loops'
// bits, for every start and length, loud, quiet, silent and denormal bins alike.
TEST (SpectrumKernels, VectorLoopsGiveThePlainLoopsBits)
{
    constexpr int numBins = 300, numPoints = 2 * (numBins - 1);
    auto x = randomSpectrum (numBins, 4);
    const auto z = randomSpectrum (numPoints, 5);

    // Every seventh bin is silent. Every eleventh bin from bin 3 gets subnormal parts.
    for (int k = 0; k < numBins; k += 7)
        x[2 * (size_t) k] = x[2 * (size_t) k + 1] = 0.0f;

    for (int k = 3; k < numBins; k += 11)
    {
        x[2 * (size_t) k] = 1.0e-39f;
        x[2 * (size_t) k + 1] = -2.0e-40f;
    }

    // Compares bytes, so even a zero of the other sign or a differing rounding fails.
    const auto bitsEqual = [] (const auto& a, const auto& b)
    { return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (a[0])) == 0; };

    // A threshold of 0 lets every non-silent bin through.
    for (const auto threshold : { 0.0f, 1.0e-4f, 1.0e-2f })
    {
        for (const auto& [first, end] : { std::pair { 0, numBins }, { 1, 299 }, { 5, 150 }, { 17, 22 } })
        {
            SCOPED_TRACE (testing::Message() << "threshold " << threshold << ", bins " << first << ".." << end);
            std::vector<FFTProcessor::Bin> fast ((size_t) numBins), plain ((size_t) numBins);

            Kernels::makeClassicBins (x.data(), fast.data(), first, end, 0.125f, threshold);
            Kernels::Plain::makeClassicBins (x.data(), plain.data(), first, end, 0.125f, threshold);
            EXPECT_TRUE (bitsEqual (fast, plain));

            Kernels::makeEnhancedBins (x.data(), z.data(), numPoints, fast.data(), first, end, 0.125f, threshold, -7639.437f, 256.0f);
            Kernels::Plain::makeEnhancedBins (x.data(), z.data(), numPoints, plain.data(), first, end, 0.125f, threshold, -7639.437f, 256.0f);
            EXPECT_TRUE (bitsEqual (fast, plain));
        }
    }

    // Half-size transforms of every size from 1 on, with and without whole vectors of bins.
    for (int halfSize = 1; halfSize <= 4096; halfSize *= 2)
    {
        // Both kernels work in place on halfSize + 1 complex values. The sizes run 1, 2, 4 … 4096.
        auto fast = randomSpectrum (halfSize + 1, halfSize), plain = fast;
        const auto twiddles = randomSpectrum (halfSize / 2 + 1, 11);

        Kernels::finishRealTransform (fast.data(), twiddles.data(), halfSize);
        Kernels::Plain::finishRealTransform (plain.data(), twiddles.data(), halfSize);
        EXPECT_TRUE (bitsEqual (fast, plain)) << "half size " << halfSize;
    }

    for (const auto length : { 7, 8, 255, 1023 })
    {
        const auto samples = randomSpectrum (length, 7), h = randomSpectrum (length, 8);
        const auto dh = randomSpectrum (length, 9), th = randomSpectrum (length, 10);
        // The plain output takes the first n floats and the interleaved pair takes the next 2n.
        std::vector<float> fast (3 * (size_t) length), plain (3 * (size_t) length);
        const auto n = (size_t) length;

        Kernels::applyWindows (samples.data(), h.data(), dh.data(), th.data(), fast.data(), fast.data() + n, length);
        Kernels::Plain::applyWindows (samples.data(), h.data(), dh.data(), th.data(), plain.data(), plain.data() + n, length);
        EXPECT_TRUE (bitsEqual (fast, plain)) << "length " << length;
    }
}
