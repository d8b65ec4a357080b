/*
 * Supplies the plug-in's default colours and its own drawing and layout of a few JUCE and
 * framework parts. The constructor takes hold of the shared fonts and writes the colour table. The
 * draw methods read those colours back through findColour, so changing a table entry restyles
 * whatever draws with it. The two layout methods only place the children they are handed.
 */
#include "PluginLookAndFeel.h"

#include "PluginColourIds.h"
#include "PluginFonts.h"

namespace cv::ravo
{
    // mediumFont and monoFont read through pluginFonts, so pluginFonts must come before them in
    // the class: members are initialised in declaration order, not in this list's order.
    PluginLookAndFeel::PluginLookAndFeel()
        : pluginFonts (Fonts::getSharedInstance())
        , mediumFont (pluginFonts->medium)
        , monoFont (pluginFonts->monoLight)
    {
        // ARGB values with alpha in the top byte: the two outline entries with alpha 0 hide those
        // outlines, and the corner resizer's 0x80 alpha makes it half transparent.
        const std::pair<int, juce::uint32> defaults[] = {
            { juce::Label::textColourId, 0xffffffff },
            { juce::Slider::textBoxTextColourId, 0xffffffff },
            { juce::Slider::textBoxOutlineColourId, 0x00000000 },
            { cornerResizerColourId, 0x80808080 },
            { PluginColourIds::sideBarBackground, 0xff232323 },
            { PluginColourIds::settingsBackground, 0xff323232 },
            { PluginColourIds::cyclingArrowsBackground, 0xff323232 },
            { PluginColourIds::buttonBarBackground, 0xff232323 },
            { PluginColourIds::colourMapPreviewBackground, 0xff232323 },
            { PluginColourIds::popupBackground, 0xff232323 },
            { PluginColourIds::popupText, 0xffffffff },
            { juce::CaretComponent::caretColourId, 0xffaaaaaa },
            { juce::TextButton::buttonColourId, 0xff232323 },
            { juce::TextButton::buttonOnColourId, 0xffe7e7e7 },
            { juce::TextButton::textColourOffId, 0xffe7e7e7 },
            { juce::TextButton::textColourOnId, 0xff232323 },
            { juce::ComboBox::backgroundColourId, 0xff232323 },
            { juce::ComboBox::outlineColourId, 0x00ffffff },
            { juce::ComboBox::textColourId, 0xffffffff },
            { juce::ComboBox::arrowColourId, 0xffffffff },
            { juce::ComboBox::focusedOutlineColourId, 0xffffffff },
            { juce::Slider::backgroundColourId, 0xff323232 },
            { juce::Slider::thumbColourId, 0xff232323 },
            { juce::Slider::textBoxHighlightColourId, 0x80ffffff },
            { juce::PopupMenu::backgroundColourId, 0xfa2b2b2b },
            { juce::PopupMenu::textColourId, 0xffeaeaea },
            { juce::PopupMenu::headerTextColourId, 0xff323232 },
            { juce::PopupMenu::highlightedBackgroundColourId, 0xfff2f2f2 },
            { juce::PopupMenu::highlightedTextColourId, 0xff232323 },
            { juce::ScrollBar::thumbColourId, 0xffffffff },
        };

        for (const auto& [id, argb] : defaults)
            setColour (id, juce::Colour (argb));
    }

    PluginLookAndFeel::~PluginLookAndFeel() = default;

    //==============================================================================
    void PluginLookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
    {
        // V4's meter, but lit in the colour of a button that is on and unlit in that of one that
        // is off: V4 takes both from the sliders' value colour, which here is darker than the
        // window, so that the lit segments looked the dimmer.
        constexpr auto numSegments = 7;
        constexpr auto border = 2.0f;
        constexpr auto spacing = 0.03f;

        g.setColour (findColour (juce::ResizableWindow::backgroundColourId));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);

        // Level 0.6 gives roundToInt (4.2) = 4 lit segments; a level above 1 lights all seven, and
        // one below 0 lights none.
        const auto numLit = juce::roundToInt ((float) numSegments * level);
        // A meter 100 pixels wide gives (100 - 4) / 7, about 13.7 pixels per segment slot.
        const auto segmentWidth = ((float) width - 2.0f * border) / (float) numSegments;
        const auto on = findColour (juce::TextButton::buttonOnColourId);
        const auto off = findColour (juce::TextButton::buttonColourId);

        for (int i = 0; i < numSegments; ++i)
        {
            // Lit segments take the on colour except the last, index 6, which turns red only once
            // all seven are lit, from a level of about 0.93 (7 × 0.93 rounds to 7).
            g.setColour (i >= numLit ? off : (i < numSegments - 1 ? on : juce::Colours::red));
            g.fillRoundedRectangle (border + (float) i * segmentWidth + spacing * segmentWidth,
                                    border,
                                    (1.0f - 2.0f * spacing) * segmentWidth,
                                    (float) height - 2.0f * border,
                                    0.1f * segmentWidth);
        }
    }

    //==============================================================================
    void PluginLookAndFeel::drawCornerResizer (juce::Graphics& g, int width, int height, bool isMouseOver, bool isMouseDragging)
    {
        const auto midX = (float) width * 0.5f;
        const auto midY = (float) height * 0.5f;
        // The dot size is rounded to whole pixels: a 20 by 20 resizer gives roundToInt (4.4) = 4,
        // with dots at (10, 10), (10, 0) and (0, 10).
        const auto diameter = (float) juce::roundToInt ((float) juce::jmin (width, height) * 0.22f);

        const auto colour = findColour (cornerResizerColourId);
        g.setColour (isMouseOver || isMouseDragging ? colour.brighter (0.2f) : colour.darker (0.2f));

        // Three dots of a two-by-two grid, the one facing the editor's content left out.
        g.fillEllipse (midX, midY, diameter, diameter);
        g.fillEllipse (midX, 0.0f, diameter, diameter);
        g.fillEllipse (0.0f, midY, diameter, diameter);
    }

    void PluginLookAndFeel::drawResizableFrame (juce::Graphics& g, int width, int height, const juce::BorderSize<int>& border)
    {
        // When the border sizes add up to zero there is no frame to draw.
        if (border.getTopAndBottom() + border.getLeftAndRight() == 0)
            return;

        const juce::Graphics::ScopedSaveState saved (g);

        // Only the border ring stays drawable; the saved state above restores the clip on return.
        g.excludeClipRegion ({ border.getLeft(), border.getTop(), width - border.getLeftAndRight(), height - border.getTopAndBottom() });
        // Barely off the popup menu background, so the frame shows as a faint line.
        g.setColour (findColour (juce::PopupMenu::backgroundColourId).contrasting (0.01f));
        // The half-pixel offset centres the one-pixel line on the outermost pixels; jmax keeps the
        // size from going negative.
        g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 3.0f, 1.0f);
    }

    void PluginLookAndFeel::layoutPluginHeader (juce::Component& header,
                                                juce::Component& centreItem,
                                                juce::Component&,
                                                juce::Component&,
                                                juce::Component& rightItem,
                                                juce::Component& leftItem)
    {
        const auto width = header.getWidth();
        const auto height = juce::jmax (0, header.getHeight());

        // A 500 by 40 header gives gap 15, inner 470 and slot 94: the left item is 47 wide at x
        // 15, and the right slot of 94 loses an indent of min (5 × 8, 94) = 40, so the right item
        // is 54 wide at x 431.
        const auto gap = (int) (width * 0.03);
        const auto inner = juce::jmax (0, width - 2 * gap);
        const auto slot = (int) (inner * 0.2);

        const auto leftWidth = juce::jmin (inner, slot / 2);
        leftItem.setBounds (gap, 0, leftWidth, height);

        const auto rightSlot = juce::jmin (slot, inner - leftWidth);
        const auto rightIndent = juce::jmin (5 * (int) (height * 0.2), rightSlot);
        rightItem.setBounds (gap + inner - rightSlot + rightIndent, 0, rightSlot - rightIndent, height);

        // Children live in the header's own coordinates, so the centre is cut from its local bounds.
        const auto outer = header.getLocalBounds().reduced ((int) (width * 0.2), (int) (header.getHeight() * 0.15));
        // Continuing the example, outer is 300 by 28 at (100, 6), and the centre item 162 by 24 at
        // (169, 8).
        centreItem.setBounds (outer.reduced ((int) (outer.getWidth() * 0.23), (int) (outer.getHeight() * 0.1)));
    }

    void PluginLookAndFeel::layoutPresetsBar (juce::Component& bar, juce::Component& centre, juce::Component& left, juce::Component& right)
    {
        cv::pluginCore::PresetsBar::layOutArrowsAroundName (bar, centre, left, right);
    }
} // namespace cv::ravo
