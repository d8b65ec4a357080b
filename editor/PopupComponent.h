#pragma once

#include "editor/look/PluginColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::ravo
{
    /** The rounded bubble that shows the frequency read-out beside the mouse pointer.

        It sizes its width to its text at its current height and its font to its height; its owner
        places it, shows and hides it, and keeps mouse clicks away from it. Reads the component
        properties "cat" and "fontScale" for its font height.
    */
    class PopupComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            backgroundColourId = PluginColourIds::popupBackground,
            textColourId = PluginColourIds::popupText
        };

        PopupComponent() = default;

        /** Shows the text, hugging the given side, and makes the bubble wide enough for it at its
            current height, keeping its position.
        */
        void setText (const juce::String& newText, juce::Justification newJustification);

        const juce::String& getText() const noexcept { return text; }
        juce::Justification getJustification() const noexcept { return justification; }
        const juce::Font& getFont() const noexcept { return font; }

        //==============================================================================
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        juce::Font font;
        juce::String text;
        juce::Justification justification { juce::Justification::centredLeft };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupComponent)
    };
} // namespace cv::ravo
