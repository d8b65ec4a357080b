#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    /** A choice parameter whose list may end in empty padding choices.

        Hosts store a choice as its index / (number of choices - 1), so a list that was once padded
        keeps its length for saved projects and automation to mean what they meant. Hosts still
        reach the padding (generic sliders, automation curves, their own value rounding): each
        padding choice stands for one real choice, and its text, the framework's controls and the
        plug-in's readers (through toRealChoice) all treat it as that choice.

        Text typed for the parameter (a host's text entry) selects the real choice it names
        exactly; any other text keeps the current choice.
    */
    class ChoiceParameter : public juce::AudioParameterChoice
    {
    public:
        struct Padding
        {
            /** The length of the padded list; no padding when it is not above the real choices. */
            int totalChoices;
            /** The real choice every padding choice stands for. */
            int standsFor;
        };

        ChoiceParameter (const juce::ParameterID&, const juce::String& parameterName, const juce::StringArray& realChoices, int defaultIndex, Padding = { 0, 0 });

        /** The real choice a choice index stands for: itself, or the padding's real choice. */
        int toRealChoice (int choiceIndex) const noexcept;

        /** The real choice selected now; safe on the audio thread. */
        int getRealIndex() const noexcept { return toRealChoice (getIndex()); }

        float getValueForText (const juce::String&) const override;

    private:
        const int numRealChoices;
        const int paddingStandsFor;
    };

    /** The real choice that an index of a choice parameter stands for: resolved for a
        ChoiceParameter, the index itself for any other parameter.
    */
    int toRealChoice (const juce::AudioProcessorParameter&, int choiceIndex) noexcept;
} // namespace cv::pluginCore
