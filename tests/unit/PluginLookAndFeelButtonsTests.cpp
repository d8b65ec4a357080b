// The plug-in look and feel's buttons, image buttons, combo boxes and popup menus: sizes, fonts,
// colours and menu columns.

#include "EditorTestHelpers.h"
#include "ImageTestHelpers.h"
#include "PluginLookAndFeelTestHelpers.h"
#include "editor/ButtonBarComponent.h"
#include "engine/AudioPluginAudioProcessor.h"

using cv::ravo::PluginLookAndFeel;
using ravo::test::anyPixelIn;
using ravo::test::expectColourNear;
using ravo::test::LookAndFeelEditor;
using ravo::test::render;

namespace
{
    // Joins the typeface's name and style with a space, for example "Red Hat Text Medium", so one
    // string comparison checks both the family and the weight the look and feel picked.
    juce::String typefaceOf (const juce::Font& font)
    {
        auto typeface = font.getTypefacePtr();
        return typeface->getName() + " " + typeface->getStyle();
    }

    /** Every menu window open as a child of the editor, with its item components. */
    std::vector<juce::Component*> menuItemsIn (juce::Component& editor, juce::Component& except)
    {
        std::vector<juce::Component*> items;

        // Only visible children of the editor other than the combo box count as menu windows, and
        // only their children with a non-zero size count as items, so zero-sized parts of a menu
        // window add neither items nor columns.
        for (auto* child : editor.getChildren())
            if (child != &except && child->isVisible())
                for (auto* item : child->getChildren())
                    if (item->getWidth() > 0 && item->getHeight() > 0)
                        items.push_back (item);

        return items;
    }

    // Counts columns as the number of distinct left x-coordinates among the items: items stacked
    // in one column share an x and count once, so 24 items laid out in three columns give three.
    int countColumns (const std::vector<juce::Component*>& items)
    {
        std::set<int> xs;

        for (auto* item : items)
            xs.insert (item->getX());

        return (int) xs.size();
    }
} // namespace

TEST (PluginLookAndFeelButtonsTest, TextComboAndLabelFontsAreTheMediumFontAtTheCategoryHeight)
{
    PluginLookAndFeel lookAndFeel;
    // The editor is 909 pixels wide, half the 1818 design width, so every design height in the
    // cases below is halved before any "fontScale" is applied.
    LookAndFeelEditor editor (lookAndFeel, 909);

    juce::TextButton button;
    juce::ComboBox box;
    juce::Label label;
    editor.addAndMakeVisible (button);
    editor.addAndMakeVisible (box);
    editor.addAndMakeVisible (label);

    // A void var in either field means that property is left off the components, which is
    // different from setting it to 0.
    struct Case
    {
        juce::var category, fontScale;
        float height;
    };

    // Design heights 55 / 40 / 36 / 25 at half the design width (909 of 1818), times "fontScale".
    const Case cases[] = {
        { {}, {}, 18.0f },
        { 0, {}, 27.5f },
        { 0, 2.0, 55.0f },
        { 1, {}, 20.0f },
        { 3, 0.5, 6.25f },
        { 7, {}, 18.0f },
    };

    // Traced: category 0 gives 55 x 0.5 = 27.5, and with fontScale 2 gives 55; category 3 with
    // fontScale 0.5 gives 25 x 0.5 x 0.5 = 6.25; no category and category 7 both give 18, so an
    // absent or unlisted category lands on the same height.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.category.toString() + " / " + c.fontScale.toString());

        for (juce::Component* component : { (juce::Component*) &button, (juce::Component*) &box, (juce::Component*) &label })
        {
            // Both properties are cleared first because a void field means "unset", and without
            // the removal a value from an earlier case would still be on the component.
            component->getProperties().remove ("cat");
            component->getProperties().remove ("fontScale");

            if (! c.category.isVoid())
                component->getProperties().set ("cat", c.category);
            if (! c.fontScale.isVoid())
                component->getProperties().set ("fontScale", c.fontScale);
        }

        // The three fonts are taken after all three components have the same properties; the 500
        // passed as the button height does not show up in the expected heights, so the text button
        // font here follows the properties, not the button's height.
        const juce::Font fonts[] = { lookAndFeel.getTextButtonFont (button, 500), lookAndFeel.getComboBoxFont (box), lookAndFeel.getLabelFont (label) };

        for (const auto& font : fonts)
        {
            EXPECT_NEAR (font.getHeight(), c.height, 0.01f);
            EXPECT_EQ (typefaceOf (font), "Red Hat Text Medium");
        }
    }
}

TEST (PluginLookAndFeelButtonsTest, TextButtonFillReactsToStateAndGroupedButtonsKeepInnerCornersSquare)
{
    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    juce::TextButton button;
    editor.addAndMakeVisible (button);
    button.setBounds (10, 10, 100, 30);

    // Renders only the background into a 100 x 30 image the size of the button's bounds, so pixel
    // coordinates are button-local.
    const auto draw = [&] (juce::Colour background, bool highlighted, bool down)
    {
        return render (100, 30, [&] (juce::Graphics& g)
                       { lookAndFeel.drawButtonBackground (g, button, background, highlighted, down); });
    };

    // Grey has no saturation to change: at rest the fill is the colour itself, inside a
    // 1.5-pixel margin with corners of 10 (the design size at the design width).
    const juce::Colour grey (0xff232323);
    const auto atRest = draw (grey, false, false);
    expectColourNear (atRest.getPixelAt (50, 15), 0xff232323);
    // A corner of radius 10 leaves the top-left 3 x 3 pixels with no paint at all.
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 0, 3, 3 })) << "rounded corner";
    // Row 0 at mid-width stays empty because the fill starts 1.5 pixels inside the edge.
    EXPECT_FALSE (anyPixelIn (atRest, { 50, 0, 1, 1 })) << "1.5-pixel margin";

    // Pressed and hovered fills contrast by 20 % and 5 % (white over a dark colour).
    expectColourNear (draw (grey, false, true).getPixelAt (50, 15), 0xff4f4f4f); // 35 + 220 x 0.2
    expectColourNear (draw (grey, true, false).getPixelAt (50, 15), 0xff2f2f2f); // 35 + 220 x 0.05
    expectColourNear (draw (grey, true, true).getPixelAt (50, 15), 0xff4f4f4f);  // down wins

    // An unfocused button takes 90 % of the colour's saturation.
    const juce::Colour red (0xffc04040);
    // Saturation is sampled from the fill's centre; 0xffc04040 is saturated, unlike the grey
    // above, so the 0.9 factor becomes measurable.
    EXPECT_NEAR (draw (red, false, false).getPixelAt (50, 15).getSaturation(), red.getSaturation() * 0.9f, 0.01f);

    button.setEnabled (false);
    // A disabled button is drawn at half alpha, 128 of 255, give or take one for rounding.
    EXPECT_NEAR (draw (grey, false, false).getPixelAt (50, 15).getAlpha(), 128, 1);
    // Re-enabled at once so the grouped-edge checks below see the normal alpha.
    button.setEnabled (true);

    // Grouped: the left button of a pair keeps square corners on its right, and vice versa.
    button.setConnectedEdges (juce::Button::ConnectedOnRight);
    auto left = draw (grey, false, false);
    // ConnectedOnRight still rounds the left side, so the top-left 2 x 2 is empty while both
    // right-hand corners at column 99 are painted.
    EXPECT_FALSE (anyPixelIn (left, { 0, 0, 2, 2 }));
    expectColourNear (left.getPixelAt (99, 0), 0xff232323);
    expectColourNear (left.getPixelAt (99, 29), 0xff232323);

    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto right = draw (grey, false, false);
    // ConnectedOnLeft mirrors it: the bottom-right corner is rounded and the top-left pixel is
    // filled.
    EXPECT_FALSE (anyPixelIn (right, { 98, 28, 2, 2 }));
    expectColourNear (right.getPixelAt (0, 0), 0xff232323);
    EXPECT_LT (right.getPixelAt (50, 0).getRed(), 0x30) << "no outline while off";

    // On (or pressed): a one-pixel outline in the white focused-outline colour, half over the edge row.
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = draw (grey, false, false);
    // With the toggle on, the outline lights the top row at mid-width (red above 0x80) while the
    // centre still shows the plain fill.
    EXPECT_GT (on.getPixelAt (50, 0).getRed(), 0x80);
    expectColourNear (on.getPixelAt (50, 15), 0xff232323);
}

TEST (PluginLookAndFeelButtonsTest, ButtonsOfAButtonBarAreOutlinedInTheBarsColour)
{
    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    cv::ravo::AudioPluginAudioProcessor processor;
    // A ButtonBarComponent built on the processor's parameter tree for "mode"; its child 1 is used
    // below as a button that belongs to the bar.
    cv::ravo::ButtonBarComponent bar (processor.getParameterTree(), "mode");
    editor.addAndMakeVisible (bar);
    bar.setBounds (0, 0, 200, 30);

    auto* inBar = dynamic_cast<juce::Button*> (bar.getChildComponent (1));
    // ASSERT stops the test here if child 1 is not a button, because the later call dereferences
    // it.
    ASSERT_NE (inBar, nullptr);
    juce::TextButton alone;
    editor.addAndMakeVisible (alone);

    // A red fill: the left edge is the bar's 2-pixel grey outline in the bar, half-covered red elsewhere.
    const juce::Colour red (0xffc04040);
    // Sizes the button to 100 x 30 and samples pixel (1, 15), inside the edge band, where the
    // bar's outline and a lone button's red fill differ.
    const auto leftEdgeOf = [&] (juce::Button& button)
    {
        button.setSize (100, 30);
        return render (100, 30, [&] (juce::Graphics& g)
                       { lookAndFeel.drawButtonBackground (g, button, red, false, false); })
            .getPixelAt (1, 15);
    };

    // Inside the bar the edge pixel is the bar's grey, not the red fill.
    expectColourNear (leftEdgeOf (*inBar), 0xff232323);
    // The lone button shows red there, half-covered by its 1.5-pixel margin, so its red channel is
    // above 0x40.
    EXPECT_GT (leftEdgeOf (alone).getRed(), 0x40);
}

TEST (PluginLookAndFeelButtonsTest, ImageButtonShadowFollowsToggleHoverPressAndEnablement)
{
    // Hover and press states come from the real mouse, which needs a shown window, so the test is
    // skipped when there is no screen.
    CV_SKIP_WITHOUT_SCREEN();

    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);

    juce::DrawableButton button ("image", juce::DrawableButton::ImageFitted);
    juce::DrawablePath square;
    square.setPath ([]
                    { juce::Path p; p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f); return p; }());
    square.setFill (juce::Colours::white);
    button.setImages (&square);
    editor.addAndMakeVisible (button);
    button.setBounds (20, 20, 40, 40); // the image fills (3, 3, 34, 34) inside the edge indent
    editor.show();

    const auto shadowAlpha = [&]
    {
        const auto image = render (40, 40, [&] (juce::Graphics& g)
                                   { lookAndFeel.drawDrawableButton (g, button, false, false); });
        return image.getPixelAt (20, 20).getAlpha(); // well inside the image: the shadow's full strength
    };

    // Moves the mouse to (5, 5) in the editor, outside the button at 20..60, so the first reading
    // is taken with nothing hovered.
    editor.mouse ({ 5.0f, 5.0f });
    // Traced: 0.4 x 255 = 102, and at rest the shadow sits one pixel right and one pixel down.
    EXPECT_NEAR (shadowAlpha(), 102, 1); // 0.4 at rest
    EXPECT_EQ (PluginLookAndFeel::getShadowOffset (button), juce::Point<int> (1, 1));

    button.setToggleState (true, juce::dontSendNotification);
    // 0.8 x 255 = 204 while toggled on; the toggle is turned off again so the hover reading that
    // follows is not affected.
    EXPECT_NEAR (shadowAlpha(), 204, 1); // 0.8 while on
    button.setToggleState (false, juce::dontSendNotification);

    editor.mouseTo (button, { 20, 20 });
    // 0.6 x 255 = 153 under the mouse, and the shadow drops one more pixel, to (1, 2).
    EXPECT_NEAR (shadowAlpha(), 153, 1); // 0.6 under the mouse
    EXPECT_EQ (PluginLookAndFeel::getShadowOffset (button), juce::Point<int> (1, 2));

    editor.mouseTo (button, { 20, 20 }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (PluginLookAndFeel::getShadowOffset (button), juce::Point<int> (0, 0)) << "pressed: right under the image";

    // A right press does not move the shadow.
    const auto saved = juce::ModifierKeys::currentModifiers;
    // Replaces the global modifier state with a right button only, so the offset is read as if a
    // right press were under way; the saved state is put back right after.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (PluginLookAndFeel::getShadowOffset (button), juce::Point<int> (1, 1));
    juce::ModifierKeys::currentModifiers = saved;
    // Releases the left press over the button, then moves away, so the button is back at rest
    // before the disabled checks.
    editor.mouseTo (button, { 20, 20 });
    editor.mouse ({ 5.0f, 5.0f });

    button.setEnabled (false);
    // 0.2 x 255 = 51 when disabled, with no offset at all.
    EXPECT_NEAR (shadowAlpha(), 51, 1); // half of 0.4
    EXPECT_EQ (PluginLookAndFeel::getShadowOffset (button), juce::Point<int> (0, 0));
    button.setEnabled (true);

    // With the "noShadows" property set, the rendered image is expected to be empty everywhere,
    // not just at its centre.
    button.getProperties().set ("noShadows", true);
    EXPECT_EQ (shadowAlpha(), 0);
    EXPECT_FALSE (anyPixelIn (render (40, 40, [&] (juce::Graphics& g)
                                      { lookAndFeel.drawDrawableButton (g, button, false, false); }),
                              { 0, 0, 40, 40 }));
}

TEST (PluginLookAndFeelButtonsTest, ComboBoxIsARoundedBoxWhoseFillAloneBrightensUnderTheMouse)
{
    CV_SKIP_WITHOUT_SCREEN();

    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    juce::ComboBox box;
    editor.addAndMakeVisible (box);
    box.setBounds (50, 50, 100, 24);
    editor.show();

    // The text label covers the whole box and lets every click through to it.
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 0, 100, 24));
    bool selfClicks = true, childClicks = true;
    // getInterceptsMouseClicks writes into both flags; they start true so the checks pass only if
    // the call sets them false.
    label->getInterceptsMouseClicks (selfClicks, childClicks);
    EXPECT_FALSE (selfClicks);
    EXPECT_FALSE (childClicks);

    // drawComboBox gets a 100 x 24 area with a zero-sized button area, so only the rounded box is
    // drawn.
    const auto draw = [&]
    {
        return render (100, 24, [&] (juce::Graphics& g)
                       { lookAndFeel.drawComboBox (g, 100, 24, false, 0, 0, 0, 0, box); });
    };

    // The mouse starts outside the box so the first render is the unhovered one.
    editor.mouse ({ 5.0f, 5.0f });
    const auto atRest = draw();
    expectColourNear (atRest.getPixelAt (50, 12), 0xff232323);
    expectColourNear (atRest.getPixelAt (1, 12), 0xff232323);
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 0, 2, 2 })) << "corner 10";
    EXPECT_LT (atRest.getPixelAt (0, 12).getAlpha(), 255) << "the 2-pixel outline is centred on 1.5";

    editor.mouseTo (box, { 50, 12 });
    const auto hovered = draw();
    expectColourNear (hovered.getPixelAt (50, 12), 0xff2f2f2f); // 255 - 220 / 1.06
    expectColourNear (hovered.getPixelAt (1, 12), 0xff232323);  // the outline keeps the plain colour
    // Moves the mouse away again so the hover state does not carry into later tests.
    editor.mouse ({ 5.0f, 5.0f });
}

TEST (PluginLookAndFeelButtonsTest, ComboBoxMenuOptionsFollowTheBoxAndItsColumnCount)
{
    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    // The box sits in a panel inside the editor, so finding the menu's parent must go past the
    // box's direct parent to reach the editor.
    juce::Component panel;
    juce::ComboBox box;
    juce::Label label;
    editor.addAndMakeVisible (panel);
    panel.addAndMakeVisible (box);
    box.setBounds (0, 0, 140, 30);
    label.setSize (140, 30);
    // A heading, items with IDs 4, 9 and 2, and a separator; ID 9 is selected.
    box.addSectionHeading ("Numbers");
    box.addItem ("one", 4);
    box.addItem ("two", 9);
    box.addSeparator();
    box.addItem ("three", 2);
    box.setSelectedId (9);

    const auto options = lookAndFeel.getOptionsForComboBoxPopupMenu (box, label);
    EXPECT_EQ (options.getParentComponent(), &editor);
    EXPECT_EQ (options.getTargetComponent(), &box);
    EXPECT_EQ (options.getInitiallySelectedItemId(), 9);
    // The item that must stay visible is the last item's ID, 2, not the selected 9.
    EXPECT_EQ (options.getItemThatMustBeVisible(), 2) << "the last item";
    EXPECT_EQ (options.getMinimumWidth(), 140);
    EXPECT_EQ (options.getStandardItemHeight(), 26) << "roundToInt (25.5)";
    EXPECT_EQ (options.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::downwards);

    // Each tuple is the "numCol" value, then the expected minimum and maximum column counts;
    // absent, 0 and -2 all give 1 and 0, while 3 pins both ends to 3.
    const std::tuple<juce::var, int, int> columns[] = { { {}, 1, 0 }, { 0, 1, 0 }, { -2, 1, 0 }, { 3, 3, 3 } };

    for (const auto& [numCol, minimum, maximum] : columns)
    {
        // Setting the property to a void var is the "absent" case of the first tuple.
        box.getProperties().set ("numCol", numCol);
        const auto o = lookAndFeel.getOptionsForComboBoxPopupMenu (box, label);
        EXPECT_EQ (o.getMinimumNumColumns(), minimum) << numCol.toString();
        EXPECT_EQ (o.getMaximumNumColumns(), maximum) << numCol.toString();
    }

    // Outside an editor the menu goes on the desktop.
    juce::ComboBox loose;
    // A box with no editor above it gives the menu no parent component.
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (loose, label).getParentComponent(), nullptr);
    // The loose box has no items, so there is no last item and the ID that must stay visible is 0.
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (loose, label).getItemThatMustBeVisible(), 0);
}

TEST (PluginLookAndFeelButtonsTest, ComboBoxMenuOpensInsideTheEditorWithTheAskedNumberOfColumns)
{
    CV_SKIP_WITHOUT_SCREEN();

    PluginLookAndFeel lookAndFeel;
    // The look and feel's editor width is set to match the 900-pixel editor, so menu sizes follow
    // this editor.
    lookAndFeel.setEditorWidth (900);
    LookAndFeelEditor editor (lookAndFeel, 900, 600);
    juce::ComboBox box;
    editor.addAndMakeVisible (box);
    box.setBounds (100, 20, 200, 30);

    // 24 items with IDs 1 to 24: enough that the column count the menu uses can be seen.
    for (int i = 1; i <= 24; ++i)
        box.addItem ("Item " + juce::String (i), i);

    editor.show();

    // Opens the menu, pumps the message loop so the menu window is created and laid out, counts
    // columns, then closes and pumps again so the next opening does not find an old menu.
    const auto openAndCountColumns = [&]
    {
        box.showPopup();
        LookAndFeelEditor::pump (100);
        const auto items = menuItemsIn (editor, box);
        const auto columns = countColumns (items);
        // All 24 items must be found every time, so each column count is taken over a complete
        // menu.
        EXPECT_EQ ((int) items.size(), 24);
        box.hidePopup();
        juce::PopupMenu::dismissAllActiveMenus();
        LookAndFeelEditor::pump (100);
        return columns;
    };

    box.getProperties().set ("numCol", 3);
    EXPECT_EQ (openAndCountColumns(), 3);

    box.getProperties().set ("numCol", 2);
    EXPECT_EQ (openAndCountColumns(), 2);

    box.getProperties().set ("numCol", 1);
    EXPECT_EQ (openAndCountColumns(), 1) << "one column that scrolls";

    // Without the property JUCE adds columns until the 24 items of 26 pixels fit below the box.
    box.getProperties().remove ("numCol");
    // With no property the count is left to JUCE, so only a lower bound is checked.
    EXPECT_GE (openAndCountColumns(), 2);
}

TEST (PluginLookAndFeelButtonsTest, PopupMenuFontAndItemSizesFollowTheEditorResizedLast)
{
    PluginLookAndFeel lookAndFeel;
    // With no editor the width is 100; 100 / 35 is about 2.9, below 11, so the 11-pixel minimum
    // applies.
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 11.0f) << "before any editor: 100 / 35 is below the minimum";
    EXPECT_EQ (typefaceOf (lookAndFeel.getPopupMenuFont()), "Red Hat Text Medium");

    {
        // The editor base passes its width on when it is resized.
        cv::testing::TestProcessor processor;
        cv::testing::TestEditor editor (processor);
        editor.setLookAndFeel (&lookAndFeel);
        // Resizing the editor passes its width to the look and feel: 1050 / 35 = 30.
        editor.setSize (1050, 700);
        EXPECT_EQ (lookAndFeel.getEditorWidth(), 1050);
        EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 30.0f);
        editor.setSize (300, 300);
        // 300 / 35 is about 8.6, so the height drops back to the 11 minimum.
        EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 11.0f);
        // The look and feel is detached before the editor goes out of scope at the closing brace.
        editor.setLookAndFeel (nullptr);
    }

    // Set back to 1050, because the test editor last left it at 300.
    lookAndFeel.setEditorWidth (1050);
    int width = 0, height = 0;

    // A separator with standard height 26 is 50 wide and 2 high; with no standard height it is 10
    // high.
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 26, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 2);
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 0, width, height);
    EXPECT_EQ (height, 10);

    // Items: the standard height, text at three quarters of it plus one height of room.
    const juce::String text ("Enhanced analysis");
    // The expected text width uses 19.5, three quarters of the standard height 26.
    const auto textWidth = lookAndFeel.getPopupMenuFont().withHeight (19.5f).getStringWidthFloat (text);
    lookAndFeel.getIdealPopupMenuItemSize (text, false, 26, width, height);
    EXPECT_EQ (height, 26);
    // Traced: width is the text width plus one height of 26; the 1.5 tolerance covers rounding.
    EXPECT_NEAR (width, 26 + textWidth, 1.5);

    lookAndFeel.getIdealPopupMenuItemSize ("i", false, 26, width, height);
    // "i" is narrow, so the width is raised to 2 x 26 = 52.
    EXPECT_EQ (width, 52) << "at least twice the height";

    lookAndFeel.getIdealPopupMenuItemSize (text, false, 0, width, height);
    // With standard height 0 the height follows the 30-pixel menu font: 0.8 x 30 = 24.
    EXPECT_EQ (height, 24) << "0.8 of the 30-pixel menu font";

    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSizeWithOptions ({}), 3);
}

TEST (PluginLookAndFeelButtonsTest, PopupMenuBackgroundItemsSeparatorsAndHeadersTakeTheTableColours)
{
    PluginLookAndFeel lookAndFeel;
    lookAndFeel.setEditorWidth (1050);

    const auto background = render (60, 40, [&] (juce::Graphics& g)
                                    { lookAndFeel.drawPopupMenuBackgroundWithOptions (g, 60, 40, {}); });
    // The menu background is slightly translucent (alpha 0xfa) and has rounded corners, so pixel
    // (0, 0) stays empty.
    expectColourNear (background.getPixelAt (30, 20), 0xfa2b2b2b);
    EXPECT_FALSE (anyPixelIn (background, { 0, 0, 1, 1 })) << "rounded corner";

    // Draws one 200 x 30 non-separator item with no submenu, shortcut, icon or text colour, so
    // only the text and any bar depend on the flags.
    const auto item = [&] (bool active, bool highlighted, bool ticked, const juce::String& text = "Linear")
    {
        return render (200, 30, [&] (juce::Graphics& g)
                       { lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, active, highlighted, ticked, false, text, {}, nullptr, nullptr); });
    };

    // Finds the highest alpha anywhere, which measures the text's opacity regardless of where the
    // glyphs land.
    const auto strongestAlpha = [] (const juce::Image& image)
    {
        int strongest = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());
        return strongest;
    };

    // Finds the lowest red channel among fully opaque pixels, which picks out dark text on a
    // bright bar and ignores antialiased edges.
    const auto darkestRed = [] (const juce::Image& image)
    {
        int darkest = 255;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.isOpaque())
                    darkest = juce::jmin (darkest, (int) pixel.getRed());
        return darkest;
    };

    // Plain items: text only, fully opaque when active, at 0.4 when not.
    EXPECT_EQ (strongestAlpha (item (true, false, false)), 255);
    // Inactive text is at 0.4 x 255 = 102, within 2.
    EXPECT_NEAR (strongestAlpha (item (false, false, false)), 102, 2);
    EXPECT_FALSE (anyPixelIn (item (true, false, false), { 0, 0, 200, 4 })) << "no bar";

    // Ticked: a bar in the highlighted background (inset by 1 with corner 3) and dark text, even
    // when inactive.
    const auto ticked = item (false, false, true);
    // Pixel (190, 15) lies on the bar past the end of the text, so it shows the bar colour alone.
    expectColourNear (ticked.getPixelAt (190, 15), 0xfff2f2f2);
    // The 1-pixel inset keeps row 0 empty.
    EXPECT_FALSE (anyPixelIn (ticked, { 0, 0, 200, 1 }));
    EXPECT_NEAR (darkestRed (ticked), 0x23, 3) << "the text in the highlighted text colour at full opacity";

    // Highlighted: the same bar at alpha 184.
    const auto highlighted = item (true, true, false);
    // A highlighted item gets the same bar but at alpha 184.
    EXPECT_EQ (highlighted.getPixelAt (190, 15).getAlpha(), 184);

    // A text too wide for the item is set smaller and stays inside it, on one line.
    const auto longText = item (true, false, false, "A very long entry that cannot fit into two hundred pixels");
    // The last two columns stay empty, so the long text is kept inside the item.
    EXPECT_FALSE (anyPixelIn (longText, { 198, 0, 2, 30 }));
    // Some text still reaches 150..190, so the text is shrunk to fit rather than left off.
    EXPECT_TRUE (anyPixelIn (longText, { 150, 0, 40, 30 }));

    // Separators: a one-pixel line at h / 2 - 1, the menu background contrasted by 15 %.
    const auto separator = render (100, 10, [&] (juce::Graphics& g)
                                   { lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    // Traced: h = 10, so the line is at 10 / 2 - 1 = row 4.
    expectColourNear (separator.getPixelAt (50, 4), 0xfb4c4c4c);
    // Nothing above or below row 4, and the first four columns are empty too, so the line starts
    // inset from the left.
    EXPECT_FALSE (anyPixelIn (separator, { 0, 0, 100, 4 }));
    EXPECT_FALSE (anyPixelIn (separator, { 0, 5, 100, 5 }));
    EXPECT_FALSE (anyPixelIn (separator, { 0, 0, 4, 10 }));

    // Section headers: a band from 15 % to 85 % of the height, the header colour contrasted by 90 %.
    const auto header = render (100, 40, [&] (juce::Graphics& g)
                                { lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 100, 40 }, "Maps"); });
    expectColourNear (header.getPixelAt (95, 6), 0xffeaeaea); // 50 + 205 x 0.9
    expectColourNear (header.getPixelAt (95, 33), 0xffeaeaea);
    // With height 40 the band runs from 0.15 x 40 = 6 to 0.85 x 40 = 34, so rows 0..5 and 34..39
    // stay empty.
    EXPECT_FALSE (anyPixelIn (header, { 0, 0, 100, 6 }));
    EXPECT_FALSE (anyPixelIn (header, { 0, 34, 100, 6 }));
}

TEST (PluginLookAndFeelButtonsTest, TickedItemIsABarInTheEditorsMenusAndATickMarkInThoseOfJuceWindows)
{
    PluginLookAndFeel lookAndFeel;
    lookAndFeel.setEditorWidth (1050);

    LookAndFeelEditor editor (lookAndFeel, 1050);
    juce::TextButton inEditor, inWindow;
    editor.addAndMakeVisible (inEditor);
    // A DocumentWindow that is not put on the desktop; it only serves as a non-editor parent for
    // the button that opens the menu.
    juce::DocumentWindow window ("window", juce::Colours::black, 0, false);
    // The Component:: qualifier calls the base class's addAndMakeVisible, so the button becomes a
    // direct child of the window rather than going through ResizableWindow's own version.
    window.Component::addAndMakeVisible (inWindow);

    juce::PopupMenu::Item item ("Play the input through the output");
    item.itemID = 1;
    item.isTicked = true;

    // Sets the tick on the shared item, then draws it with the given button as the menu's target
    // component; the target is what decides between bar and mark.
    const auto draw = [&] (juce::Component& opener, bool ticked)
    {
        item.isTicked = ticked;
        return render (300, 22, [&] (juce::Graphics& g)
                       { lookAndFeel.drawPopupMenuItemWithOptions (g, { 0, 0, 300, 22 }, false, item, juce::PopupMenu::Options().withTargetComponent (&opener)); });
    };

    // The editor's menus: a bar in the highlighted background colour.
    expectColourNear (draw (inEditor, true).getPixelAt (290, 11), 0xfff2f2f2);

    // JUCE's windows: no bar, the text as when unticked, and a mark in front of it.
    const auto ticked = draw (inWindow, true), unticked = draw (inWindow, false);
    EXPECT_FALSE (anyPixelIn (ticked, { 280, 0, 20, 22 })) << "no bar";

    // Scans columns from the left of the unticked render until the first one with any paint; that
    // column is where the text starts.
    int textLeft = 0;
    while (textLeft < 300 && ! anyPixelIn (unticked, { textLeft, 0, 1, 22 }))
        ++textLeft;

    // Everything left of the text is empty when unticked...
    EXPECT_FALSE (anyPixelIn (unticked, { 0, 0, textLeft, 22 }));
    // ...but holds the mark when ticked.
    EXPECT_TRUE (anyPixelIn (ticked, { 0, 0, textLeft, 22 })) << "a mark in front of the text";
    // From the text's first column onward both renders match pixel for pixel, so the tick changes
    // nothing but the mark.
    EXPECT_TRUE (ravo::test::samePixels (ticked.getClippedImage ({ textLeft, 0, 300 - textLeft, 22 }), unticked.getClippedImage ({ textLeft, 0, 300 - textLeft, 22 })));

    // Their items are wider by the column that keeps the mark clear of the text.
    int editorWidth = 0, windowWidth = 0, height = 0;
    lookAndFeel.getIdealPopupMenuItemSizeWithOptions (item.text, false, 22, editorWidth, height, juce::PopupMenu::Options().withTargetComponent (&inEditor));
    lookAndFeel.getIdealPopupMenuItemSizeWithOptions (item.text, false, 22, windowWidth, height, juce::PopupMenu::Options().withTargetComponent (&inWindow));
    // For a standard height of 22, the window's item is 22 wider, the room the mark needs.
    EXPECT_EQ (windowWidth, editorWidth + 22);

    // Detaches both buttons from their parents before the locals are destroyed at the end of
    // scope.
    editor.removeAllChildren();
    window.Component::removeAllChildren();
}
