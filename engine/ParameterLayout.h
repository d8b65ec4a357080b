#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace cv::ravo
{
    /** The eight host parameters, in the order hosts list them. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The real FFT sizes; the "fftSize" choices padding the list after them mean the largest. */
    static constexpr std::array<int, 6> fftSizes { 256, 512, 1024, 2048, 4096, 8192 };

    /** The FFT size of a real "fftSize" choice (ChoiceParameter::getRealIndex()), clamped to the sizes. */
    int fftSizeForChoice (int realChoice) noexcept;
} // namespace cv::ravo
