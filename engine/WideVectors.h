#pragma once

namespace cv::ravo
{
    namespace detail
    {
        template <typename Fn>
        __attribute__ ((target ("avx2,fma"))) void runBuiltForAvx2 (const Fn& fn)
        {
            fn();
        }
    } // namespace detail

    /** Runs fn, built a second time for processors with AVX2 and FMA when this one has them.

        For the analysis loops that run over every bin of every frame: the wide build does the
        same arithmetic in vectors of eight, and a fused multiply-add rounds once in either
        build, so both give the same results. fn must be a lambda marked
        __attribute__ ((always_inline)), so that its body is compiled into each build, and may
        call only built-in functions (__builtin_sqrtf, __builtin_fmaf), which are compiled into
        the wide build as well.
    */
    template <typename Fn>
    void runWithWideVectors (const Fn& fn)
    {
        static const bool hasAvx2 = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");

        if (hasAvx2)
            detail::runBuiltForAvx2 (fn);
        else
            fn();
    }
} // namespace cv::ravo
