#pragma once

#include "framework/editor/PluginHeaderComponent.h"
#include "framework/look/LookAndFeel.h"
#include "framework/presets/PresetsBar.h"

#include <memory>

namespace cv::ravo
{
    /** The plug-in's look: flat dark grey fills, white text set in the plug-in's embedded typefaces,
        and corner sizes and font heights that follow the editor's width.

        One instance is JUCE's default look and feel while any editor of the plug-in is open
        (held by a DefaultLookAndFeelHolder). Widgets of JUCE's own windows (see
        cv::pluginCore::belongsToJuceWindow) keep JUCE's sizes: fonts, combo boxes and menu items
        are V4's there, while the colours stay this look's. Their menus mark a ticked item with a
        tick in front of its text, and JUCE's input level meter lights its segments in the colour
        of a button that is on.
    */
    class PluginLookAndFeel : public cv::pluginCore::LookAndFeel
        , public cv::pluginCore::PluginHeaderComponent::LookAndFeelMethods
        , public cv::pluginCore::PresetsBar::LookAndFeelMethods
    {
    public:
        struct Fonts;
        struct SliderLabelComp;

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
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        /** Where an image button's drop shadow sits: one pixel right and down at rest, one lower
            under the mouse, beneath the image while pressed.
        */
        static juce::Point<int> getShadowOffset (const juce::Button&);

        //==============================================================================
        void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height, const juce::PopupMenu::Options&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted, const juce::PopupMenu::Item&, const juce::PopupMenu::Options&) override;
        void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;
        void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight) override;
        void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight, const juce::PopupMenu::Options&) override;
        int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override;

        //==============================================================================
        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
        void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

        //==============================================================================
        juce::Font getLabelFont (juce::Label&) override;

        //==============================================================================
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        int getSliderThumbRadius (juce::Slider&) override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** Whether a rotary slider shows as a value box: "buttonSlider" on the component itself or
            on its direct parent.
        */
        static bool isButtonSlider (const juce::Component&);

        //==============================================================================
        void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

        //==============================================================================
        void drawCornerResizer (juce::Graphics&, int width, int height, bool isMouseOver, bool isMouseDragging) override;
        void drawResizableFrame (juce::Graphics&, int width, int height, const juce::BorderSize<int>& border) override;

        void layoutPluginHeader (juce::Component& header,
                                 juce::Component& centreItem,
                                 juce::Component& secondItem,
                                 juce::Component& thirdItem,
                                 juce::Component& rightItem,
                                 juce::Component& leftItem) override;

        /** The arrows are squares of the bar's height, inset by a sixth of it above and below. */
        void layoutPresetsBar (juce::Component& bar, juce::Component& centre, juce::Component& left, juce::Component& right) override;

    private:
        void drawMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour, bool tickColumn);

        std::shared_ptr<Fonts> pluginFonts;
        juce::Font mediumFont;
        juce::Font monoFont;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginLookAndFeel)
    };
} // namespace cv::ravo
