#pragma once

#include "framework/look/FrameworkColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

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
        ~DisplayTextComponent() override;

        /** Replaces the text shown. */
        void setText (const juce::String&);

        /** Sets the font of the text shown and of any text set later. */
        void applyFontToAllText (const juce::Font&);

        /** The text editor that shows the text, made on first use. */
        juce::TextEditor& getEditor();

        void paint (juce::Graphics&) override;
        void resized() override;
        void colourChanged() override;

    private:
        // Made only once there is text to show: every text editor follows the mouse across the
        // whole desktop, which keeps a timer polling the pointer for as long as it exists.
        std::unique_ptr<juce::TextEditor> editor;
        juce::Font font { "arial", 12.0f, juce::Font::plain };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextComponent)
    };
} // namespace cv::pluginCore
