/*
 * Builds a choice parameter on a list padded with empty names and maps each index to a real
 * choice. The padding indices fold onto one chosen real choice, and the display text, typed text
 * and callers of the free toRealChoice all go through that mapping.
 */
#include "ChoiceParameter.h"

namespace cv::pluginCore
{
    namespace
    {
        // Appends empty names until the list is total long; a total at or below the real count
        // leaves the list as given.
        juce::StringArray padded (juce::StringArray choices, int total)
        {
            while (choices.size() < total)
                choices.add ({});

            return choices;
        }
    } // namespace

    // The text lambda captures this and looks up the name through toRealChoice, so a padding index
    // shows the name of the real choice it stands for.
    ChoiceParameter::ChoiceParameter (const juce::ParameterID& parameterID,
                                      const juce::String& parameterName,
                                      const juce::StringArray& realChoices,
                                      int defaultIndex,
                                      Padding padding)
        : juce::AudioParameterChoice (parameterID,
                                      parameterName,
                                      padded (realChoices, padding.totalChoices),
                                      defaultIndex,
                                      juce::AudioParameterChoiceAttributes().withStringFromValueFunction ([this] (int index, int)
                                                                                                          { return choices[toRealChoice (index)]; }))
        , numRealChoices (realChoices.size())
        , paddingStandsFor (padding.standsFor)
    {
        jassert (juce::isPositiveAndBelow (paddingStandsFor, numRealChoices));
        jassert (juce::isPositiveAndBelow (defaultIndex, numRealChoices));
    }

    int ChoiceParameter::toRealChoice (int choiceIndex) const noexcept
    {
        // For example, with 3 real choices padded to 5 and standsFor 1, indices 3 and 4 give 1,
        // while 0 to 2 give themselves.
        return juce::isPositiveAndBelow (choiceIndex, numRealChoices) ? choiceIndex : paddingStandsFor;
    }

    float ChoiceParameter::getValueForText (const juce::String& text) const
    {
        // indexOf matches the whole name, case included, so "low" does not select "Low".
        const auto index = choices.indexOf (text);

        // Text that names no real choice (a padding's empty name included) selects nothing new.
        return convertTo0to1 ((float) (juce::isPositiveAndBelow (index, numRealChoices) ? index : getIndex()));
    }

    int toRealChoice (const juce::AudioProcessorParameter& parameter, int choiceIndex) noexcept
    {
        if (auto* choice = dynamic_cast<const ChoiceParameter*> (&parameter))
            return choice->toRealChoice (choiceIndex);

        return choiceIndex;
    }
} // namespace cv::pluginCore
