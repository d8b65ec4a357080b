#include "NumberText.h"

#include <cmath>

namespace cv::pluginCore
{
    std::optional<double> readFiniteNumber (const juce::String& text) noexcept
    {
        const auto start = text.getCharPointer().findEndOfWhitespace();
        auto end = start;
        const auto value = juce::CharacterFunctions::readDoubleValue (end);

        // JUCE reads text without a number as 0 and leaves the pointer where the number would start.
        if (end == start || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }
} // namespace cv::pluginCore
