// The colour-map chooser: the list of the 46 maps with their gradient previews, bound to
// "colourMap" both ways, and a picture of the closed combo box above its list, kept as
// out/test-artefacts/colour-map-chooser.png.

#include "ImageTestHelpers.h"
#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"
#include "TestPluginProcessor.h"
#include "editor/ColourComboBoxControl.h"
#include "editor/ColourMapMenuItem.h"
#include "editor/CyclingArrowsComponent.h"

using cv::ravo::ColourComboBoxControl;
using cv::ravo::ColourMapMenuItem;
using cv::ravo::ColourMapPreviewComponent;
using ravo::test::isNear;

namespace
{
    // The list as the user sees it: gray, then the others alphabetically.
    const juce::StringArray listOrder { "gray", "amber", "amethyst", "apple", "arctic", "bubblegum", "chroma", "cividis", "cosmic", "cubehelix", "dusk", "eclipse", "ember", "emerald", "fall", "flamingo", "freeze", "gem", "ghostlight", "gothic", "horizon", "inferno", "jungle", "lavender", "lilac", "magma", "mako", "neon", "nuclear", "ocean", "pepper", "plasma", "rainforest", "rocket", "sapphire", "savanna", "sepia", "sunburst", "swamp", "torch", "toxic", "tree", "tropical", "turbo", "viridis", "voltage" };

    // Walks the combo box's root menu in item order and casts each custom component. The cast
    // gives null when an item has no such component, which the tests assert against.
    std::vector<ColourMapMenuItem*> menuItemsOf (juce::ComboBox& comboBox)
    {
        std::vector<ColourMapMenuItem*> items;

        for (juce::PopupMenu::MenuItemIterator it (*comboBox.getRootMenu()); it.next();)
            items.push_back (dynamic_cast<ColourMapMenuItem*> (it.getItem().customComponent.get()));

        return items;
    }

    // Dereferences the lookup, so "colourMap" must exist.
    juce::RangedAudioParameter& colourMapOf (cv::ravo::AudioPluginAudioProcessor& processor)
    {
        return *processor.getParameterTree().getParameter ("colourMap");
    }

    // Maps the normalised value back to the choice index, rounding away float error.
    int choiceIndex (juce::RangedAudioParameter& parameter)
    {
        return juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue()));
    }

    // Renders the component at its current size.
    juce::Image snapshotOf (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds());
    }
} // namespace

TEST (ColourComboBoxControlTest, ListsGrayThenTheOtherMapsAlphabeticallyEachWithItsPreview)
{
    cv::ravo::AudioPluginAudioProcessor processor;
    // The parameter's choices fix each map's index. The list order below is a separate order.
    const auto& mapNames = dynamic_cast<juce::AudioParameterChoice&> (colourMapOf (processor)).choices;
    ColourComboBoxControl control (processor, "colourMap");
    auto& comboBox = control.getComboBox();

    EXPECT_EQ (comboBox.getComponentID(), "colourMap");
    // Neither the control nor its combo box takes keyboard focus, whether asked directly or on a
    // click.
    EXPECT_FALSE (control.getWantsKeyboardFocus() || control.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (comboBox.getWantsKeyboardFocus() || comboBox.getMouseClickGrabsKeyboardFocus());

    // Item IDs are map indexes + 1, whatever the place in the list.
    ASSERT_EQ (comboBox.getNumItems(), listOrder.size());
    const auto items = menuItemsOf (comboBox);
    ASSERT_EQ ((int) items.size(), listOrder.size());

    for (int i = 0; i < listOrder.size(); ++i)
    {
        SCOPED_TRACE (listOrder[i]);
        // The position in the list and the map index differ. Amber is at list position 1 but is
        // map 10.
        const auto mapIndex = mapNames.indexOf (listOrder[i]);
        EXPECT_EQ (comboBox.getItemText (i), listOrder[i]);
        // The item ID is mapIndex + 1, so gray, map 0, gets ID 1 rather than 0, which JUCE's
        // ComboBox treats as no selection.
        EXPECT_EQ (comboBox.getItemId (i), mapIndex + 1);

        ASSERT_NE (items[(size_t) i], nullptr);
        EXPECT_TRUE (items[(size_t) i]->isTriggeredAutomatically());
        EXPECT_EQ (items[(size_t) i]->getPreview().mapIndex, mapIndex);
        EXPECT_EQ (items[(size_t) i]->getPreview().nameLabel.getText(), listOrder[i]);
    }

    // Worked IDs: gray is map 0 so ID 1, amber map 10 gives 11, cubehelix map 1 gives 2, voltage
    // map 45 gives 46.
    for (const auto& [name, id] : { std::pair { "gray", 1 }, { "amber", 11 }, { "cubehelix", 2 }, { "voltage", 46 } })
        EXPECT_EQ (comboBox.getItemId (listOrder.indexOf (name)), id) << name;

    // Without a choice parameter the control is an empty combo box.
    for (const auto* id : { "floor", "noSuchParameter" })
    {
        ColourComboBoxControl unbound (processor, id);
        EXPECT_EQ (unbound.getComboBox().getNumItems(), 0) << id;
        EXPECT_FALSE (unbound.getComboBox().isVisible()) << id;
    }
}

TEST (ColourComboBoxControlTest, FollowsTheColourMapParameterBothWays)
{
    cv::ravo::AudioPluginAudioProcessor processor;
    auto& colourMap = colourMapOf (processor);
    ColourComboBoxControl control (processor, "colourMap");
    auto& comboBox = control.getComboBox();
    // A new control shows gray before anything is set.
    EXPECT_EQ (comboBox.getText(), "gray");

    // A pick in the list sets the map's index, in one gesture.
    for (const auto& [name, index] : { std::pair { "voltage", 45 }, { "amber", 10 }, { "cubehelix", 1 }, { "gray", 0 } })
    {
        SCOPED_TRACE (name);
        testing_support::GestureCounter gestures (colourMap);
        // setSelectedItemIndex takes the list position, not the map index. Amber is picked at
        // position 1 and must set index 10.
        comboBox.setSelectedItemIndex (listOrder.indexOf (name), juce::sendNotificationSync);
        EXPECT_EQ (choiceIndex (colourMap), index);
        EXPECT_EQ (gestures.begun, 1);
        EXPECT_EQ (gestures.ended, 1);
    }

    // The host's changes, from the audio thread, show in the closed combo box. A padding choice
    // past the maps shows the map it stands for, the first.
    for (const auto& [index, name] : { std::pair { 2, "viridis" }, { 45, "voltage" }, { 9, "turbo" }, { 45, "voltage" }, { 100, "gray" } })
    {
        SCOPED_TRACE (index);
        testing_support::setFromAudioThread (colourMap, (float) index);
        testing_support::pumpMessages();
        EXPECT_EQ (comboBox.getText(), name);
    }
}

TEST (ColourComboBoxControlTest, ArrowsWiredAsInTheSettingsPanelStepThroughTheListAndWrapAround)
{
    cv::ravo::AudioPluginAudioProcessor processor;
    auto& colourMap = colourMapOf (processor);
    ColourComboBoxControl control (processor, "colourMap");
    auto& comboBox = control.getComboBox();

    // The settings panel steps through the list's own order, wrapping at both ends.
    cv::ravo::CyclingArrowsComponent arrows;
    arrows.setSize (73, 44);
    // A wrapping step over list positions. Adding n before the second % keeps C++'s negative
    // remainder in range. With n = 46, position 0 and delta -1 give (-1 % 46 + 46) % 46 = 45,
    // voltage; position 45 and delta +1 give 46 % 46 = 0, gray.
    const auto step = [&comboBox] (int delta)
    {
        const auto n = comboBox.getNumItems();
        const auto next = ((comboBox.getSelectedItemIndex() + delta) % n + n) % n;
        // The selection is posted with sendNotificationAsync, so the parameter changes only once
        // messages are pumped below.
        comboBox.setSelectedId (comboBox.getItemId (next), juce::sendNotificationAsync);
    };
    arrows.onPrevious = [step]
    { step (-1); };
    arrows.onNext = [step]
    { step (1); };

    struct Case
    {
        int fromIndex;
        bool next;
        int expectedIndex;
    };

    // Each case starts at a map index and expects the map index one list step away. Viridis is map
    // 2 at list position 44, so next lands on position 45, voltage, map 45.
    const Case cases[] = {
        { 0, true, 10 },  // gray -> amber
        { 45, true, 0 },  // voltage -> gray
        { 0, false, 45 }, // gray -> voltage
        { 10, false, 0 }, // amber -> gray
        { 2, true, 45 },  // viridis -> voltage
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.fromIndex) + (c.next ? " next" : " previous"));
        testing_support::setFromAudioThread (colourMap, (float) c.fromIndex);
        testing_support::pumpMessages();

        // Child 0 is the next arrow and child 1 the previous arrow.
        auto& button = *arrows.getChildComponent (c.next ? 0 : 1);
        // Point (5, 5) lies inside either 36-wide arrow at the 73 by 44 size set above.
        button.mouseDown (cv::testing::mouseEventAt (button, { 5.0f, 5.0f }));
        button.mouseUp (cv::testing::mouseEventAt (button, { 5.0f, 5.0f }));
        testing_support::pumpMessages();
        EXPECT_EQ (choiceIndex (colourMap), c.expectedIndex);
    }
}

TEST (ColourComboBoxControlTest, NamesGiveTheirMapIndexAndAnythingElseGray)
{
    // Only an exact, case-sensitive map name gives its index. A capitalised name, a trailing
    // space, an empty string or an unknown name all give 0, gray.
    const std::pair<const char*, int> cases[] = {
        { "gray", 0 },
        { "cubehelix", 1 },
        { "viridis", 2 },
        { "turbo", 9 },
        { "amber", 10 },
        { "voltage", 45 },
        { "Viridis", 0 },
        { "Gray", 0 },
        { "", 0 },
        { "viridis ", 0 },
        { "rainbow", 0 },
    };

    for (const auto& [name, index] : cases)
        EXPECT_EQ (cv::ravo::getColourMapIndex (name), index) << "'" << name << "'";
}

TEST (ColourMapPreviewTest, BarAndNameShareTheWidth)
{
    const auto lookAndFeel = cv::ravo::AudioPluginAudioProcessorEditor::DefaultPluginLookAndFeel::getSharedInstance();

    struct Case
    {
        int width, height;
        bool showName;
        juce::Rectangle<int> name;
        juce::Rectangle<float> bar;
    };

    // With a name at 350 by 50, the bar starts 8.5 in, is 33 = 50 - 17 high, and ends at 184.5.
    // The name runs from 193 to 350. Without a name at 358 by 44, the bar insets 2.5 and is 353 =
    // 358 - 5 wide. At widths 10 and 4 the bar width is 0, not negative.
    const Case cases[] = {
        { 350, 50, true, { 193, 0, 157, 50 }, { 8.5f, 8.5f, 176.0f, 33.0f } },
        { 358, 44, false, {}, { 2.5f, 2.5f, 353.0f, 39.0f } },
        { 10, 50, true, { 6, 0, 4, 50 }, { 8.5f, 8.5f, 0.0f, 33.0f } },
        { 4, 44, false, {}, { 2.5f, 2.5f, 0.0f, 39.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + (c.showName ? " with name" : ""));
        // Map 2 is viridis, which the label check below expects.
        ColourMapPreviewComponent preview (2, c.showName);
        preview.setSize (c.width, c.height);

        EXPECT_EQ (preview.getBarArea(), c.bar);
        EXPECT_EQ (preview.nameLabel.getParentComponent() == &preview, c.showName);
        EXPECT_EQ (preview.nameLabel.getText(), "viridis");

        if (c.showName)
        {
            EXPECT_EQ (preview.nameLabel.getBounds(), c.name);
        }

        // Too narrow for a bar: only the background shows.
        if (c.bar.isEmpty())
        {
            // A preview with a name takes the popup menu's background colour. A preview without
            // one takes its own backgroundColourId.
            const auto background = preview.findColour (c.showName ? (int) juce::PopupMenu::backgroundColourId : (int) ColourMapPreviewComponent::backgroundColourId);
            const auto shown = snapshotOf (preview).getPixelAt (c.width / 2, c.height / 2);
            EXPECT_EQ (shown.getAlpha(), background.getAlpha());
            EXPECT_PRED3 (isNear, shown, background.getARGB() & 0xffffff, 1); // read back premultiplied
        }
    }
}

TEST (ColourMapPreviewTest, BarShowsTheGradientOfItsMap)
{
    const auto lookAndFeel = cv::ravo::AudioPluginAudioProcessorEditor::DefaultPluginLookAndFeel::getSharedInstance();

    // First, middle and last colours from the published maps: the middle is entry 128 of the
    // 256-entry tables, halfway between stops 4 and 5 of the ten-stop ones and entry 1280 of gray.
    struct Case
    {
        int mapIndex;
        const char* name;
        juce::uint32 first, middle, last;
    };

    const Case cases[] = {
        { 0, "gray", 0x000000, 0x717171, 0xffffff },
        { 2, "viridis", 0x440154, 0x218f8b, 0xfde724 },
        { 9, "turbo", 0x30123b, 0xa4fc3c, 0x7a0403 },
        { 10, "amber", 0x000000, 0xa64c27, 0xfbf357 },
        { 31, "neon", 0xa70c03, 0x838ffd, 0x8efe15 },
        { 44, "tropical", 0x900ea5, 0xcf8203, 0x44fcfc },
        { 45, "voltage", 0x000000, 0x8252e5, 0xffffff },
        { 46, "", 0x000003, 0xb53677, 0xfbfcbf }, // past the maps: magma's colours, no name
    };

    // A settings-panel preview, whose bar runs from x = 2.5 to 355.5; the middle sample falls on
    // entry 128 of 256.
    ColourMapPreviewComponent preview (0, false);
    preview.setSize (358, 44);
    constexpr int y = 22;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mapIndex);
        // The map index and label are set by hand. updateGradient is called after them so the
        // snapshot shows the new map.
        preview.mapIndex = c.mapIndex;
        preview.nameLabel.setText (cv::ravo::ColourMap::getColourMapNames()[c.mapIndex], juce::dontSendNotification);
        preview.updateGradient();
        EXPECT_EQ (preview.nameLabel.getText(), c.name);

        const auto picture = snapshotOf (preview);
        // The end pixels lie 0.7 of a table entry inside the bar, and some maps turn fast there.
        EXPECT_PRED3 (isNear, picture.getPixelAt (3, y), c.first, 16);
        // Pixel 179's centre, 179.5, lies (179.5 - 2.5) / 353, about 0.501, along the bar.
        EXPECT_PRED3 (isNear, picture.getPixelAt (179, y), c.middle, 8);
        EXPECT_PRED3 (isNear, picture.getPixelAt (354, y), c.last, 16);
        // Pixel 1 lies left of the bar's start at 2.5, so it shows the preview's background.
        EXPECT_EQ (picture.getPixelAt (1, y), juce::Colour (0xff232323));
    }

    // A new preview names its map itself.
    EXPECT_EQ (ColourMapPreviewComponent (46, true).nameLabel.getText(), "");
    EXPECT_EQ (ColourMapPreviewComponent (9, true).nameLabel.getText(), "turbo");
}

TEST (ColourMapMenuItemTest, IdealSizeFollowsTheEditorWidthAndTheHighlightLightensTheItem)
{
    struct BareEditor : juce::AudioProcessorEditor
    {
        explicit BareEditor (juce::AudioProcessor& p)
            : AudioProcessorEditor (p)
        {
        }
    };

    testing_support::TestPluginProcessor processor;

    // In each case the width is seven times the height: 350 by 50, 196 by 28, 175 by 25.
    const std::pair<int, juce::Point<int>> cases[] = { { 1818, { 350, 50 } }, { 1050, { 196, 28 } }, { 909, { 175, 25 } } };

    for (const auto& [editorWidth, expected] : cases)
    {
        SCOPED_TRACE (editorWidth);
        BareEditor editor (processor);
        editor.setSize (editorWidth, 500);
        juce::Component list;
        editor.addAndMakeVisible (list);
        // The item sits two levels below the editor, inside the list component.
        ColourMapMenuItem item (3);
        list.addAndMakeVisible (item);

        int width = 0, height = 0;
        item.getIdealSize (width, height);
        EXPECT_EQ (juce::Point<int> (width, height), expected);
    }

    // In a list of its own window, with no editor above it.
    ColourMapMenuItem item (3);
    int width = 0, height = 0;
    item.getIdealSize (width, height);
    // With no editor above it, the ideal size matches the 1818-wide case, 350 by 50.
    EXPECT_EQ (juce::Point<int> (width, height), juce::Point<int> (350, 50));

    item.setSize (350, 50);
    // The preview fills the whole item.
    EXPECT_EQ (item.getPreview().getBounds(), item.getLocalBounds());
    const auto plain = snapshotOf (item).getPixelAt (100, 25);
    item.setHighlighted (true);
    const auto highlighted = snapshotOf (item).getPixelAt (100, 25);
    // The highlighted item must be brighter at the same pixel than the plain one.
    EXPECT_GT (highlighted.getBrightness(), plain.getBrightness());
}

TEST (ColourComboBoxControlTest, PictureOfTheChooserAndItsList)
{
    const auto lookAndFeel = cv::ravo::AudioPluginAudioProcessorEditor::DefaultPluginLookAndFeel::getSharedInstance();
    cv::ravo::AudioPluginAudioProcessor processor;
    ColourComboBoxControl control (processor, "colourMap");
    control.setSize (270, 60);
    // Setting map 2 makes the closed box show viridis in the picture.
    testing_support::setFromAudioThread (colourMapOf (processor), 2.0f);
    testing_support::pumpMessages();

    // The list's items in three columns, filled top to bottom as a drop-down list does.
    constexpr int itemWidth = 350, itemHeight = 50, rows = 16, margin = 10;
    // The image is 3 * 350 + 20 = 1070 wide and 60 + 20 + 800 + 10 = 890 high: the combo box, a
    // gap, 16 rows of items and a bottom margin.
    auto picture = juce::Image (juce::Image::RGB, 3 * itemWidth + 2 * margin, control.getHeight() + 2 * margin + rows * itemHeight + margin, true);
    juce::Graphics g (picture);
    g.fillAll (juce::Colour (0xff323232));
    g.drawImageAt (snapshotOf (control), margin, margin);

    // The list begins below the combo box's 60 pixels and two margins, at y 80.
    const auto listTop = control.getHeight() + 2 * margin;
    g.setColour (lookAndFeel->lookAndFeel.findColour (juce::PopupMenu::backgroundColourId));
    g.fillRect (margin, listTop, 3 * itemWidth, rows * itemHeight);

    const auto items = menuItemsOf (control.getComboBox());

    for (size_t i = 0; i < items.size(); ++i)
    {
        items[i]->setSize (itemWidth, itemHeight);
        // Only list position 2, amethyst, is drawn highlighted. The highlight is turned off again
        // after its snapshot.
        items[i]->setHighlighted (i == 2);
        // Item i goes in column i / 16 and row i % 16. Item 17 lands at x 360 and y 130, and the
        // 46 items fill columns of 16, 16 and 14.
        g.drawImageAt (snapshotOf (*items[i]), margin + (int) i / rows * itemWidth, listTop + (int) i % rows * itemHeight);
        items[i]->setHighlighted (false);
    }

    EXPECT_TRUE (ravo::test::writeArtefact (picture, "colour-map-chooser.png"));
}
