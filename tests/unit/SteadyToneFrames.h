#pragma once

// Frames of a steady tone at the centre of a bin, and how far frames stray from them: a window
// that joins two pieces of the tone shows the jump between them as energy across the spectrum.

#include "engine/FFTProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ravo::test
{
    using Frame = cv::ravo::FFTProcessor::Frame;

    /** Every frame queued, oldest first. */
    inline std::vector<Frame> popAllFrames (cv::ravo::FFTProcessor& fft)
    {
        std::vector<Frame> frames;
        Frame frame;

        while (fft.popFrame (frame))
            frames.push_back (frame);

        return frames;
    }

    /** Energy of the bins more than three from the tone's: leakage and rounding for a frame of
        the steady tone, far more for one across a jump in it.
    */
    inline double energyAwayFromTone (const Frame& frame, int toneBin)
    {
        double energy = 0.0;

        for (int k = 0; k < (int) frame.size(); ++k)
            if (std::abs (k - toneBin) > 3)
                energy += (double) frame[(size_t) k].magnitude * frame[(size_t) k].magnitude;

        return energy;
    }

    /** The most energy away from the tone in any of these frames. */
    inline double mostEnergyAwayFromTone (std::vector<Frame>::const_iterator first, std::vector<Frame>::const_iterator last, int toneBin)
    {
        double most = 0.0;

        for (auto frame = first; frame != last; ++frame)
            most = std::max (most, energyAwayFromTone (*frame, toneBin));

        return most;
    }

    /** The largest difference, in any bin of any of these frames, from the steady frame. */
    inline double mostDifferenceFrom (const Frame& steady, const std::vector<Frame>& frames)
    {
        double most = 0.0;

        for (const auto& frame : frames)
            for (size_t k = 0; k < std::min (frame.size(), steady.size()); ++k)
                most = std::max (most, (double) std::abs (frame[k].magnitude - steady[k].magnitude));

        return most;
    }
} // namespace ravo::test
