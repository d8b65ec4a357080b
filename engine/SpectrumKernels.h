#pragma once

#include "engine/FFTProcessor.h"

namespace cv::ravo::SpectrumKernels
{
    /** The loops that run over every sample and every bin of every analysis frame.

        Each has a plain version and one in AVX2 vectors of eight, used when the processor has
        AVX2 and FMA. Both do the same operations in the same order, each rounded once (the file
        is built without contracting a multiply and an add into one), so they give the same
        bits.
    */

    /** Turns the halfSize-point complex transform of 2 halfSize real samples, taken in pairs as
        real and imaginary parts, into their real transform, in place: spectrum holds halfSize + 1
        interleaved complex values, of which the last receives the Nyquist bin. twiddles holds
        exp (-2 pi i k / (2 halfSize)) for k in [0, halfSize / 2], interleaved.

        Bins k and halfSize - k come from the same two values: with a = z[k], b = conj
        z[halfSize - k], e = (a + b) / 2, t = w^k (a - b) / 2i, they are e + t and conj (e - t).
    */
    void finishRealTransform (float* spectrum, const float* twiddles, int halfSize) noexcept;

    /** plain = samples * h, and with dh and th given also the pair, as interleaved real and
        imaginary parts: samples * dh + i samples * th; over length values.
    */
    void applyWindows (const float* samples,
                       const float* h,
                       const float* dh,
                       const float* th,
                       float* plain,
                       float* pair,
                       int length) noexcept;

    /** Bins [first, end) of a spectrum given as interleaved real and imaginary parts:
        magnitude = |x| * scale where that is above threshold, else 0; both offsets 0.
    */
    void makeClassicBins (const float* x, FFTProcessor::Bin* bins, int first, int end, float scale, float threshold) noexcept;

    /** Like makeClassicBins, and each bin above the threshold also gets its reassignment offsets
        from the derivative spectrum d and the time-ramped spectrum t:
        timeOffset = (t.re x.re + t.im x.im) / |x|^2, frequencyOffset = (d.im x.re - d.re x.im)
        / |x|^2 * hertzPerRadian, each numerator a fused multiply-add. A bin at or below the
        threshold, or with too little energy to divide by, gets offsets of 0.

        d and t come as z, the numPoints-point transform of the pair d + i t / timeScale (see
        applyWindows): with z' = z[(numPoints - k) % numPoints], d = (z + conj z') / 2 and
        t = (z - conj z') / 2i * timeScale, in that order of operations.
    */
    void makeEnhancedBins (const float* x,
                           const float* z,
                           int numPoints,
                           FFTProcessor::Bin* bins,
                           int first,
                           int end,
                           float scale,
                           float threshold,
                           float hertzPerRadian,
                           float timeScale) noexcept;

    /** The same loops, always in their plain version: what the vector version must match. */
    namespace Plain
    {
        void finishRealTransform (float* spectrum, const float* twiddles, int halfSize) noexcept;

        void applyWindows (const float* samples,
                           const float* h,
                           const float* dh,
                           const float* th,
                           float* plain,
                           float* pair,
                           int length) noexcept;

        void makeClassicBins (const float* x, FFTProcessor::Bin* bins, int first, int end, float scale, float threshold) noexcept;

        void makeEnhancedBins (const float* x,
                               const float* z,
                               int numPoints,
                               FFTProcessor::Bin* bins,
                               int first,
                               int end,
                               float scale,
                               float threshold,
                               float hertzPerRadian,
                               float timeScale) noexcept;
    } // namespace Plain
} // namespace cv::ravo::SpectrumKernels
