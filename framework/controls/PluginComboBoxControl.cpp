/*
 * Builds a combo box from a choice parameter's choice texts and binds it through a
 * ComboBoxAttachment. When the ID names no choice parameter, the box is neither filled, shown nor
 * bound.
 */
#include "PluginComboBoxControl.h"

#include "ComboBoxAttachment.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    PluginComboBoxControl::PluginComboBoxControl (PluginProcessor& processor, const juce::String& parameterID)
    {
        if (auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (processor.getParameterTree().getParameter (parameterID)))
        {
            comboBox.setComponentID (parameterID);

            // Blank choices are skipped, but IDs stay at index + 1, so the attachment's mapping
            // holds across the gaps.
            for (int i = 0; i < parameter->choices.size(); ++i)
                if (! parameter->choices[i].trim().isEmpty())
                    comboBox.addItem (parameter->choices[i], i + 1);

            addAndMakeVisible (comboBox);
            attachment = std::make_unique<ComboBoxAttachment> (*parameter, comboBox);
        }

        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
        comboBox.setWantsKeyboardFocus (false);
        comboBox.setMouseClickGrabsKeyboardFocus (false);
    }

    PluginComboBoxControl::~PluginComboBoxControl()
    {
        // The attachment goes first, while the combo box it listens to still exists.
        attachment.reset();
    }

    void PluginComboBoxControl::resized()
    {
        comboBox.setBounds (getLocalBounds());
    }
} // namespace cv::pluginCore
