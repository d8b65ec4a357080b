/*
 * Wraps an owned button as a component that fills its bounds, ties the button's toggle state to a
 * processor parameter when the tree has that ID, and keeps the button's tooltip in step with its
 * state. The control listens to its own button, and each state change picks the on or off tooltip.
 */
#include "PluginToggleControl.h"

#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    PluginToggleControl::PluginToggleControl (PluginProcessor& processor, const juce::String& parameterIDToUse, juce::Button* buttonToOwn, const juce::String& tooltipOff, const juce::String& tooltipOn)
        : parameterID (parameterIDToUse)
        , tooltipWhenOff (tooltipOff)
        , tooltipWhenOn (tooltipOn)
        , button (buttonToOwn)
    {
        jassert (button != nullptr);

        button->addListener (this);
        button->setTriggeredOnMouseDown (true);
        button->setClickingTogglesState (true);
        addAndMakeVisible (*button);

        auto& tree = processor.getParameterTree();

        // An ID missing from the tree leaves the attachment null: the button still toggles but
        // drives no parameter.
        if (tree.getParameter (parameterID) != nullptr)
            attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, parameterID, *button);

        // The attachment reports only a change of state; an "off" start needs its tooltip too.
        buttonStateChanged (button.get());
    }

    PluginToggleControl::~PluginToggleControl()
    {
        button->removeListener (this);
        // The attachment refers to the button, so it goes first; the listener is removed before
        // either, so no state callback reaches a half-destroyed control.
        attachment.reset();
        button.reset();
    }

    void PluginToggleControl::resized()
    {
        button->setBounds (getLocalBounds());
    }

    void PluginToggleControl::buttonStateChanged (juce::Button*)
    {
        button->setTooltip (button->getToggleState() ? tooltipWhenOn : tooltipWhenOff);
    }
} // namespace cv::pluginCore
