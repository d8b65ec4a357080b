#pragma once

#include "PluginLookAndFeel.h"

namespace cv::ravo
{
    /** The text box of the plug-in's sliders. On a rotary slider it covers the whole slider (a value
        box), so it hands presses, drags and wheel turns on to the slider: the box is dragged like a
        knob and edited like a text field. On linear sliders those events stop here.
    */
    struct PluginLookAndFeel::SliderLabelComp : public juce::Label
    {
        SliderLabelComp();

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        juce::Slider* getSlider() const;
        juce::Slider* getRotarySlider() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
    };
} // namespace cv::ravo
