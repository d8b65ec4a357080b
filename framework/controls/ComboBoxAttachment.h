#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    /** Keeps a combo box whose item IDs are choice index + 1 and a choice parameter in step.
        The combo box follows the parameter on the message thread; a selection sets the parameter
        in one change gesture. A padding choice selects the real choice it stands for
        (ChoiceParameter); any other index beyond the items selects the last item.
    */
    class ComboBoxAttachment : private juce::ComboBox::Listener
    {
    public:
        ComboBoxAttachment (juce::AudioParameterChoice& parameter, juce::ComboBox& comboBox);
        ~ComboBoxAttachment() override;

    private:
        void setSelectionFromParameter (float choiceIndex);
        void comboBoxChanged (juce::ComboBox*) override;

        juce::AudioParameterChoice& parameter;
        juce::ComboBox& comboBox;
        juce::ParameterAttachment attachment;
        bool ignoreCallbacks = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxAttachment)
    };
} // namespace cv::pluginCore
