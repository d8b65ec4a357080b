#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace cv::pluginCore
{
    /** Keeps a row of buttons, one per choice and forming one radio group, and a choice parameter
        in step: the parameter turns its button on (a padding choice the button of the real choice
        it stands for, ChoiceParameter), a click on a button sets the parameter in one change
        gesture. The buttons' component IDs become the parameter ID.
    */
    class TabAttachment : private juce::Button::Listener
    {
    public:
        /** Null entries are skipped. */
        TabAttachment (juce::RangedAudioParameter& parameter, const std::vector<juce::Button*>& buttons, juce::UndoManager* undoManager);
        ~TabAttachment() override;

        /** The radio group of a parameter's buttons: its ID's hash taken as unsigned, modulo 65535.
            0 (no group) for the rare IDs whose hash is a multiple of 65535.
        */
        static int getRadioGroupId (const juce::String& parameterID) noexcept;

    private:
        void buttonClicked (juce::Button*) override;

        std::function<void (float)> onParameterChange;
        juce::ParameterAttachment attachment;
        juce::Array<juce::Component::SafePointer<juce::Button>> buttons;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabAttachment)
    };
} // namespace cv::pluginCore
