// The framework look and feel: embedded fonts, shared instances, colour defaults and drawing rules.

#include "framework/editor/PluginEditor.h"
#include "framework/look/CvFonts.h"
#include "framework/look/EmbeddedFont.h"
#include "framework/look/FrameworkColourIds.h"
#include "framework/look/LookAndFeel.h"

#include "ImageTestHelpers.h"
#include <RavoFonts.h>

#include <gtest/gtest.h>

using cv::pluginCore::LookAndFeel;

using ravo::test::anyPixelIn;
using ravo::test::render;

namespace
{
    // Both helpers read names from the typeface the font actually resolved to, so the tests
    // compare what was loaded rather than what was asked for.
    juce::String familyOf (const juce::Font& font) { return font.getTypefacePtr()->getName(); }
    juce::String styleOf (const juce::Font& font) { return font.getTypefacePtr()->getStyle(); }

} // namespace

// Each embedded font must pass isUsable, then open through create with the family and style of its
// case, a default height of 14, and a positive width for a sample string, which shows that real
// glyphs came with it.
TEST (EmbeddedFontTest, EveryCompiledFontOpensWithItsOwnFamilyAndStyle)
{
    struct Case
    {
        const char* data;
        int size;
        const char* family;
        const char* style;
    };

    const Case cases[] = {
        { RavoFonts::Barlow_400Regular_ttf, RavoFonts::Barlow_400Regular_ttfSize, "Barlow", "Regular" },
        { RavoFonts::Barlow_600SemiBold_ttf, RavoFonts::Barlow_600SemiBold_ttfSize, "Barlow", "SemiBold" },
        { RavoFonts::Barlow_700Bold_ttf, RavoFonts::Barlow_700Bold_ttfSize, "Barlow", "Bold" },
        { RavoFonts::AzeretMono_500Medium_ttf, RavoFonts::AzeretMono_500Medium_ttfSize, "Azeret Mono", "Medium" },
        { RavoFonts::AzeretMono_300Light_ttf, RavoFonts::AzeretMono_300Light_ttfSize, "Azeret Mono", "Light" },
        { RavoFonts::RedHatText_500Medium_ttf, RavoFonts::RedHatText_500Medium_ttfSize, "Red Hat Text", "Medium" },
    };

    for (const auto& c : cases)
    {
        // All cases share one loop, so the trace names the font whose expectations fail.
        SCOPED_TRACE (c.family + juce::String (" ") + c.style);
        // ASSERT ends this case here when the bytes are rejected, so create is only checked on
        // accepted data.
        ASSERT_TRUE (cv::pluginCore::EmbeddedFont::isUsable (c.data, (size_t) c.size));

        const auto font = cv::pluginCore::EmbeddedFont::create (c.data, (size_t) c.size);
        EXPECT_EQ (familyOf (font), c.family);
        EXPECT_EQ (styleOf (font), c.style);
        EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
        EXPECT_GT (font.getStringWidthFloat ("Ravo"), 0.0f);
    }
}

// Four inputs must be rejected: null with size 0, 4096 zero bytes, plain text, and a real font cut
// short; create on rejected bytes still returns a font, the default sans serif at height 14.
TEST (EmbeddedFontTest, BytesThatAreNoFontGiveTheDefaultFontInsteadOfCrashing)
{
    const juce::MemoryBlock garbage (4096, true);
    const juce::String text ("definitely not a font file");
    // Only the first 200 bytes of a real font: it starts like one but the file is incomplete.
    const juce::MemoryBlock truncated (RavoFonts::Barlow_400Regular_ttf, 200);

    EXPECT_FALSE (cv::pluginCore::EmbeddedFont::isUsable (nullptr, 0));
    EXPECT_FALSE (cv::pluginCore::EmbeddedFont::isUsable (garbage.getData(), garbage.getSize()));
    EXPECT_FALSE (cv::pluginCore::EmbeddedFont::isUsable (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    EXPECT_FALSE (cv::pluginCore::EmbeddedFont::isUsable (truncated.getData(), truncated.getSize()));

    const auto fallback = cv::pluginCore::EmbeddedFont::create (garbage.getData(), garbage.getSize());
    EXPECT_EQ (fallback.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ (fallback.getHeight(), 14.0f);
}

// The shared fonts carry the expected styles, and a copy with a new height and horizontal scale
// keeps the very same typeface object, so resizing never opens the font again.
TEST (LookAndFeelTest, FrameworkFontsAreBarlowAndOnlyHeightChangesKeepTheTypeface)
{
    const auto fonts = LookAndFeel::CvFonts::getSharedInstance();

    EXPECT_EQ (styleOf (fonts->regular), "Regular");
    EXPECT_EQ (styleOf (fonts->semiBold), "SemiBold");
    EXPECT_EQ (styleOf (fonts->bold), "Bold");
    EXPECT_EQ (familyOf (fonts->monoMedium), "Azeret Mono");

    const auto resized = fonts->semiBold.withHeight (31.0f).withHorizontalScale (0.8f);
    EXPECT_EQ (resized.getTypefacePtr(), fonts->semiBold.getTypefacePtr());
}

// While any holder keeps the default look and feel alive, getSharedInstance returns that same
// object and JUCE uses its lookAndFeel as the default; once the last holder goes, it and the fonts
// it holds are destroyed, and the next call builds and installs a new one.
TEST (LookAndFeelTest, FontsAndDefaultLookAndFeelAreSharedWhileHeldAndRemadeAfterwards)
{
    using Default = cv::pluginCore::PluginEditor::DefaultPluginLookAndFeel;

    std::weak_ptr<LookAndFeel::CvFonts> firstFonts;
    std::weak_ptr<Default> firstDefault;

    {
        auto a = Default::getSharedInstance();
        auto b = Default::getSharedInstance();
        EXPECT_EQ (a, b);
        // Creating the shared instance installs its lookAndFeel member as JUCE's default look and
        // feel.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &a->lookAndFeel);

        firstDefault = a;
        firstFonts = LookAndFeel::CvFonts::getSharedInstance();
        EXPECT_FALSE (firstFonts.expired()); // the look and feel holds them
    }

    // The weak pointers expire only when no shared pointer is left, so this proves that nothing
    // else kept the instance or the fonts alive.
    EXPECT_TRUE (firstDefault.expired());
    EXPECT_TRUE (firstFonts.expired());
    // After destruction, JUCE's default is no longer a framework look and feel, so no component is
    // left pointing at a deleted one.
    EXPECT_EQ (dynamic_cast<LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // The shared instance is made again on demand, and it installs itself as the default once
    // more.
    auto third = Default::getSharedInstance();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &third->lookAndFeel);
}

TEST (LookAndFeelTest, ColourDefaultsOfTheFrameworkComponents)
{
    namespace Ids = cv::pluginCore::FrameworkColourIds;

    // Each pair is a colour id and the ARGB the framework look and feel must give for it; both
    // DrawableButton backgrounds are fully transparent.
    const std::pair<int, juce::uint32> table[] = {
        { juce::DrawableButton::backgroundColourId, 0x00000000 },
        { juce::DrawableButton::backgroundOnColourId, 0x00000000 },
        { 0x00c89320, 0xff111111 },
        { 0x0cbdef31, 0xff0c0c0c },
        { 0x0cbdef32, 0xffeeeeee },
        { 0x00c19910, 0xff111111 },
    };

    // The raw ids in the table must equal the named FrameworkColourIds, so the table cannot drift
    // from the enum without a failure.
    EXPECT_EQ ((int) Ids::updateNoticeBackground, 0x00c89320);
    EXPECT_EQ ((int) Ids::changeLogTextBackground, 0x0cbdef31);
    EXPECT_EQ ((int) Ids::changeLogText, 0x0cbdef32);
    EXPECT_EQ ((int) Ids::presetsBarBackground, 0x00c19910);

    LookAndFeel lookAndFeel;

    for (const auto& [id, argb] : table)
    {
        SCOPED_TRACE (juce::String::toHexString (id));
        // ASSERT on isColourSpecified first, so an unset id cannot pass by falling back to some
        // inherited colour.
        ASSERT_TRUE (lookAndFeel.isColourSpecified (id));
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb);
    }

    // The rest is JUCE's V4 dark scheme.
    juce::LookAndFeel_V4 v4;
    // A Slider colour the framework does not set must match a plain LookAndFeel_V4.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::trackColourId), v4.findColour (juce::Slider::trackColourId));
    EXPECT_EQ (lookAndFeel.getEditorWidth(), 100);
}

// For a 30-pixel-high label the height is 24 without properties and 15 with fontScale 0.5; a
// fontScale of 0 or below is ignored, leaving 24. The typeface is the regular one unless "bold" is
// set, which gives the semi-bold.
TEST (LookAndFeelTest, LabelFontHeightFollowsTheLabelAndItsProperties)
{
    LookAndFeel lookAndFeel;
    const auto fonts = LookAndFeel::CvFonts::getSharedInstance();

    struct Case
    {
        const char* name;
        juce::var fontScale;
        float expectedHeight;
    };

    const Case cases[] = {
        { "no properties", {}, 24.0f },
        { "fontScale 0.5", 0.5, 15.0f },
        { "fontScale 0", 0.0, 24.0f },
        { "negative fontScale", -1.0, 24.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label;
        label.setSize (100, 30);
        label.getProperties().set ("fontScale", c.fontScale);

        const auto font = lookAndFeel.getLabelFont (label);
        EXPECT_FLOAT_EQ (font.getHeight(), c.expectedHeight);
        EXPECT_EQ (font.getTypefacePtr(), fonts->regular.getTypefacePtr());
    }

    juce::Label bold;
    bold.setSize (100, 30);
    bold.getProperties().set ("bold", true);
    EXPECT_EQ (lookAndFeel.getLabelFont (bold).getTypefacePtr(), fonts->semiBold.getTypefacePtr());

    // Inside a slider the font follows the label's height, or its width when "vertical".
    juce::Slider verticalSlider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    juce::Label inVertical;
    verticalSlider.addAndMakeVisible (inVertical);
    inVertical.setSize (40, 30);
    inVertical.getProperties().set ("vertical", true);
    EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (inVertical).getHeight(), 24.0f);

    juce::Slider rotary (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    juce::Label inRotary;
    rotary.addAndMakeVisible (inRotary);
    inRotary.setSize (40, 30);
    EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (inRotary).getHeight(), 27.0f);
}

// When the text is wider than the button, getFittedFontHeight scales the height by width over
// measured width and truncates to int; getTextButtonFont then uses 0.9 of that. If the text
// measured 250 pixels, the fitted height would be (int) (20 * 0.4) = 8 and the button font 7.2.
TEST (LookAndFeelTest, TextButtonFontShrinksToFitItsWidth)
{
    LookAndFeel lookAndFeel;
    const auto regular = LookAndFeel::CvFonts::getSharedInstance()->regular;
    const juce::String longText ("A caption far too long for its button");

    juce::TextButton button (longText);
    button.setSize (100, 20);

    // Measured independently through a glyph arrangement of the same font.
    juce::GlyphArrangement glyphs;
    // The reference width is the bounding box at height 20, trailing whitespace included, rounded
    // up.
    glyphs.addLineOfText (regular.withHeight (20.0f), longText, 0.0f, 0.0f);
    const auto measured = (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
    // ASSERT that the caption really overflows, so the shrinking path is the one being tested.
    ASSERT_GT (measured, 100);

    const auto fitted = (int) (20.0f * (100.0f / (float) measured));
    EXPECT_EQ (LookAndFeel::getFittedFontHeight (regular, 100, 20, longText), fitted);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 0.9f * (float) fitted);

    // A short text keeps 0.7 of the button height.
    juce::TextButton shortButton ("OK");
    shortButton.setSize (100, 20);
    EXPECT_EQ (LookAndFeel::getFittedFontHeight (regular, 100, 20, "OK"), 20);
    // "OK" fits, so the fitted height stays the full 20, and the button font is 0.7 of it.
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (shortButton, 20).getHeight(), 14.0f);
}

TEST (LookAndFeelTest, ScrollBarThumbIsARoundedBarThatLightensUnderTheMouse)
{
    LookAndFeel lookAndFeel;
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));
    bar.setRangeLimits (0.0, 100.0);
    bar.setCurrentRange (0.0, 100.0);

    // The thumb's start and size come from the arguments (20 and 100); whether a thumb is drawn at
    // all depends on the bar's range, as the first expectation shows.
    const auto draw = [&] (int height, bool over)
    {
        return render (200, 20, [&] (juce::Graphics& g)
                       { lookAndFeel.drawScrollbar (g, bar, 0, 0, 200, height, false, 20, 100, over, false); });
    };

    // The bar is horizontal, and with its whole range visible nothing is drawn even though a thumb
    // size is passed.
    EXPECT_FALSE (anyPixelIn (draw (20, false), { 0, 0, 200, 20 })) << "whole range visible: no thumb";

    bar.setCurrentRange (0.0, 50.0);
    const auto atRest = draw (20, false);
    EXPECT_EQ (atRest.getPixelAt (70, 10).getARGB(), 0xff808080u);
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 0, 20, 20 }));                   // left of the thumb start
    EXPECT_EQ (draw (20, true).getPixelAt (70, 10).getARGB(), 0xff999999u); // 255 - 127 * 0.8 = 153

    // A 2-pixel-high bar leaves no height for the thumb, so the image stays empty.
    EXPECT_FALSE (anyPixelIn (draw (2, false), { 0, 0, 200, 20 })) << "2 pixels high: thumb of height 0";
}

// Enabled, the red outline shows at full opacity along the top row; disabling the parent
// multiplies its alpha by 0.4; while the label is edited inside the disabled parent only its
// background is drawn, and since no background colour is set the image stays empty.
TEST (LookAndFeelTest, LabelsDrawDimmedWhenDisabledAndOnlyTheirBackgroundWhileEditedInADisabledParent)
{
    LookAndFeel lookAndFeel;
    juce::Component parent;
    juce::Label label ({}, "Label");
    parent.addAndMakeVisible (label);
    parent.setSize (100, 30);
    label.setBounds (parent.getLocalBounds());
    label.setColour (juce::Label::outlineColourId, juce::Colours::red);
    label.setColour (juce::Label::textColourId, juce::Colours::white);

    const auto draw = [&]
    { return render (100, 30, [&] (juce::Graphics& g)
                     { lookAndFeel.drawLabel (g, label); }); };

    EXPECT_EQ (draw().getPixelAt (50, 0).getARGB(), 0xffff0000u);

    // Only the parent is disabled; the label counts as disabled through it.
    parent.setEnabled (false);
    const auto dimmed = draw();
    EXPECT_EQ (dimmed.getPixelAt (50, 0).getAlpha(), juce::Colours::red.withMultipliedAlpha (0.4f).getAlpha());

    label.setEditable (true);
    // showEditor only opens an editor on an editable label, so setEditable must come first.
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    EXPECT_FALSE (anyPixelIn (draw(), { 0, 0, 100, 30 }));
}

// The caret keeps the requested position and height but is always 1 pixel wide, whatever width is
// asked for.
TEST (LookAndFeelTest, CaretIsOnePixelWide)
{
    LookAndFeel lookAndFeel;
    std::unique_ptr<juce::CaretComponent> caret (lookAndFeel.createCaretComponent (nullptr));
    caret->setCaretPosition ({ 10, 5, 3, 16 });
    EXPECT_EQ (caret->getBounds(), juce::Rectangle<int> (10, 5, 1, 16));
}

// The size and time columns lie in the right 30 % of the row; they are drawn only for files in
// rows at least 451 pixels wide. At 451 the checked area starts at round (315.7) = 316 and is 135
// pixels wide.
TEST (LookAndFeelTest, FileRowsShowSizeAndTimeColumnsFrom451PixelsForFilesOnly)
{
    LookAndFeel lookAndFeel;
    juce::TimeSliceThread thread ("files");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    // With a transparent background and no folder icon, anything found in the checked area can
    // only be the columns' text.
    list.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);
    list.getProperties().set ("noFolderIcon", true);

    const auto columnsDrawn = [&] (int width, bool isDirectory)
    {
        const auto image = render (width, 20, [&] (juce::Graphics& g)
                                   { lookAndFeel.drawFileBrowserRow (g, width, 20, {}, "a", nullptr, "12 KB", "1 Jan 2024", isDirectory, false, 0, list); });
        return anyPixelIn (image, { juce::roundToInt (width * 0.7f), 0, width - juce::roundToInt (width * 0.7f), 20 });
    };

    EXPECT_FALSE (columnsDrawn (450, false));
    EXPECT_TRUE (columnsDrawn (451, false));
    EXPECT_FALSE (columnsDrawn (451, true));
}
