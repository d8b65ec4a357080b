#pragma once

#include "editor/look/PluginColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::ravo
{
    /** A colour map's gradient as a rounded bar, optionally with the map's name to its right.

        Paints through a cached image, so a list of many previews renders each gradient once. An
        owner that changes mapIndex (and the name label's text) calls updateGradient afterwards.
    */
    class ColourMapPreviewComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            /** The background behind a preview without a name; previews with a name sit in a
                drop-down list and take the list's background.
            */
            backgroundColourId = PluginColourIds::colourMapPreviewBackground
        };

        ColourMapPreviewComponent (int mapIndex, bool showName);

        /** Rebuilds the gradient for mapIndex and repaints. */
        void updateGradient();

        /** Where the gradient is painted; empty until the first layout. */
        juce::Rectangle<float> getBarArea() const noexcept { return barArea; }

        //==============================================================================
        void paint (juce::Graphics&) override;
        void resized() override;

        /** Whether the name is shown to the right of the bar. */
        const bool showName;

        /** The map shown. */
        int mapIndex;

        /** The map's name; a child only when the name is shown. */
        juce::Label nameLabel;

    private:
        void placeGradient();

        juce::FillType gradientFill { juce::Colour (0xff000000) };
        juce::Rectangle<float> barArea;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourMapPreviewComponent)
    };
} // namespace cv::ravo
