// The plug-in look and feel: its fonts, colour defaults, window decorations and header layout.

#include "editor/look/PluginColourIds.h"
#include "editor/look/PluginFonts.h"
#include "editor/look/PluginLookAndFeel.h"
#include "framework/look/DefaultLookAndFeelHolder.h"
#include "framework/look/FrameworkColourIds.h"

#include "ImageTestHelpers.h"

#include <gtest/gtest.h>

using cv::ravo::PluginLookAndFeel;

using ravo::test::anyPixelIn;
using ravo::test::render;

namespace
{
    /** Compares colours read back from a premultiplied image: at alpha 128 a channel keeps only
        7 bits, so it may come back 2 off.
    */
    void expectColourNear (juce::Colour actual, juce::uint32 expectedArgb)
    {
        // Alpha must match exactly; only the three colour channels may be 2 counts off.
        const juce::Colour expected (expectedArgb);
        EXPECT_EQ (actual.getAlpha(), expected.getAlpha()) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), 2) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 2) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 2) << actual.toDisplayString (true);
    }

    // A typeface is identified by its family and style names, and two names are equal only when
    // both match.
    struct TypefaceName
    {
        juce::String family, style;
        bool operator== (const TypefaceName& other) const { return family == other.family && style == other.style; }
    };

    TypefaceName typefaceOf (const juce::Font& font)
    {
        auto typeface = font.getTypefacePtr();
        return { typeface->getName(), typeface->getStyle() };
    }
} // namespace

TEST (PluginLookAndFeelTest, FontsAreRedHatTextMediumAndAzeretMonoLightSharedWhileALookAndFeelLives)
{
    // A weak_ptr observes the shared fonts without keeping them alive, so the test can check when
    // they are freed.
    std::weak_ptr<PluginLookAndFeel::Fonts> firstFonts;

    {
        PluginLookAndFeel first;
        const auto fonts = PluginLookAndFeel::Fonts::getSharedInstance();
        firstFonts = fonts;

        // Both fonts are expected at a height of 14, Red Hat Text Medium for text and Azeret Mono
        // Light for the read-outs.
        EXPECT_TRUE ((typefaceOf (fonts->medium) == TypefaceName { "Red Hat Text", "Medium" }));
        EXPECT_TRUE ((typefaceOf (fonts->monoLight) == TypefaceName { "Azeret Mono", "Light" }));
        EXPECT_FLOAT_EQ (fonts->medium.getHeight(), 14.0f);
        EXPECT_FLOAT_EQ (fonts->monoLight.getHeight(), 14.0f);

        EXPECT_EQ (first.getMonoFont().getTypefacePtr(), fonts->monoLight.getTypefacePtr());
        EXPECT_FLOAT_EQ (first.getMonoFont().getHeight(), 14.0f);

        // Monospaced: every glyph of the read-out advances by the same amount.
        const auto& mono = first.getMonoFont();
        // A monospaced font gives the same advance to a narrow "1" and a wide "W", and to a space
        // and "+".
        EXPECT_FLOAT_EQ (mono.getStringWidthFloat ("1"), mono.getStringWidthFloat ("W"));
        EXPECT_FLOAT_EQ (mono.getStringWidthFloat (" "), mono.getStringWidthFloat ("+"));

        PluginLookAndFeel second;
        // A second look and feel receives the very same typeface object, not another copy parsed
        // again.
        EXPECT_EQ (second.getMonoFont().getTypefacePtr(), first.getMonoFont().getTypefacePtr()) << "parsed once, not per look and feel";
    }

    // Both look and feels and the local shared_ptr have left scope here. An expired pointer shows
    // that nothing else keeps the fonts alive.
    EXPECT_TRUE (firstFonts.expired()) << "freed with the last look and feel";

    PluginLookAndFeel later;
    // A look and feel made after the release loads the fonts again.
    EXPECT_TRUE ((typefaceOf (later.getMonoFont()) == TypefaceName { "Azeret Mono", "Light" }));
}

TEST (PluginLookAndFeelTest, InstalledAsJuceDefaultByTheSharedHolderAndRemovedWithIt)
{
    using Holder = cv::pluginCore::DefaultLookAndFeelHolder<PluginLookAndFeel>;

    {
        // Two requests return the same instance, and while it lives its look and feel is JUCE's
        // default.
        const auto a = Holder::getSharedInstance();
        const auto b = Holder::getSharedInstance();
        EXPECT_EQ (a, b);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &a->lookAndFeel);

        juce::Component anyComponent;
        // A component with no look and feel of its own falls back to that default.
        EXPECT_NE (dynamic_cast<PluginLookAndFeel*> (&anyComponent.getLookAndFeel()), nullptr);
    }

    // Once the last holder goes, the default is no longer a PluginLookAndFeel.
    EXPECT_EQ (dynamic_cast<PluginLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (PluginLookAndFeelTest, ColourDefaultsOfThePluginComponentsAndJuceWidgets)
{
    namespace Ids = cv::ravo::PluginColourIds;

    // The IDs are checked against fixed numbers, so the raw numbers used in the table below stay
    // in step with the named constants.
    EXPECT_EQ ((int) PluginLookAndFeel::cornerResizerColourId, 0x08994010);
    EXPECT_EQ ((int) Ids::sideBarBackground, 0x02731200);
    EXPECT_EQ ((int) Ids::settingsBackground, 0x02731212);
    EXPECT_EQ ((int) Ids::cyclingArrowsBackground, 0x02739812);
    EXPECT_EQ ((int) Ids::buttonBarBackground, 0x02731333);
    EXPECT_EQ ((int) Ids::colourMapPreviewBackground, 0x02731072);
    EXPECT_EQ ((int) Ids::popupBackground, 0x02765412);
    EXPECT_EQ ((int) Ids::popupText, 0x02765413);

    const std::pair<int, juce::uint32> table[] = {
        { juce::Label::textColourId, 0xffffffff },
        { juce::Slider::textBoxTextColourId, 0xffffffff },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { 0x08994010, 0x80808080 },
        { 0x02731200, 0xff232323 },
        { 0x02731212, 0xff323232 },
        { 0x02739812, 0xff323232 },
        { 0x02731333, 0xff232323 },
        { 0x02731072, 0xff232323 },
        { 0x02765412, 0xff232323 },
        { 0x02765413, 0xffffffff },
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
        // The framework's own defaults stay.
        { cv::pluginCore::FrameworkColourIds::presetsBarBackground, 0xff111111 },
        { cv::pluginCore::FrameworkColourIds::changeLogText, 0xffeeeeee },
        { juce::DrawableButton::backgroundOnColourId, 0x00000000 },
    };

    PluginLookAndFeel lookAndFeel;

    // Each ID must be set explicitly on the look and feel, not only reachable by fallback, and
    // must hold exactly the listed ARGB value.
    for (const auto& [id, argb] : table)
    {
        // Tags any failure with the ID in hex.
        SCOPED_TRACE (juce::String::toHexString (id));
        ASSERT_TRUE (lookAndFeel.isColourSpecified (id));
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb);
    }

    // Not in the table: JUCE's V4 dark scheme.
    juce::LookAndFeel_V4 v4;
    // IDs left out of the table must give what a fresh LookAndFeel_V4 gives.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::trackColourId), v4.findColour (juce::Slider::trackColourId));
    EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::backgroundColourId), v4.findColour (juce::TextEditor::backgroundColourId));

    // Components find the defaults through the look and feel unless they hold their own.
    juce::Label label;
    label.setLookAndFeel (&lookAndFeel);
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);
    // A colour set on the component itself takes priority over the look and feel's default.
    label.setColour (juce::Label::textColourId, juce::Colours::red);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::red);
    label.setLookAndFeel (nullptr);
}

TEST (PluginLookAndFeelTest, CornerResizerDrawsThreeDotsDarkenedAtRestAndBrightenedUnderTheMouse)
{
    PluginLookAndFeel lookAndFeel;

    const auto draw = [&] (int width, int height, bool over, bool dragging)
    {
        return render (width, height, [&] (juce::Graphics& g)
                       { lookAndFeel.drawCornerResizer (g, width, height, over, dragging); });
    };

    // 20 x 20: dots of diameter roundToInt (4.4) = 4 at (10, 10), (10, 0) and (0, 10).
    const auto atRest = draw (20, 20, false, false);
    // The dot tops-left sit at (10, 10), (10, 0) and (0, 10), so their centres are two pixels
    // further in. The default colour 0x80808080 keeps alpha 128 and darkens each channel to 106 =
    // 0x6a.
    for (const auto& centre : { juce::Point<int> (12, 12), { 12, 2 }, { 2, 12 } })
        expectColourNear (atRest.getPixelAt (centre.x, centre.y), 0x806a6a6a); // 128 / 1.2 = 106

    EXPECT_FALSE (anyPixelIn (atRest, { 0, 0, 10, 10 })) << "the corner towards the content stays empty";
    EXPECT_FALSE (anyPixelIn (atRest, { 14, 0, 6, 20 })) << "dots are 4 pixels wide";
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 4, 10, 6 })) << "and 4 pixels high";

    // Being under the mouse, being dragged, or both brightens the dots to 149 = 0x95.
    for (const auto& [over, dragging] : { std::pair (true, false), std::pair (false, true), std::pair (true, true) })
        expectColourNear (draw (20, 20, over, dragging).getPixelAt (12, 12), 0x80959595); // 255 - 127 / 1.2 = 149

    // Not square: the diameter follows the shorter side (roundToInt (6.6) = 7), the grid both sides.
    const auto wide = draw (60, 30, false, false);
    expectColourNear (wide.getPixelAt (33, 18), 0x806a6a6a);
    expectColourNear (wide.getPixelAt (33, 3), 0x806a6a6a);
    expectColourNear (wide.getPixelAt (3, 18), 0x806a6a6a);
    EXPECT_FALSE (anyPixelIn (wide, { 0, 0, 30, 15 }));
    EXPECT_FALSE (anyPixelIn (wide, { 38, 0, 22, 30 }));

    // The editor's clean view makes the dots transparent white: nothing visible.
    lookAndFeel.setColour (PluginLookAndFeel::cornerResizerColourId, juce::Colour (0x00ffffff));
    EXPECT_FALSE (anyPixelIn (draw (20, 20, false, false), { 0, 0, 20, 20 }));
    EXPECT_FALSE (anyPixelIn (draw (20, 20, true, true), { 0, 0, 20, 20 }));
}

TEST (PluginLookAndFeelTest, ResizableFrameOutlinesOnlyTheBorderAndNothingWithoutOne)
{
    PluginLookAndFeel lookAndFeel;

    const auto draw = [&] (juce::BorderSize<int> border)
    {
        return render (40, 30, [&] (juce::Graphics& g)
                       { lookAndFeel.drawResizableFrame (g, 40, 30, border); });
    };

    // An empty border means no frame is drawn at all.
    EXPECT_FALSE (anyPixelIn (draw ({}), { 0, 0, 40, 30 }));

    // A 4-pixel border on a 40 x 30 frame leaves an inner area of 4 to 36 by 4 to 26, which must
    // stay untouched.
    const auto framed = draw (juce::BorderSize<int> (4));
    EXPECT_TRUE (anyPixelIn (framed, { 0, 10, 2, 10 }));  // left edge
    EXPECT_TRUE (anyPixelIn (framed, { 10, 0, 20, 2 }));  // top edge
    EXPECT_TRUE (anyPixelIn (framed, { 38, 10, 2, 10 })); // right edge
    EXPECT_FALSE (anyPixelIn (framed, { 4, 4, 32, 22 })) << "the inner area is left to the content";

    // The menu background made contrasting by 1 %: white over the dark grey, barely lighter.
    const auto edge = framed.getPixelAt (0, 15);
    EXPECT_GT (edge.getAlpha(), 0);
    // The expected 0x2d is two counts above the 0x2b of the table's menu background, 0xfa2b2b2b.
    EXPECT_NEAR (edge.getRed(), 0x2d, 2) << edge.toDisplayString (true);
}

TEST (PluginLookAndFeelTest, HeaderLayoutPlacesCentreRightAndLeftItemsAndLeavesTheOthers)
{
    struct Expected
    {
        int width, height;
        juce::Rectangle<int> centre, right, left;
    };

    // Worked by hand from the layout rule: gap = 3 % of the width, inner = width - 2 gap,
    // slot = 20 % of inner; the left item takes half a slot, the right item a slot indented by
    // five times a fifth of the height; the centre is the bounds less 20 % / 15 %, then less 23 % / 10 %.
    const Expected cases[] = {
        { 500, 40, { 169, 8, 162, 24 }, { 431, 0, 54, 40 }, { 15, 0, 47, 40 } },
        { 100, 100, { 33, 22, 34, 56 }, { 97, 0, 0, 100 }, { 3, 0, 9, 100 } },
        { 10, 3, { 3, 0, 4, 3 }, { 8, 0, 2, 3 }, { 0, 0, 1, 3 } },
        { 0, 0, {}, {}, {} },
    };

    PluginLookAndFeel lookAndFeel;
    // The layout is called through the header's LookAndFeelMethods interface, the way the header
    // itself reaches the look and feel.
    cv::pluginCore::PluginHeaderComponent::LookAndFeelMethods& methods = lookAndFeel;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        juce::Component header, centre, second, third, right, left;
        header.setBounds (70, 30, c.width, c.height); // children are placed in the header's own space
        // The second and third components get arbitrary bounds; they must come back unchanged
        // after the layout.
        second.setBounds (1, 2, 3, 4);
        third.setBounds (5, 6, 7, 8);

        methods.layoutPluginHeader (header, centre, second, third, right, left);

        // For the 0 x 0 case, every placed rectangle comes out empty.
        EXPECT_EQ (centre.getBounds(), c.centre);
        EXPECT_EQ (right.getBounds(), c.right);
        EXPECT_EQ (left.getBounds(), c.left);
        EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
        EXPECT_EQ (third.getBounds(), juce::Rectangle<int> (5, 6, 7, 8));
    }
}
