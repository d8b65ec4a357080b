/*
 * Runs the per-frame loops of spectrum analysis: windowing the samples, turning a half-size
 * complex FFT into the real transform, and turning a spectrum into magnitude bins, optionally with
 * reassignment offsets. Each public function picks its AVX2 and FMA version at run time when
 * hasAvx2 reports both, and otherwise runs the plain loop; the namespace Plain always runs the
 * plain loop. The vector versions handle eight values per step and pass any remainder to the plain
 * loop, starting at the index they reached, so both paths share the handling of the tail. The
 * vector code mirrors the plain code's order of operations lane by lane.
 */
#include "engine/SpectrumKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
    #include <immintrin.h>
    // This only says the AVX2 code can be compiled here; hasAvx2 still checks at run time whether
    // the processor can run it.
    #define RAVO_HAS_AVX2_KERNELS 1
#else
    // On other targets the AVX2 functions are not compiled, and every dispatcher falls straight
    // through to the plain loop.
    #define RAVO_HAS_AVX2_KERNELS 0
#endif

namespace cv::ravo::SpectrumKernels
{
    namespace
    {
        using Bin = FFTProcessor::Bin;

        // Below this the energy's reciprocal overflows: such a bin stays at its centre.
        constexpr auto smallestEnergy = std::numeric_limits<float>::min();

        /** Bins 0 and halfSize, both real, from z[0] = even + i odd: the sums of the even and of
            the odd samples.
        */
        void finishEdgeBins (float* s, int halfSize, float even, float odd) noexcept
        {
            // Example: samples 1, 2, 3, 4 give z[0] = (1 + 3) + i (2 + 4) = 4 + 6i, so bin 0 is 10
            // and the Nyquist bin is 4 - 6 = -2, which is 1 - 2 + 3 - 4.
            s[0] = even + odd;
            s[1] = 0.0f;
            s[2 * halfSize] = even - odd;
            s[2 * halfSize + 1] = 0.0f;
        }

        /** Bins k and halfSize - k, in place, for every k from first to halfSize / 2. */
        void finishRealTransformPlain (float* s, const float* w, int halfSize, int first) noexcept
        {
            // Each pair (k, halfSize - k) is visited once; for halfSize 8 and first 1, k runs 1 to
            // 4, and k = 4 is the middle bin.
            for (int k = first; 2 * k <= halfSize; ++k)
            {
                const auto m = halfSize - k;
                // All four inputs are read before anything is written, because writing s[2k] first
                // would change the input of bin m, and the reverse is also true.
                const auto ar = s[2 * k], ai = s[2 * k + 1], cr = s[2 * m], ci = s[2 * m + 1];
                const auto er = (ar + cr) * 0.5f, ei = (ai - ci) * 0.5f;
                const auto dr = (ar - cr) * 0.5f, di = (ai + ci) * 0.5f;
                const auto wr = w[2 * k], wi = w[2 * k + 1];
                // With d = (a - conj c) / 2, -i d is (di, -dr), and t is w^k times it as a complex
                // product: tr = wr di + wi dr, ti = wi di - wr dr.
                const auto tr = wr * di - wi * -dr;
                const auto ti = wr * -dr + wi * di;

                s[2 * k] = er + tr;
                s[2 * k + 1] = ei + ti;

                // The middle bin is its own mirror.
                if (m != k)
                {
                    // Bin m is conj (e - t), so its imaginary part is negated.
                    s[2 * m] = er - tr;
                    s[2 * m + 1] = -(ei - ti);
                }
            }
        }

        // The pair is written only when dh is given, and then th is read together with it.
        void applyWindowsPlain (const float* samples, const float* h, const float* dh, const float* th, float* plain, float* pair, int length) noexcept
        {
            for (int n = 0; n < length; ++n)
                plain[n] = samples[n] * h[n];

            if (dh == nullptr)
                return;

            for (int n = 0; n < length; ++n)
            {
                // Interleaving both windowed copies lets one complex transform carry both the dh
                // and the th spectra.
                pair[2 * n] = samples[n] * dh[n];
                pair[2 * n + 1] = samples[n] * th[n];
            }
        }

        void makeClassicBinsPlain (const float* x, Bin* bins, int first, int end, float scale, float threshold) noexcept
        {
            for (int k = first; k < end; ++k)
            {
                const auto re = x[2 * k], im = x[2 * k + 1];
                // Example: re 3, im 4 and scale 0.5 give 2.5; a threshold of 2.5 turns this into
                // 0, because the test is strictly greater.
                const auto m = std::sqrt (re * re + im * im) * scale;
                bins[k] = { m > threshold ? m : 0.0f, 0.0f, 0.0f };
            }
        }

        void makeEnhancedBinsPlain (const float* x, const float* z, int numPoints, Bin* bins, int first, int end, float scale, float threshold, float hertzPerRadian, float timeScale) noexcept
        {
            const auto halfTimeScale = 0.5f * timeScale;

            for (int k = first; k < end; ++k)
            {
                // The modulo maps k = 0 to 0 instead of numPoints, so bin 0 reads its own value;
                // with numPoints 16, k = 3 reads z[13].
                const auto mirror = (numPoints - k) % numPoints;
                const auto zr = z[2 * k], zi = z[2 * k + 1], wr = z[2 * mirror], wi = z[2 * mirror + 1];
                const float d[] = { (zr + wr) * 0.5f, (zi - wi) * 0.5f };
                const float t[] = { (zi + wi) * halfTimeScale, (wr - zr) * halfTimeScale };

                const auto re = x[2 * k], im = x[2 * k + 1];
                const auto energy = re * re + im * im;
                const auto m = std::sqrt (energy) * scale;
                const auto magnitude = m > threshold ? m : 0.0f;
                // A weight of 0 makes both offsets exactly 0 instead of infinite or NaN when the
                // energy is tiny or the magnitude was cut to 0.
                const auto weight = (magnitude > 0.0f && energy >= smallestEnergy) ? 1.0f / energy : 0.0f;

                // The time offset divides (t.re re + t.im im) by the energy, and the frequency
                // offset divides (d.im re - d.re im) by the energy and then multiplies by
                // hertzPerRadian.
                bins[k] = { magnitude,
                            std::fma (t[0], re, t[1] * im) * weight,
                            std::fma (d[1], re, -(d[0] * im)) * weight * hertzPerRadian };
            }
        }

#if RAVO_HAS_AVX2_KERNELS
    // The target attribute lets only these functions use AVX2 and FMA instructions; they run only
    // after hasAvx2 has returned true.
    #define RAVO_AVX2 __attribute__ ((target ("avx2,fma")))

        RAVO_AVX2 void applyWindowsAvx2 (const float* samples, const float* h, const float* dh, const float* th, float* plain, float* pair, int length) noexcept
        {
            // The length rounded down to a multiple of 8: 1027 gives 1024, and the last 3 samples
            // go to the plain loop at the end.
            const auto whole = length & ~7;

            if (dh == nullptr)
            {
                for (int n = 0; n < whole; n += 8)
                    _mm256_storeu_ps (plain + n, _mm256_mul_ps (_mm256_loadu_ps (samples + n), _mm256_loadu_ps (h + n)));
            }
            else
            {
                for (int n = 0; n < whole; n += 8)
                {
                    const auto s = _mm256_loadu_ps (samples + n);
                    _mm256_storeu_ps (plain + n, _mm256_mul_ps (s, _mm256_loadu_ps (h + n)));
                    const auto a = _mm256_mul_ps (s, _mm256_loadu_ps (dh + n));
                    const auto b = _mm256_mul_ps (s, _mm256_loadu_ps (th + n));
                    // a0 b0 a1 b1 | a4 b4 a5 b5 and a2 b2 a3 b3 | a6 b6 a7 b7, put in order.
                    const auto low = _mm256_unpacklo_ps (a, b), high = _mm256_unpackhi_ps (a, b);
                    // Each step writes 16 floats, the eight interleaved (dh, th) products for
                    // samples n to n + 7.
                    _mm256_storeu_ps (pair + 2 * n, _mm256_permute2f128_ps (low, high, 0x20));
                    _mm256_storeu_ps (pair + 2 * n + 8, _mm256_permute2f128_ps (low, high, 0x31));
                }
            }

            // The remainder is handed on at the same sample; pair advances by 2 whole because it
            // holds two floats per sample.
            applyWindowsPlain (samples + whole, h + whole, dh == nullptr ? nullptr : dh + whole, th + whole, plain + whole, pair + 2 * whole, length - whole);
        }

        RAVO_AVX2 void finishRealTransformAvx2 (float* s, const float* w, int halfSize) noexcept
        {
            // z[0] is kept before the vector loop overwrites s[0] and s[1], because finishEdgeBins
            // needs its original value.
            const auto even = s[0], odd = s[1];

            // Bin 0's mirror is z[halfSize], which is z[0] again: there, the first four bins
            // run with the rest, and the edge bins get their own values at the end.
            s[2 * halfSize] = even;
            s[2 * halfSize + 1] = odd;

            const auto halves = _mm256_set1_ps (0.5f);
            // An XOR with these lanes flips the sign of only the imaginary parts.
            const auto imaginarySigns = _mm256_setr_ps (0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f);
            // Reverses the order of four complex values while keeping each real part before its
            // imaginary part.
            const auto reversed = _mm256_setr_epi32 (6, 7, 4, 5, 2, 3, 0, 1);
            auto k = 0;

            // Four bins from k on and their four mirrors, which end at halfSize - k: reversed,
            // the mirrors' lanes keep in step with the bins'.
            for (; 2 * (k + 4) <= halfSize; k += 4)
            {
                // The lowest of the four mirrors: with halfSize 16 and k = 0 these are the values
                // 13 to 16, which the reversal turns into 16, 15, 14, 13 to match bins 0 to 3.
                auto* mirrors = s + 2 * (halfSize - k - 3);
                const auto a = _mm256_loadu_ps (s + 2 * k);
                const auto c = _mm256_permutevar8x32_ps (_mm256_loadu_ps (mirrors), reversed);
                const auto sum = _mm256_add_ps (a, c), difference = _mm256_sub_ps (a, c);
                // The odd (imaginary) lanes are taken from the other vector, giving e = ((ar + cr)
                // / 2, (ai - ci) / 2) and d = ((ar - cr) / 2, (ai + ci) / 2), as in the plain
                // loop.
                const auto e = _mm256_mul_ps (_mm256_blend_ps (sum, difference, 0b10101010), halves);
                const auto d = _mm256_mul_ps (_mm256_blend_ps (difference, sum, 0b10101010), halves);

                // t = w (-i d), with -i d = (d.im, -d.re).
                const auto o = _mm256_xor_ps (_mm256_permute_ps (d, 0b10110001), imaginarySigns);
                const auto twiddle = _mm256_loadu_ps (w + 2 * k);
                // addsub subtracts in the real lanes and adds in the imaginary ones, so with o =
                // (or, oi) it gives (wr or - wi oi, wr oi + wi or), the same products in the same
                // order as tr and ti in the plain loop.
                const auto t = _mm256_addsub_ps (_mm256_mul_ps (_mm256_moveldup_ps (twiddle), o),
                                                 _mm256_mul_ps (_mm256_movehdup_ps (twiddle), _mm256_permute_ps (o, 0b10110001)));

                _mm256_storeu_ps (s + 2 * k, _mm256_add_ps (e, t));
                // Mirror bins are conj (e - t): their imaginary signs are flipped, and then they
                // are reversed back into memory order.
                _mm256_storeu_ps (mirrors, _mm256_permutevar8x32_ps (_mm256_xor_ps (_mm256_sub_ps (e, t), imaginarySigns), reversed));
            }

            // The plain loop continues at the first bin the vectors did not reach. It never starts
            // at 0: with halfSize 4 the vector loop does not run, k stays 0, and the plain loop
            // does bins 1 and 2.
            finishRealTransformPlain (s, w, halfSize, std::max (k, 1));
            // This must come last, because the vector loop wrote bin-0 values built from z[0]
            // twice over s[0] and s[2 halfSize].
            finishEdgeBins (s, halfSize, even, odd);
        }

        /** Eight interleaved complex values as their real and imaginary parts. The lanes hold
            the values in the order 0 1 4 5 2 3 6 7, which storeBins puts right.
        */
        struct Split
        {
            __m256 re, im;
        };

        // Reads 16 floats, eight complex values from interleaved on, so each caller needs eight
        // whole values there.
        RAVO_AVX2 inline Split split (const float* interleaved) noexcept
        {
            const auto a = _mm256_loadu_ps (interleaved);
            const auto b = _mm256_loadu_ps (interleaved + 8);
            return { _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)), _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1)) };
        }

        /** Writes eight bins from their fields, whose lanes hold bins 0 1 4 5 2 3 6 7. */
        RAVO_AVX2 inline void storeBins (Bin* bins, __m256 magnitude, __m256 time, __m256 frequency) noexcept
        {
            // Field f of bin b sits in lane lane(b); the 24 floats of eight bins are three vectors.
            const auto m0 = _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 0, 0, 1, 0, 0, 4, 0));
            const auto t0 = _mm256_permutevar8x32_ps (time, _mm256_setr_epi32 (0, 0, 0, 0, 1, 0, 0, 4));
            const auto f0 = _mm256_permutevar8x32_ps (frequency, _mm256_setr_epi32 (0, 0, 0, 0, 0, 1, 0, 0));
            const auto out0 = _mm256_blend_ps (_mm256_blend_ps (m0, t0, 0b10010010), f0, 0b00100100);

            const auto m1 = _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 5, 0, 0, 2, 0, 0, 3));
            const auto t1 = _mm256_permutevar8x32_ps (time, _mm256_setr_epi32 (0, 0, 5, 0, 0, 2, 0, 0));
            const auto f1 = _mm256_permutevar8x32_ps (frequency, _mm256_setr_epi32 (4, 0, 0, 5, 0, 0, 2, 0));
            const auto out1 = _mm256_blend_ps (_mm256_blend_ps (m1, t1, 0b00100100), f1, 0b01001001);

            const auto m2 = _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 0, 6, 0, 0, 7, 0, 0));
            const auto t2 = _mm256_permutevar8x32_ps (time, _mm256_setr_epi32 (3, 0, 0, 6, 0, 0, 7, 0));
            const auto f2 = _mm256_permutevar8x32_ps (frequency, _mm256_setr_epi32 (0, 3, 0, 0, 6, 0, 0, 7));
            const auto out2 = _mm256_blend_ps (_mm256_blend_ps (m2, t2, 0b01001001), f2, 0b10010010);

            // The eight bins are written as 24 consecutive floats, in the field order magnitude,
            // time, frequency that the plain loop's initialiser uses.
            auto* destination = reinterpret_cast<float*> (bins);
            _mm256_storeu_ps (destination, out0);
            _mm256_storeu_ps (destination + 8, out1);
            _mm256_storeu_ps (destination + 16, out2);
        }

        /** Writes eight bins with offsets of 0 from their magnitudes, in lanes 0 1 4 5 2 3 6 7. */
        RAVO_AVX2 inline void storeMagnitudes (Bin* bins, __m256 magnitude) noexcept
        {
            // Blending with zero leaves both offsets at 0, as in the plain classic loop.
            const auto zero = _mm256_setzero_ps();
            const auto out0 = _mm256_blend_ps (zero, _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 0, 0, 1, 0, 0, 4, 0)), 0b01001001);
            const auto out1 = _mm256_blend_ps (zero, _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 5, 0, 0, 2, 0, 0, 3)), 0b10010010);
            const auto out2 = _mm256_blend_ps (zero, _mm256_permutevar8x32_ps (magnitude, _mm256_setr_epi32 (0, 0, 6, 0, 0, 7, 0, 0)), 0b00100100);

            auto* destination = reinterpret_cast<float*> (bins);
            _mm256_storeu_ps (destination, out0);
            _mm256_storeu_ps (destination + 8, out1);
            _mm256_storeu_ps (destination + 16, out2);
        }

        RAVO_AVX2 void makeClassicBinsAvx2 (const float* x, Bin* bins, int first, int end, float scale, float threshold) noexcept
        {
            const auto scales = _mm256_set1_ps (scale);
            const auto thresholds = _mm256_set1_ps (threshold);
            auto k = first;

            for (; k + 8 <= end; k += 8)
            {
                const auto s = split (x + 2 * k);
                const auto energy = _mm256_add_ps (_mm256_mul_ps (s.re, s.re), _mm256_mul_ps (s.im, s.im));
                const auto m = _mm256_mul_ps (_mm256_sqrt_ps (energy), scales);
                // The ordered greater-than mask zeroes every lane not above the threshold, NaN
                // included, as the plain ternary does.
                const auto magnitude = _mm256_and_ps (m, _mm256_cmp_ps (m, thresholds, _CMP_GT_OQ));
                storeMagnitudes (bins + k, magnitude);
            }

            makeClassicBinsPlain (x, bins, k, end, scale, threshold);
        }

        RAVO_AVX2 void makeEnhancedBinsAvx2 (const float* x, const float* z, int numPoints, Bin* bins, int first, int end, float scale, float threshold, float hertzPerRadian, float timeScale) noexcept
        {
            const auto halves = _mm256_set1_ps (0.5f);
            const auto halfTimeScales = _mm256_set1_ps (0.5f * timeScale);
            const auto reversed = _mm256_setr_epi32 (7, 6, 5, 4, 3, 2, 1, 0);
            const auto scales = _mm256_set1_ps (scale);
            const auto thresholds = _mm256_set1_ps (threshold);
            const auto hertz = _mm256_set1_ps (hertzPerRadian);
            const auto smallest = _mm256_set1_ps (smallestEnergy);
            const auto zero = _mm256_setzero_ps();
            const auto one = _mm256_set1_ps (1.0f);
            const auto signBit = _mm256_set1_ps (-0.0f);
            auto k = first;

            // Bin 0 is its own mirror.
            if (k == 0 && k < end)
            {
                // The vector addressing would read z[numPoints] for k = 0, so bin 0 is done alone
                // with the modulo mirror.
                makeEnhancedBinsPlain (x, z, numPoints, bins, 0, 1, scale, threshold, hertzPerRadian, timeScale);
                k = 1;
            }

            // The mirrors of bins k .. k + 7 are the values from numPoints - k - 7 on, backwards:
            // reversed, their lanes keep in step with the bins'.
            for (; k + 8 <= end; k += 8)
            {
                const auto xs = split (x + 2 * k);
                const auto zs = split (z + 2 * k);
                // Example with numPoints 16 and k = 1: this loads z[8 to 15]. Reversing the lanes,
                // which are in the order 0 1 4 5 2 3 6 7, gives z 15 14 11 10 13 12 9 8, the
                // mirrors of bins 1 2 5 6 3 4 7 8 in the lanes of xs and zs.
                const auto mirrored = split (z + 2 * (numPoints - k - 7));
                const auto wr = _mm256_permutevar8x32_ps (mirrored.re, reversed);
                const auto wi = _mm256_permutevar8x32_ps (mirrored.im, reversed);
                const Split ds { _mm256_mul_ps (_mm256_add_ps (zs.re, wr), halves), _mm256_mul_ps (_mm256_sub_ps (zs.im, wi), halves) };
                const Split ts { _mm256_mul_ps (_mm256_add_ps (zs.im, wi), halfTimeScales), _mm256_mul_ps (_mm256_sub_ps (wr, zs.re), halfTimeScales) };

                const auto energy = _mm256_add_ps (_mm256_mul_ps (xs.re, xs.re), _mm256_mul_ps (xs.im, xs.im));
                const auto m = _mm256_mul_ps (_mm256_sqrt_ps (energy), scales);
                const auto magnitude = _mm256_and_ps (m, _mm256_cmp_ps (m, thresholds, _CMP_GT_OQ));
                const auto divisible = _mm256_and_ps (_mm256_cmp_ps (magnitude, zero, _CMP_GT_OQ), _mm256_cmp_ps (energy, smallest, _CMP_GE_OQ));
                // Lanes where 1 / energy is infinite or the magnitude is 0 fail the mask, so their
                // weight, and with it both offsets, becomes 0.
                const auto weight = _mm256_and_ps (_mm256_div_ps (one, energy), divisible);

                const auto time = _mm256_mul_ps (_mm256_fmadd_ps (ts.re, xs.re, _mm256_mul_ps (ts.im, xs.im)), weight);
                // The XOR negates d.re times im, so this is the plain loop's fma (d.im, re, -(d.re
                // im)).
                const auto cross = _mm256_fmadd_ps (ds.im, xs.re, _mm256_xor_ps (_mm256_mul_ps (ds.re, xs.im), signBit));
                const auto frequency = _mm256_mul_ps (_mm256_mul_ps (cross, weight), hertz);

                storeBins (bins + k, magnitude, time, frequency);
            }

            // Fewer than eight bins remain, or none; the plain loop finishes them from k on.
            makeEnhancedBinsPlain (x, z, numPoints, bins, k, end, scale, threshold, hertzPerRadian, timeScale);
        }

        bool hasAvx2() noexcept
        {
            // A function-local static, so the processor is queried once, on the first call, and
            // every later call reads the stored answer.
            static const bool result = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
            return result;
        }
#else
        constexpr bool hasAvx2() noexcept
        {
            return false;
        }
#endif
    } // namespace

    namespace Plain
    {
        void finishRealTransform (float* spectrum, const float* twiddles, int halfSize) noexcept
        {
            // spectrum[0] and spectrum[1] are passed by value before they are overwritten, and the
            // plain loop from bin 1 never touches bins 0 or halfSize, so doing the edge bins first
            // is safe.
            finishEdgeBins (spectrum, halfSize, spectrum[0], spectrum[1]);
            finishRealTransformPlain (spectrum, twiddles, halfSize, 1);
        }

        void applyWindows (const float* samples, const float* h, const float* dh, const float* th, float* plain, float* pair, int length) noexcept
        {
            applyWindowsPlain (samples, h, dh, th, plain, pair, length);
        }

        void makeClassicBins (const float* x, Bin* bins, int first, int end, float scale, float threshold) noexcept
        {
            makeClassicBinsPlain (x, bins, first, end, scale, threshold);
        }

        void makeEnhancedBins (const float* x, const float* z, int numPoints, Bin* bins, int first, int end, float scale, float threshold, float hertzPerRadian, float timeScale) noexcept
        {
            makeEnhancedBinsPlain (x, z, numPoints, bins, first, end, scale, threshold, hertzPerRadian, timeScale);
        }
    } // namespace Plain

    void finishRealTransform (float* spectrum, const float* twiddles, int halfSize) noexcept
    {
#if RAVO_HAS_AVX2_KERNELS
        // Each dispatcher returns right after the vector version so that the plain loop runs only
        // without AVX2 and FMA.
        if (hasAvx2())
            return finishRealTransformAvx2 (spectrum, twiddles, halfSize);
#endif
        Plain::finishRealTransform (spectrum, twiddles, halfSize);
    }

    void applyWindows (const float* samples, const float* h, const float* dh, const float* th, float* plain, float* pair, int length) noexcept
    {
#if RAVO_HAS_AVX2_KERNELS
        if (hasAvx2())
            return applyWindowsAvx2 (samples, h, dh, th, plain, pair, length);
#endif
        applyWindowsPlain (samples, h, dh, th, plain, pair, length);
    }

    void makeClassicBins (const float* x, Bin* bins, int first, int end, float scale, float threshold) noexcept
    {
#if RAVO_HAS_AVX2_KERNELS
        if (hasAvx2())
            return makeClassicBinsAvx2 (x, bins, first, end, scale, threshold);
#endif
        makeClassicBinsPlain (x, bins, first, end, scale, threshold);
    }

    void makeEnhancedBins (const float* x, const float* z, int numPoints, Bin* bins, int first, int end, float scale, float threshold, float hertzPerRadian, float timeScale) noexcept
    {
#if RAVO_HAS_AVX2_KERNELS
        if (hasAvx2())
            return makeEnhancedBinsAvx2 (x, z, numPoints, bins, first, end, scale, threshold, hertzPerRadian, timeScale);
#endif
        makeEnhancedBinsPlain (x, z, numPoints, bins, first, end, scale, threshold, hertzPerRadian, timeScale);
    }
} // namespace cv::ravo::SpectrumKernels
