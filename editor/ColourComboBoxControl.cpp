/*
 * Lists the colour maps of a choice parameter in a combo box whose drop-down entries draw each
 * map's gradient. The constructor filters and orders the parameter's choice names, adds one custom
 * item per name, and only then binds the box to the parameter. The destructor drops that binding
 * first. getColourMapIndex turns a name into the item ID's base.
 */
#include "ColourComboBoxControl.h"

#include "ColourMapMenuItem.h"
#include "engine/ColourMap.h"
#include "framework/controls/ComboBoxAttachment.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::ravo
{
    ColourComboBoxControl::ColourComboBoxControl (cv::pluginCore::PluginProcessor& processor, const juce::String& parameterID)
    {
        // When the ID names no choice parameter, no items or attachment are made, but the focus
        // settings below still apply.
        if (auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (processor.getParameterTree().getParameter (parameterID)))
        {
            comboBox.setComponentID (parameterID);

            // The parameter pads its choices with empty ones, which are no maps.
            auto names = parameter->choices;
            // With true, strings holding only whitespace are dropped as well as empty ones.
            names.removeEmptyStrings (true);
            names.sortNatural();

            // The plain grey ramp leads the list; the coloured maps follow by name.
            const auto first = ColourMap::getColourMapNames()[0];
            // The leading name is inserted even if the parameter's choices lack it.
            names.removeString (first);
            names.insert (0, first);

            addAndMakeVisible (comboBox);

            auto* menu = comboBox.getRootMenu();

            for (const auto& name : names)
            {
                // Item ID is index + 1 because a combo box ID of 0 means no selection: the map at
                // index 0 gets ID 1, at index 5 ID 6.
                const auto index = getColourMapIndex (name);
                menu->addCustomItem (index + 1, std::make_unique<ColourMapMenuItem> (index), nullptr, name);
            }

            attachment = std::make_unique<cv::pluginCore::ComboBoxAttachment> (*parameter, comboBox);
        }

        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
        comboBox.setWantsKeyboardFocus (false);
        comboBox.setMouseClickGrabsKeyboardFocus (false);
    }

    ColourComboBoxControl::~ColourComboBoxControl()
    {
        // Released explicitly, so the binding lets go of the combo box while the box still exists,
        // whatever order the members are declared in.
        attachment.reset();
    }

    void ColourComboBoxControl::resized()
    {
        comboBox.setBounds (getLocalBounds());
    }

    int getColourMapIndex (const juce::String& name)
    {
        // indexOf returns -1 for a miss; jmax turns that into 0.
        return juce::jmax (0, ColourMap::getColourMapNames().indexOf (name, false));
    }
} // namespace cv::ravo
