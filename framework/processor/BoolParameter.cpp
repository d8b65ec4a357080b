/*
 * Reads a host's typed switch text: translated on or off words first, then a finite number by its
 * integer, and otherwise the current state.
 */
#include "BoolParameter.h"

#include "framework/text/NumberText.h"

namespace cv::pluginCore
{
    float BoolParameter::getValueForText (const juce::String& text) const
    {
        // JUCE's words, which it keeps private.
        const auto word = text.toLowerCase();

        for (const auto* on : { "on", "yes", "true" })
            if (word == TRANS (on))
                return 1.0f;

        for (const auto* off : { "off", "no", "false" })
            if (word == TRANS (off))
                return 0.0f;

        if (readFiniteNumber (text).has_value())
            return text.getIntValue() != 0 ? 1.0f : 0.0f;

        // Unreadable text returns the present state, so the entry changes nothing.
        return get() ? 1.0f : 0.0f;
    }
} // namespace cv::pluginCore
