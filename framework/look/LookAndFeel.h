#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cv::pluginCore
{
    /** The framework's look and feel: JUCE's V4 dark scheme set in the framework fonts, with flat
        scroll bars, a thin caret, compact file-browser rows and label fonts sized from the label.

        Component properties read: "bold", "fontScale" and "vertical" on labels, "noFolderIcon" on
        file lists.

        Widgets of JUCE's own windows (see belongsToJuceWindow) keep JUCE's sizes: their button
        and label fonts, label borders and file rows are V4's. Alert boxes keep their icon whole.
    */
    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        struct CvFonts;
        class MyCaretComponent;

        LookAndFeel();
        ~LookAndFeel() override;

        /** The height (at most the given one) at which the text, set in the font, fits into the width. */
        static int getFittedFontHeight (juce::Font font, int width, int height, const juce::String& text);

        /** The width of the editor resized last while using this look and feel (100 until then). */
        int getEditorWidth() const noexcept { return editorWidth; }
        void setEditorWidth (int newWidth) noexcept { editorWidth = newWidth; }

        //==============================================================================
        /** Windows whose top component uses this look and feel render with a
            PixelCopyingRenderer, so that opaque pictures can be copied instead of blended.
        */
        std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                              juce::Point<int> origin,
                                                                              const juce::RectangleList<int>& initialClip) override;

        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

        juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

        void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription, const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int itemIndex, juce::DirectoryContentsDisplayComponent&) override;

        void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

        juce::Font getPopupMenuFont() override;

        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::Font getLabelFont (juce::Label&) override;
        juce::BorderSize<int> getLabelBorderSize (juce::Label&) override;

        void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    protected:
        std::shared_ptr<CvFonts> fonts;
        juce::Font textFont;
        juce::Font boldTextFont;

    private:
        int editorWidth = 100;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
    };

    //==============================================================================
    /** A text caret one pixel wide. */
    class LookAndFeel::MyCaretComponent : public juce::CaretComponent
    {
    public:
        using juce::CaretComponent::CaretComponent;

        void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

        int caretWidth = 1;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyCaretComponent)
    };
} // namespace cv::pluginCore
