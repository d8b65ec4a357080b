#pragma once

#include "framework/editor/PluginHeaderComponent.h"
#include "framework/look/LookAndFeel.h"

#include <memory>

namespace cv::ravo
{
    /** The plug-in's look: flat dark grey fills, white text set in the plug-in's embedded typefaces,
        and corner sizes and font heights that follow the editor's width.

        One instance is JUCE's default look and feel while any editor of the plug-in is open
        (held by a DefaultLookAndFeelHolder).
    */
    class PluginLookAndFeel : public cv::pluginCore::LookAndFeel
        , public cv::pluginCore::PluginHeaderComponent::LookAndFeelMethods
    {
    public:
        struct Fonts;

        enum ColourIds
        {
            /** The dots of the editor's corner resizer; the editor makes it transparent in its clean view. */
            cornerResizerColourId = 0x08994010
        };

        PluginLookAndFeel();
        ~PluginLookAndFeel() override;

        /** The monospaced font offered to the read-out bubble (height 14). */
        const juce::Font& getMonoFont() const noexcept { return monoFont; }

        //==============================================================================
        void drawCornerResizer (juce::Graphics&, int width, int height, bool isMouseOver, bool isMouseDragging) override;
        void drawResizableFrame (juce::Graphics&, int width, int height, const juce::BorderSize<int>& border) override;

        void layoutPluginHeader (juce::Component& header,
                                 juce::Component& centreItem,
                                 juce::Component& secondItem,
                                 juce::Component& thirdItem,
                                 juce::Component& rightItem,
                                 juce::Component& leftItem) override;

    private:
        std::shared_ptr<Fonts> pluginFonts;
        juce::Font mediumFont;
        juce::Font monoFont;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginLookAndFeel)
    };
} // namespace cv::ravo
