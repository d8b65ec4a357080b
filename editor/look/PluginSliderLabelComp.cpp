/*
 * Implements the slider text box that finds its slider again at every event by searching its
 * parent components. Entering and leaving only repaint that slider. Presses, drags, releases and
 * wheel turns are passed on only when the slider is rotary, so on a knob the box behaves as part
 * of the knob. A release first goes through the label's own handling, so a click can still open
 * the text editor. The editor takes the label's justification and tooltip with no border or
 * indents, so the text stays where it was drawn.
 */
#include "PluginSliderLabelComp.h"

namespace cv::ravo
{
    PluginLookAndFeel::SliderLabelComp::SliderLabelComp()
        : juce::Label ({}, {})
    {
    }

    juce::Slider* PluginLookAndFeel::SliderLabelComp::getSlider() const
    {
        // Null when no ancestor is a juce::Slider; every caller checks for that before using the
        // result.
        return findParentComponentOfClass<juce::Slider>();
    }

    juce::Slider* PluginLookAndFeel::SliderLabelComp::getRotarySlider() const
    {
        auto* slider = getSlider();
        // A linear slider gives null here, so the forwarding methods below do nothing for it.
        return slider != nullptr && slider->isRotary() ? slider : nullptr;
    }

    void PluginLookAndFeel::SliderLabelComp::mouseEnter (const juce::MouseEvent&)
    {
        // The slider brightens while the mouse is over any part of it.
        if (auto* slider = getSlider())
            slider->repaint();
    }

    void PluginLookAndFeel::SliderLabelComp::mouseExit (const juce::MouseEvent&)
    {
        if (auto* slider = getSlider())
            slider->repaint();
    }

    void PluginLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
    {
        if (auto* slider = getRotarySlider())
            slider->mouseDown (e);
    }

    void PluginLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
    {
        if (auto* slider = getRotarySlider())
            slider->mouseDrag (e);
    }

    void PluginLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
    {
        // With no slider above the label, a release is ignored, label editing included.
        if (getSlider() == nullptr)
            return;

        // A click without a drag edits the value (when the slider allows single-click editing).
        juce::Label::mouseUp (e);

        if (auto* slider = getRotarySlider())
        {
            slider->mouseUp (e);
            slider->repaint();
        }
    }

    void PluginLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        if (auto* slider = getRotarySlider())
            slider->mouseWheelMove (e, wheel);
    }

    juce::TextEditor* PluginLookAndFeel::SliderLabelComp::createEditorComponent()
    {
        // The base Label builds the editor; the settings below make it match the label's text
        // layout.
        auto* textEditor = juce::Label::createEditorComponent();
        textEditor->setBorder ({});
        textEditor->setJustification (getJustificationType());
        textEditor->setTooltip (getTooltip());
        textEditor->setIndents (0, 0);
        return textEditor;
    }
} // namespace cv::ravo
