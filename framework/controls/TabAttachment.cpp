/*
 * Links buttons to a choice parameter through a ParameterAttachment. Parameter changes arrive in
 * the lambda and switch on the matching button, and a click sends the button's list index back as
 * one gesture. Buttons are held as SafePointers, so buttons already deleted are skipped.
 */
#include "TabAttachment.h"

#include "framework/processor/ChoiceParameter.h"

namespace cv::pluginCore
{
    TabAttachment::TabAttachment (juce::RangedAudioParameter& parameter, const std::vector<juce::Button*>& buttonsToUse, juce::UndoManager* undoManager)
        : onParameterChange ([this, choiceParameter = &parameter] (float value)
                             {
            // toRealChoice maps the rounded value to the index of the button to light; an index
            // outside the list changes no button.
            const auto index = toRealChoice (*choiceParameter, juce::roundToInt (value));

            if (juce::isPositiveAndBelow (index, buttons.size()))
                if (auto* button = buttons.getReference (index).getComponent())
                    button->setToggleState (true, juce::dontSendNotification); })
        , attachment (parameter, onParameterChange, undoManager)
    {
        const auto groupId = getRadioGroupId (parameter.paramID);

        for (auto* button : buttonsToUse)
        {
            if (button == nullptr)
                continue;

            buttons.add (button);
            button->addListener (this);
            button->setRadioGroupId (groupId);
            button->setClickingTogglesState (true);
            button->setComponentID (parameter.paramID);
        }

        // Runs only after the buttons are collected, because the lambda looks them up by index.
        attachment.sendInitialUpdate();
    }

    TabAttachment::~TabAttachment()
    {
        for (auto& button : buttons)
            if (auto* b = button.getComponent())
                b->removeListener (this);
    }

    int TabAttachment::getRadioGroupId (const juce::String& parameterID) noexcept
    {
        // String::hashCode is an unsigned 32-bit hash returned as int; taken as signed, IDs such as
        // "freqScale" would give a negative group.
        return (int) ((juce::uint32) parameterID.hashCode() % 65535u);
    }

    void TabAttachment::buttonClicked (juce::Button* button)
    {
        // Only the button switched on reports; buttons turned off by the radio group are ignored.
        if (! button->getToggleState())
            return;

        // The parameter value is the button's position in the list, so buttons must be given in
        // choice order.
        const auto index = buttons.indexOf (button);
        attachment.setValueAsCompleteGesture ((float) index);
    }
} // namespace cv::pluginCore
