#pragma once

#include <juce_core/juce_core.h>

#include <complex>
#include <memory>

namespace cv::ravo
{
    /** The forward transform of real input of one power-of-two size, run by FFTW on buffers
        aligned for its vector code: of one input, or of two at once as the real and imaginary
        parts of one complex input, which costs less than two real transforms.

        JUCE's FFT plans FFTW for unaligned buffers, which keeps FFTW's vector code out of the
        transform; this plans for aligned ones and transforms out of place, so the input (with
        its zero padding) stays as it is. FFTW's planner is not thread-safe: every plan is made
        and destroyed under one lock. Performing a transform takes no lock.

        A real input runs as the complex transform of half its size, of its samples in pairs,
        whose bins one vector loop then takes apart: FFTW's own real transform, planned
        without measuring, does the same with slower loops, in up to 1.8 times the time.
    */
    class RealFFT
    {
    public:
        /** Plans the transform; this allocates, so make it away from the audio thread. */
        explicit RealFFT (int size);
        ~RealFFT();

        int getSize() const noexcept { return size; }

        /** input holds getSize() floats, output receives getSize() / 2 + 1 bins; both must come
            from allocateReal() and allocateComplex(). Real-time safe.
        */
        void perform (const float* input, std::complex<float>* output) const noexcept;

        /** The transform of a + i b, for a pair of real inputs a and b: input holds getSize()
            complex values, output receives as many; both must come from allocateComplex().
            Real-time safe.
        */
        void performPair (const std::complex<float>* input, std::complex<float>* output) const noexcept;

        struct Deleter
        {
            void operator() (void*) const noexcept;
        };

        template <typename Type>
        using Buffer = std::unique_ptr<Type[], Deleter>;

        /** Zeroed storage with the alignment the transform is planned for. */
        static Buffer<float> allocateReal (int numValues);
        static Buffer<std::complex<float>> allocateComplex (int numValues);

    private:
        const int size;
        /** The complex transform of size / 2 points, and exp (-2 pi i k / size) for k up to size / 4. */
        void* halfPlan = nullptr;
        Buffer<std::complex<float>> twiddles;
        void* pairPlan = nullptr;

        JUCE_DECLARE_NON_COPYABLE (RealFFT)
    };
} // namespace cv::ravo
