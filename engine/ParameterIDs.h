#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::ravo::ParameterIDs
{
    // Internal linkage on purpose: each source file holds its own copy.
    static const juce::ParameterID mode { "mode", 1 };
    static const juce::ParameterID fftSize { "fftSize", 1 };
    static const juce::ParameterID hiDPI { "hiDPI", 1 };
    static const juce::ParameterID freeze { "freeze", 1 };
    static const juce::ParameterID drawMode { "drawMode", 1 };
    static const juce::ParameterID floor { "floor", 1 };
    static const juce::ParameterID freqScale { "freqScale", 1 };
    static const juce::ParameterID colourMap { "colourMap", 1 };
} // namespace cv::ravo::ParameterIDs
