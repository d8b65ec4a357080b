/*
 * Implements the framework look and feel on top of JUCE's V4. Fonts come from the shared CvFonts
 * instance, colours for the framework's components are set once in the constructor, and painting
 * goes through a PixelCopyingRenderer. Each widget override first asks belongsToJuceWindow and
 * hands widgets of JUCE's own windows to the V4 version. The remaining widgets get sizes derived
 * from their own bounds and component properties. drawLabel calls getLabelFont and
 * getLabelBorderSize, so the three always agree on which path a label takes.
 */
#include "LookAndFeel.h"

#include "CvFonts.h"
#include "FrameworkColourIds.h"
#include "JuceWindows.h"
#include "framework/gui/PixelCopyingRenderer.h"

namespace cv::pluginCore
{
    // fonts is declared before textFont and boldTextFont, so it is initialised first and the two
    // font copies can read from it. The shared pointer keeps the fonts alive for as long as this
    // look and feel exists.
    LookAndFeel::LookAndFeel()
        : fonts (CvFonts::getSharedInstance())
        , textFont (fonts->regular)
        , boldTextFont (fonts->semiBold)
    {
        // Transparent backgrounds, so drawable buttons show only their image over whatever lies
        // behind them.
        setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0x00000000));
        setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0x00000000));
        // These are defaults for the framework components' colour IDs; a colour set on the
        // component itself is still found first by findColour.
        setColour (FrameworkColourIds::updateNoticeBackground, juce::Colour (0xff111111));
        setColour (FrameworkColourIds::changeLogTextBackground, juce::Colour (0xff0c0c0c));
        setColour (FrameworkColourIds::changeLogText, juce::Colour (0xffeeeeee));
        setColour (FrameworkColourIds::presetsBarBackground, juce::Colour (0xff111111));
    }

    LookAndFeel::~LookAndFeel() = default;

    std::unique_ptr<juce::LowLevelGraphicsContext> LookAndFeel::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                       juce::Point<int> origin,
                                                                                       const juce::RectangleList<int>& initialClip)
    {
        return std::make_unique<PixelCopyingRenderer> (imageToRenderOn, origin, initialClip);
    }

    // Measures the text at the full height with the horizontal scale reset, then scales the height
    // by width / textWidth when the text overflows. For example, height 20, width 50 and text
    // measuring 80 give 20 * 50 / 80 = 12.5, truncated to 12.
    int LookAndFeel::getFittedFontHeight (juce::Font font, int width, int height, const juce::String& text)
    {
        font = font.withHeight ((float) height).withHorizontalScale (1.0f);
        // Rounded up, so even a fraction of a pixel of overflow shrinks the height.
        const auto textWidth = (int) std::ceil (font.getStringWidthFloat (text));

        if (textWidth > width)
            return (int) ((float) height * ((float) width / (float) textWidth));

        return height;
    }

    //==============================================================================
    void LookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool)
    {
        // When the visible range covers the whole limit there is nothing to scroll, and the bar
        // stays blank.
        if (scrollbar.getCurrentRange() == scrollbar.getRangeLimit())
            return;

        auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId);

        if (isMouseOver)
            colour = colour.brighter (0.25f); // each channel c -> 255 - (255 - c) * 0.8

        // The thumb is inset by one pixel on every side and clamped at zero; a 10-pixel-wide
        // vertical bar gets an 8-pixel-wide thumb starting at x + 1.
        const auto thumb = isScrollbarVertical
                               ? juce::Rectangle<int> (x + 1, thumbStartPosition + 1, juce::jmax (0, width - 2), juce::jmax (0, thumbSize - 2))
                               : juce::Rectangle<int> (thumbStartPosition + 1, y + 1, juce::jmax (0, thumbSize - 2), juce::jmax (0, height - 2));

        g.setColour (colour);
        g.fillRoundedRectangle (thumb.toFloat(), 4.0f);
    }

    juce::Font LookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
    {
        if (belongsToJuceWindow (button))
            return LookAndFeel_V4::getTextButtonFont (button, buttonHeight);

        // Takes the text's fitted height at the full button height, then the smaller of 70% of the
        // button height and 90% of that fit. At height 30, text that fits whole gives min(21, 27)
        // = 21; text that only fits at 20 gives 18.
        const auto fitted = getFittedFontHeight (textFont.withHeight ((float) buttonHeight), button.getWidth(), buttonHeight, button.getButtonText());
        return textFont.withHeight (juce::jmin (0.7f * (float) buttonHeight, 0.9f * (float) fitted));
    }

    juce::CaretComponent* LookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
    {
        // The caret is returned raw, and the caller takes ownership of it.
        return new MyCaretComponent (keyFocusOwner);
    }

    void LookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription, const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int itemIndex, juce::DirectoryContentsDisplayComponent& list)
    {
        using Display = juce::DirectoryContentsDisplayComponent;

        // JUCE's list classes derive from Component as well; colours and properties live there.
        auto* listComponent = dynamic_cast<juce::Component*> (&list);

        // Lists in JUCE's own dialogs keep V4's row layout.
        if (listComponent != nullptr && belongsToJuceWindow (*listComponent))
        {
            LookAndFeel_V4::drawFileBrowserRow (g, width, height, file, filename, icon, fileSizeDescription, fileTimeDescription, isDirectory, isItemSelected, itemIndex, list);
            return;
        }
        // Colours come from the list component when there is one, so a list's own setColour wins;
        // otherwise they come from this look and feel.
        const auto colourOf = [&] (int id)
        { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

        g.fillAll (colourOf (juce::TreeView::backgroundColourId));

        if (isItemSelected)
        {
            // The highlight fills the clip area, the part of the row being painted, with corners a
            // quarter of its height.
            const auto clip = g.getClipBounds().toFloat();
            g.setColour (colourOf (Display::highlightColourId));
            g.fillRoundedRectangle (clip, clip.getHeight() * 0.25f);
        }

        g.setColour (juce::Colours::black);

        // A list marked with the "noFolderIcon" property gets no icon column, just like a row that
        // has no icon.
        const auto noFolderIcon = listComponent != nullptr && (bool) listComponent->getProperties()["noFolderIcon"];
        int textX;

        // With no icon column, text is indented by half the row height, 10 pixels for a 20-pixel
        // row. With an icon the column is 1.5 heights (30 pixels), and the icon is placed inside
        // it with a 2-pixel margin.
        if (noFolderIcon || icon == nullptr)
        {
            textX = juce::roundToInt ((float) height * 0.5f);
        }
        else
        {
            textX = juce::roundToInt ((float) height * 1.5f);

            // onlyReduceInSize keeps a small icon at its own size, centred, instead of stretching
            // it.
            if (icon->isValid())
                g.drawImageWithin (*icon, 2, 2, textX - 4, height - 4, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);
        }

        g.setColour (colourOf (isItemSelected ? Display::highlightedTextColourId : Display::textColourId));
        g.setFont (textFont.withHeight ((float) height * 0.7f));

        // Narrow lists (under 451 pixels) and folders show only the name, across the full width.
        // Wider file rows split into name, size and date; at width 600, sizeX is 420 and dateX is
        // 480, so the size column is 52 wide and the date column 112.
        if (width < 451 || isDirectory)
        {
            g.drawFittedText (filename, textX, 0, width - textX, height, juce::Justification::centredLeft, 1);
            return;
        }

        const auto sizeX = juce::roundToInt ((float) width * 0.7f);
        const auto dateX = juce::roundToInt ((float) width * 0.8f);

        g.drawFittedText (filename, textX, 0, sizeX - textX, height, juce::Justification::centredLeft, 1);

        // Size and date are set smaller, at half the row height, in a fixed grey whether or not
        // the row is selected.
        g.setFont (textFont.withHeight ((float) height * 0.5f));
        g.setColour (juce::Colour (0xff555555));
        g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, 1);
    }

    void LookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour backgroundColour, bool isOpen, bool isMouseOver)
    {
        juce::Path triangle;

        // A triangle in a unit square: open, it has a flat top and points down; closed, it has a
        // flat left side and points right.
        if (isOpen)
            triangle.addTriangle (0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f);
        else
            triangle.addTriangle (0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f);

        // Fitted into the middle third of the area's height, 2 pixels in from its left.
        // Proportions are kept, so that third sets the triangle's size.
        const juce::Rectangle<float> target (area.getX() + 2.0f,
                                             area.getY() + area.getHeight() / 3.0f,
                                             juce::jmax (0.0f, area.getWidth()),
                                             juce::jmax (0.0f, area.getHeight() / 3.0f));

        // Uses the background's contrasting colour at 30% alpha (50% under the mouse), so it shows
        // on both light and dark trees.
        g.setColour (backgroundColour.contrasting().withAlpha (isMouseOver ? 0.5f : 0.3f));
        g.fillPath (triangle, triangle.getTransformToScaleToFit (target, true));
    }

    juce::Font LookAndFeel::getPopupMenuFont()
    {
        // Unlike buttons and labels, menus get the text font as it is, in every window, JUCE's
        // included.
        return textFont;
    }

    //==============================================================================
    void LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
    {
        if (belongsToJuceWindow (label))
        {
            LookAndFeel_V4::drawLabel (g, label);
            return;
        }

        const auto bounds = label.getLocalBounds();
        g.fillAll (label.findColour (juce::Label::backgroundColourId));

        // While editing, the label's text editor shows the text, so only the outline is drawn, and
        // only when the label is enabled.
        if (label.isBeingEdited())
        {
            if (label.isEnabled())
            {
                g.setColour (label.findColour (juce::Label::outlineColourId));
                g.drawRect (bounds);
            }

            return;
        }

        // Disabled labels draw their text and outline at 40% of their colours' alpha.
        const auto alpha = label.isEnabled() ? 1.0f : 0.4f;
        const auto font = getLabelFont (label);
        // Uses the same border as getLabelBorderSize, which is none for plug-in labels, so the
        // text gets the whole bounds.
        const auto textArea = getLabelBorderSize (label).subtractedFrom (bounds);
        // Allows as many lines as the font height fits, but at least two; a 30-pixel area with a
        // 24-pixel font gets 2, a 100-pixel one gets 4. The minimum horizontal scale of 1.0 keeps
        // glyphs at their full width.
        const auto lines = juce::jmax (2, (int) ((float) textArea.getHeight() / font.getHeight()));

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(), lines, 1.0f);

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
        g.drawRect (bounds);
    }

    juce::Font LookAndFeel::getLabelFont (juce::Label& label)
    {
        if (belongsToJuceWindow (label))
            return LookAndFeel_V4::getLabelFont (label);

        const auto& properties = label.getProperties();
        // "bold" picks the semibold font.
        const auto& font = (bool) properties["bold"] ? boldTextFont : textFont;
        // A positive "fontScale" overrides every other rule: height = label height * scale, so 0.5
        // on a 40-pixel label gives 20. A missing property reads as 0 and falls through to the
        // rules below.
        const auto fontScale = (float) (double) properties["fontScale"];

        if (fontScale > 0.0f)
            return font.withHeight ((float) label.getHeight() * fontScale);

        // Inside a slider, the height follows the label's height, or its width when the label is
        // marked "vertical". Vertical sliders use 60% of it and other sliders 90%, so a 20-pixel
        // label in a horizontal slider gets 18.
        if (const auto* slider = label.findParentComponentOfClass<juce::Slider>())
        {
            const auto size = (bool) properties["vertical"] ? label.getWidth() : label.getHeight();
            return font.withHeight ((float) size * (slider->isVertical() ? 0.6f : 0.9f));
        }

        // Any other label gets 80% of its height, e.g. 16 for a 20-pixel label.
        return font.withHeight ((float) label.getHeight() * 0.8f);
    }

    juce::BorderSize<int> LookAndFeel::getLabelBorderSize (juce::Label& label)
    {
        if (belongsToJuceWindow (label))
            return LookAndFeel_V4::getLabelBorderSize (label);

        // No border, so plug-in label text starts right at the label's edges.
        return {};
    }

    //==============================================================================
    void LookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&, juce::TextLayout& textLayout)
    {
        // V4's box, with the icon inside the column that the alert leaves left of its text
        // (V4 lets a larger one run over the window's edges).
        constexpr auto iconColumnWidth = 80;
        constexpr auto cornerSize = 4.0f;

        // The outline is stroked 2 pixels wide on the full bounds. The background then fills one
        // pixel inside it, clipped there so nothing drawn later covers the outline.
        g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
        g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

        const auto bounds = alert.getLocalBounds().reduced (1);
        g.reduceClipRegion (bounds);
        g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
        g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

        auto textLeft = bounds.getX();

        if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
        {
            constexpr auto side = 56;
            // The 56-pixel icon sits centred in the 80-pixel column, 12 pixels from its left edge,
            // and 22 pixels from the top.
            const juce::Rectangle<float> area ((float) (bounds.getX() + (iconColumnWidth - side) / 2), 22.0f, (float) side, (float) side);
            const auto warning = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon;

            juce::Path icon;

            if (warning)
            {
                icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
                // The warning triangle's corners are rounded with a radius of 5.
                icon = icon.createPathWithRoundedCorners (5.0f);
            }
            else
            {
                icon.addEllipse (area);
            }

            // Warnings get '!', info icons get 'i', and any other icon type gets '?'.
            const auto character = warning ? '!' : (alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?');

            juce::GlyphArrangement glyph;
            // The character is set bold at 90% of the icon's height, centred in the icon's square.
            glyph.addFittedText ({ area.getHeight() * 0.9f, juce::Font::bold }, juce::String::charToString ((juce::juce_wchar) (juce::uint8) character), area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Justification::centred, false);
            glyph.createPath (icon);
            icon.setUsingNonZeroWinding (false); // the glyph is cut out of the shape

            // Fixed translucent colours are used here, independent of the alert's colour IDs.
            g.setColour (warning ? juce::Colour (0x66ff2a00) : juce::Colour (0xff00b0b9).withAlpha (0.4f));
            g.fillPath (icon);

            // The text then starts to the right of the icon column.
            textLeft += iconColumnWidth;
        }

        g.setColour (alert.findColour (juce::AlertWindow::textColourId));
        // The text starts 30 pixels down and ends 20 pixels plus one button height above the
        // bottom.
        textLayout.draw (g, juce::Rectangle<int> (textLeft, 30, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20).toFloat());
    }

    //==============================================================================
    void LookAndFeel::MyCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
    {
        // The base call keeps its own caret handling; the bounds are then replaced by the
        // character area at caretWidth, 1 pixel by default, with a negative width clamped to 0.
        juce::CaretComponent::setCaretPosition (characterArea);
        setBounds (characterArea.withWidth (juce::jmax (0, caretWidth)));
    }
} // namespace cv::pluginCore
