#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace cv::pluginCore
{
    /** The number a typed text starts with, read as JUCE reads numbers (whatever the locale):
        blanks before it are skipped, anything after it, such as a unit, is ignored.

        Nothing when the text starts with no number ("", "abc") or with one that is not finite
        ("nan", "inf", "1e999"): such text names no value.
    */
    std::optional<double> readFiniteNumber (const juce::String& text) noexcept;
} // namespace cv::pluginCore
