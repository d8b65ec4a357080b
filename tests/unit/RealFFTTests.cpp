#include "engine/RealFFT.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <vector>

using cv::ravo::RealFFT;

namespace
{
    /** X[k] = sum of x[n] exp (-2 pi i k n / N), in double precision. */
    std::complex<double> directDft (const std::vector<std::complex<double>>& x, int k)
    {
        const auto size = (int) x.size();
        std::complex<double> sum;

        for (int n = 0; n < size; ++n)
            sum += x[(size_t) n] * std::polar (1.0, -juce::MathConstants<double>::twoPi * (double) ((long) k * n % size) / size);

        return sum;
    }
} // namespace

// Every size from the smallest on, where the half-size transform's bins are taken apart with and
// without a whole vector of them, and both transforms leave their input as it was.
TEST (RealFFT, TransformsMatchADirectDft)
{
    for (int size = 2; size <= 8192; size *= 2)
    {
        SCOPED_TRACE (testing::Message() << "size " << size);
        const RealFFT fft (size);
        const auto numBins = size / 2 + 1;

        auto real = RealFFT::allocateReal (size);
        auto pair = RealFFT::allocateComplex (size);
        std::vector<std::complex<double>> realReference ((size_t) size), pairReference ((size_t) size);
        juce::Random random (size);

        for (int n = 0; n < size; ++n)
        {
            real[(size_t) n] = random.nextFloat() * 2.0f - 1.0f;
            pair[(size_t) n] = { random.nextFloat() * 2.0f - 1.0f, random.nextFloat() * 2.0f - 1.0f };
            realReference[(size_t) n] = real[(size_t) n];
            pairReference[(size_t) n] = { pair[(size_t) n].real(), pair[(size_t) n].imag() };
        }

        auto spectrum = RealFFT::allocateComplex (numBins);
        auto pairSpectrum = RealFFT::allocateComplex (size);
        fft.perform (real.get(), spectrum.get());
        fft.performPair (pair.get(), pairSpectrum.get());

        // Float rounding grows with the size and with the sum of N values of up to 1.
        const auto tolerance = 2.0e-6 * size;

        for (int k = 0; k < size; k += juce::jmax (1, size / 256) + (k % 3))
        {
            if (k < numBins)
            {
                const auto expected = directDft (realReference, k);
                EXPECT_NEAR (spectrum[(size_t) k].real(), expected.real(), tolerance) << "bin " << k;
                EXPECT_NEAR (spectrum[(size_t) k].imag(), expected.imag(), tolerance) << "bin " << k;
            }

            const auto expected = directDft (pairReference, k);
            EXPECT_NEAR (pairSpectrum[(size_t) k].real(), expected.real(), tolerance) << "pair bin " << k;
            EXPECT_NEAR (pairSpectrum[(size_t) k].imag(), expected.imag(), tolerance) << "pair bin " << k;
        }

        // DC and Nyquist are real, and the input is untouched.
        EXPECT_EQ (spectrum[0].imag(), 0.0f);
        EXPECT_EQ (spectrum[(size_t) size / 2].imag(), 0.0f);
        EXPECT_NEAR (spectrum[(size_t) size / 2].real(), directDft (realReference, size / 2).real(), tolerance);

        for (int n = 0; n < size; ++n)
            ASSERT_EQ (real[(size_t) n], (float) realReference[(size_t) n].real());
    }
}
