/*
 * Makes a float parameter keep its current value when typed text does not begin with a finite
 * number, or when that text reads to a value that normalises to something non-finite.
 */
#include "FloatParameter.h"

#include "framework/text/NumberText.h"

#include <cmath>

namespace cv::pluginCore
{
    FloatParameter::FloatParameter (const juce::ParameterID& parameterID,
                                    const juce::String& parameterName,
                                    juce::NormalisableRange<float> normalisableRange,
                                    float defaultValue,
                                    const juce::AudioParameterFloatAttributes& attributes)
        : juce::AudioParameterFloat (parameterID, parameterName, normalisableRange, defaultValue, attributes)
        , valueFromText (attributes.getValueFromStringFunction())
    {
    }

    float FloatParameter::getValueForText (const juce::String& text) const
    {
        const auto current = convertTo0to1 (get());

        if (! readFiniteNumber (text).has_value())
            return current;

        // Normalising clamps to the range.
        const auto normalised = convertTo0to1 (valueFromText != nullptr ? valueFromText (text) : text.getFloatValue());
        // A custom reader may still return a non-finite value from numeric text; in that case the
        // current value is kept.
        return std::isfinite (normalised) ? normalised : current;
    }
} // namespace cv::pluginCore
