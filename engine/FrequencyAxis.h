#pragma once

namespace cv::ravo
{
    /** The spectrogram's frequency axis, bottom (0) to top (1), up to maxFrequency (half the sample rate).

        scale 0 is linear. scale 1 is logarithmic above 50 Hz, one octave per step of the axis, with
        a linear stretch from 0 to 50 Hz as tall as one octave below it. Any other scale gives 0.
    */
    float proportionToFrequency (int scale, float proportion, float maxFrequency) noexcept;

    /** The inverse of proportionToFrequency, clamped to 0..1. */
    float frequencyToProportion (int scale, float frequency, float maxFrequency) noexcept;
} // namespace cv::ravo
