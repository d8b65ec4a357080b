#pragma once

#include "framework/look/FrameworkColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** A read-only, word-wrapping text view on a rounded background, for texts such as a
        change log. Its colours come from the component or its look and feel.
    */
    class DisplayTextComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            backgroundColourId = FrameworkColourIds::changeLogTextBackground,
            textColourId = FrameworkColourIds::changeLogText
        };

        DisplayTextComponent();

        juce::TextEditor& getEditor() noexcept { return editor; }

        void paint (juce::Graphics&) override;
        void resized() override;
        void colourChanged() override;

    private:
        juce::TextEditor editor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextComponent)
    };
} // namespace cv::pluginCore
