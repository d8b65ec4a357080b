#include "engine/RealFFT.h"

#include "engine/SpectrumKernels.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>

namespace cv::ravo
{
    namespace
    {
        /** FFTW's planner is one per process, shared with every other plug-in in the host that
            plans with the same library: FFTW's own lock guards it for all of them.
        */
        void makePlannerThreadSafe()
        {
            [[maybe_unused]] static const auto once = []
            {
                fftwf_make_planner_thread_safe();
                return true;
            }();
        }
    } // namespace

    RealFFT::RealFFT (int sizeToUse)
        : size (sizeToUse)
        , twiddles (allocateComplex (size / 4 + 1))
    {
        jassert (juce::isPowerOfTwo (size) && size >= 2);

        // The planner may write into the buffers it plans for: these are its own.
        const auto input = allocateComplex (size);
        const auto output = allocateComplex (size);

        makePlannerThreadSafe();
        halfPlan = fftwf_plan_dft_1d (size / 2,
                                      reinterpret_cast<fftwf_complex*> (input.get()),
                                      reinterpret_cast<fftwf_complex*> (output.get()),
                                      FFTW_FORWARD,
                                      FFTW_ESTIMATE);
        pairPlan = fftwf_plan_dft_1d (size,
                                      reinterpret_cast<fftwf_complex*> (input.get()),
                                      reinterpret_cast<fftwf_complex*> (output.get()),
                                      FFTW_FORWARD,
                                      FFTW_ESTIMATE);
        jassert (halfPlan != nullptr && pairPlan != nullptr);

        // From the nearer axis, so that the table holds 0 and 1 exactly where they belong.
        const auto quarter = size / 4;

        for (int k = 0; k <= quarter; ++k)
        {
            const auto nearCos = 2 * k <= quarter;
            const auto angle = juce::MathConstants<double>::twoPi * (nearCos ? k : quarter - k) / size;
            const auto c = nearCos ? std::cos (angle) : std::sin (angle);
            const auto s = nearCos ? std::sin (angle) : std::cos (angle);
            twiddles[(size_t) k] = { (float) c, (float) -s };
        }
    }

    RealFFT::~RealFFT()
    {
        fftwf_destroy_plan (static_cast<fftwf_plan> (halfPlan));
        fftwf_destroy_plan (static_cast<fftwf_plan> (pairPlan));
    }

    void RealFFT::perform (const float* input, std::complex<float>* output) const noexcept
    {
        // Out of place, this leaves the input as it was.
        fftwf_execute_dft (static_cast<fftwf_plan> (halfPlan),
                           reinterpret_cast<fftwf_complex*> (const_cast<float*> (input)),
                           reinterpret_cast<fftwf_complex*> (output));
        SpectrumKernels::finishRealTransform (reinterpret_cast<float*> (output),
                                              reinterpret_cast<const float*> (twiddles.get()),
                                              size / 2);
    }

    void RealFFT::performPair (const std::complex<float>* input, std::complex<float>* output) const noexcept
    {
        // Out of place, this leaves the input as it was too.
        fftwf_execute_dft (static_cast<fftwf_plan> (pairPlan),
                           reinterpret_cast<fftwf_complex*> (const_cast<std::complex<float>*> (input)),
                           reinterpret_cast<fftwf_complex*> (output));
    }

    void RealFFT::Deleter::operator() (void* data) const noexcept
    {
        fftwf_free (data);
    }

    RealFFT::Buffer<float> RealFFT::allocateReal (int numValues)
    {
        Buffer<float> buffer (fftwf_alloc_real ((size_t) numValues));
        std::fill (buffer.get(), buffer.get() + numValues, 0.0f);
        return buffer;
    }

    RealFFT::Buffer<std::complex<float>> RealFFT::allocateComplex (int numValues)
    {
        Buffer<std::complex<float>> buffer (reinterpret_cast<std::complex<float>*> (fftwf_alloc_complex ((size_t) numValues)));
        std::fill (buffer.get(), buffer.get() + numValues, std::complex<float>());
        return buffer;
    }
} // namespace cv::ravo
