// Every kind of widget the plug-in look and feel draws, in one picture kept as
// out/test-artefacts/plugin-look-and-feel-widgets.png: text buttons in each state, image buttons,
// combo boxes with their menus (one of them in three columns), a menu with headers, ticks,
// separators and a sub-menu, sliders of each style, slider text boxes and labels.

#include "EditorTestHelpers.h"
#include "PluginLookAndFeelTestHelpers.h"
#include "TestArtefacts.h"

using cv::ravo::PluginLookAndFeel;
using ravo::test::LookAndFeelEditor;

namespace
{
    // Holds every widget of the picture on one 1818 x 1000 editor, each placed at fixed pixel
    // bounds. The editor is declared first, so it is destroyed after all the widgets it shows.
    struct WidgetBoard
    {
        explicit WidgetBoard (PluginLookAndFeel& lookAndFeel)
            : editor (lookAndFeel, 1818, 1000)
        {
            // Text buttons: normal, hover, down, on, disabled, and a grouped pair.
            const char* names[] = { "Normal", "Hover", "Down", "On", "Disabled", "Static", "Scroll" };

            // Seven buttons 150 pixels apart and 140 wide, starting at x = 20, 170, 320 and so on.
            // Index 5 ("Static") lands at 770 and index 6 ("Scroll") at 920.
            for (int i = 0; i < 7; ++i)
            {
                auto& button = textButtons.emplace_back (std::make_unique<juce::TextButton> (names[i]));
                editor.addAndMakeVisible (*button);
                button->setBounds (20 + i * 150, 20, 140, 50);
            }

            // These states are forced directly rather than through mouse events, so each button
            // shows its state in the picture without being touched.
            textButtons[1]->setState (juce::Button::buttonOver);
            textButtons[2]->setState (juce::Button::buttonDown);
            textButtons[3]->setToggleState (true, juce::dontSendNotification);
            textButtons[4]->setEnabled (false);
            // "Static" and "Scroll" form the grouped pair: index 5 is joined on its right, index 6
            // on its left, and only index 6 is toggled on.
            textButtons[5]->setConnectedEdges (juce::Button::ConnectedOnRight);
            textButtons[6]->setConnectedEdges (juce::Button::ConnectedOnLeft);
            textButtons[6]->setToggleState (true, juce::dontSendNotification);
            // Index 5 is made one pixel wider than the others, so it ends at x = 911, while its
            // partner starts at 920.
            textButtons[5]->setBounds (770, 20, 141, 50);

            // Image buttons: at rest, on, without shadow.
            juce::Path chevron;
            // A right-pointing triangle 10 wide and 14 high, filled mid grey. The one drawable is
            // given to all three image buttons through setImages.
            chevron.addTriangle (0.0f, 0.0f, 10.0f, 7.0f, 0.0f, 14.0f);
            arrow.setPath (chevron);
            arrow.setFill (juce::Colour (0xff808080));

            for (int i = 0; i < 3; ++i)
            {
                // ImageFitted scales the triangle into each 50 x 50 button, placed at x = 1100,
                // 1170 and 1240.
                auto& button = imageButtons.emplace_back (std::make_unique<juce::DrawableButton> ("image", juce::DrawableButton::ImageFitted));
                button->setImages (&arrow);
                editor.addAndMakeVisible (*button);
                button->setBounds (1100 + i * 70, 20, 50, 50);
            }

            imageButtons[1]->setToggleState (true, juce::dontSendNotification);
            // The second button is toggled on and the third carries the "noShadows" property.
            // Together they give the three cases named above: at rest, on, and without shadow.
            imageButtons[2]->getProperties().set ("noShadows", true);

            // Combo boxes: a plain one, one whose menu has three columns.
            plainBox.addSectionHeading ("Resolution");
            // Item IDs 1 to 5 hold 256 << i, that is 256, 512, 1024, 2048 and 4096. Selecting ID 3
            // therefore shows 1024. The disabled entry sits after the separator as ID 9.
            for (int i = 0; i < 5; ++i)
                plainBox.addItem (juce::String (256 << i), i + 1);
            plainBox.addSeparator();
            plainBox.addItem ("Disabled size", 9);
            plainBox.setItemEnabled (9, false);
            plainBox.setSelectedId (3);
            editor.addAndMakeVisible (plainBox);
            plainBox.setBounds (20, 100, 250, 40);

            // Twelve entries with IDs 1 to 12, so selecting ID 4 shows "viridis". The "numCol"
            // property of 3 is what the test later checks as three distinct column positions in
            // the open menu.
            const char* maps[] = { "magma", "inferno", "plasma", "viridis", "cividis", "turbo", "grey", "ice", "fire", "ocean", "forest", "sunset" };
            for (int i = 0; i < 12; ++i)
                mapsBox.addItem (maps[i], i + 1);
            mapsBox.setSelectedId (4);
            mapsBox.getProperties().set ("numCol", 3);
            editor.addAndMakeVisible (mapsBox);
            mapsBox.setBounds (620, 100, 250, 40);

            // Labels of the four font categories.
            for (int category = 0; category < 4; ++category)
            {
                // Each label carries its category 0 to 3 in the "cat" property. They are stacked
                // 60 pixels apart at y = 100, 160, 220 and 280.
                auto& label = labels.emplace_back (std::make_unique<juce::Label> (juce::String(), "Category " + juce::String (category)));
                label->getProperties().set ("cat", category);
                editor.addAndMakeVisible (*label);
                label->setBounds (1250, 100 + category * 60, 400, 60);
            }

            // Sliders: horizontal at rest and under the mouse, a range, vertical ones, a disabled
            // one, a value box and JUCE's rotary drawing.
            const auto addSlider = [this] (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition box, juce::Rectangle<int> bounds)
            {
                // Every slider shares the range -120 to 0 in steps of 1 and starts at -50. The raw
                // pointer returned stays valid because the vector owns each slider through a
                // unique_ptr, so growing the vector never moves the slider itself.
                auto& slider = sliders.emplace_back (std::make_unique<juce::Slider> (style, box));
                slider->setRange (-120.0, 0.0, 1.0);
                slider->setValue (-50.0);
                editor.addAndMakeVisible (*slider);
                slider->setBounds (bounds);
                return slider.get();
            };

            addSlider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, { 20, 520, 400, 40 });
            // This pointer is kept so the test can move the mouse over this second horizontal
            // slider and capture its hover state.
            hoveredSlider = addSlider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, { 20, 580, 400, 40 });
            auto* range = addSlider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox, { 20, 640, 400, 40 });
            // Places the two thumbs of the range slider at -90 and -30.
            range->setMinAndMaxValues (-90.0, -30.0);
            addSlider (juce::Slider::LinearBar, juce::Slider::TextBoxRight, { 20, 700, 400, 40 });
            addSlider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, { 20, 760, 400, 40 })->setEnabled (false);
            addSlider (juce::Slider::LinearVertical, juce::Slider::NoTextBox, { 460, 520, 40, 280 });
            addSlider (juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, { 520, 520, 80, 280 });
            auto* valueBox = addSlider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, { 640, 520, 160, 60 });
            // Setting a component property notifies nothing, so resized() is called by hand to lay
            // the slider out again with "buttonSlider" set.
            valueBox->getProperties().set ("buttonSlider", true);
            valueBox->resized();
            addSlider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, { 640, 620, 160, 180 });
        }

        LookAndFeelEditor editor;
        std::vector<std::unique_ptr<juce::TextButton>> textButtons;
        juce::DrawablePath arrow;
        std::vector<std::unique_ptr<juce::DrawableButton>> imageButtons;
        juce::ComboBox plainBox, mapsBox;
        std::vector<std::unique_ptr<juce::Label>> labels;
        std::vector<std::unique_ptr<juce::Slider>> sliders;
        // Points into sliders, which owns the object; it is null until the constructor runs
        // addSlider.
        juce::Slider* hoveredSlider = nullptr;
    };

    /** The one menu window open inside the editor. */
    juce::Component* findMenuWindow (juce::Component& editor, const std::vector<juce::Component*>& widgets)
    {
        // Any visible child that was not recorded in widgets before the menus opened must be a
        // menu window, since menus open with the editor as parent. The first such child is
        // returned, or nullptr when there is none.
        for (auto* child : editor.getChildren())
            if (std::find (widgets.begin(), widgets.end(), child) == widgets.end() && child->isVisible())
                return child;

        return nullptr;
    }
} // namespace

TEST (PluginLookAndFeelSnapshotTest, EveryWidgetKindInOnePicture)
{
    CV_SKIP_WITHOUT_SCREEN();

    PluginLookAndFeel lookAndFeel;
    // Given the same 1818 as the width of the editor that WidgetBoard creates.
    lookAndFeel.setEditorWidth (1818);
    WidgetBoard board (lookAndFeel);
    auto& editor = board.editor;
    editor.show();

    // Records the children before any menu opens, so that findMenuWindow can tell a menu window
    // apart from the widgets.
    std::vector<juce::Component*> widgets;
    for (auto* child : editor.getChildren())
        widgets.push_back (child);

    // The mouse is moved to (200, 20) inside the 400 x 40 slider and events are pumped before the
    // base snapshot is taken. This way the hover drawing appears in the picture.
    editor.mouseTo (*board.hoveredSlider, { 200, 20 });
    auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    // Every menu snapshot is drawn into picture through this context, on top of the base snapshot.
    juce::Graphics composite (picture);

    // Open menus close when no window of the process has the focus.
    editor.setWantsKeyboardFocus (true);
    editor.grabKeyboardFocus();

    // Each menu is taken from its own snapshot and laid into the picture where it opened.
    const auto addMenu = [&] (const std::function<void()>& open)
    {
        // Waits 100 ms of message-loop time so that the menu window is created and painted before
        // it is looked for.
        open();
        LookAndFeelEditor::pump (100);

        auto* window = findMenuWindow (editor, widgets);
        EXPECT_NE (window, nullptr);

        if (window == nullptr)
            return 0;

        // Each item of a column shares an x position, so the number of distinct x values is the
        // number of columns.
        std::set<int> columns;
        for (auto* item : window->getChildren())
            columns.insert (item->getX());

        const auto bounds = window->getBounds();
        // The menu is a child of the editor, so the editor's snapshot of that area contains the
        // menu. It is drawn into the picture at the same place.
        composite.drawImageAt (editor.createComponentSnapshot (bounds), bounds.getX(), bounds.getY());

        // The menu is dismissed and the loop pumped again, so the next call to findMenuWindow does
        // not find this window a second time.
        juce::PopupMenu::dismissAllActiveMenus();
        LookAndFeelEditor::pump (100);
        return (int) columns.size();
    };

    // The plain combo box must open a single-column menu; the maps box is expected to open three
    // columns.
    EXPECT_EQ (addMenu ([&]
                        { board.plainBox.showPopup(); }),
               1);
    EXPECT_EQ (addMenu ([&]
                        { board.mapsBox.showPopup(); }),
               3);

    juce::PopupMenu sub;
    sub.addItem (1, "Linear");
    // The "Log" entry is ticked, so the sub-menu shows a tick too.
    sub.addItem (2, "Log", true, true);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel); // the plug-in makes its look and feel JUCE's default instead
    menu.addSectionHeader ("Presets");
    menu.addItem (10, "Load...", true, false);
    menu.addItem (11, "Save", true, false);
    juce::PopupMenu::Item saveAs ("Save as...");
    saveAs.itemID = 12;
    saveAs.shortcutKeyDescription = "Ctrl+S";
    // An Item is built by hand because the shortcut text "Ctrl+S" can only be set on the Item
    // itself.
    menu.addItem (saveAs);
    menu.addSeparator();
    menu.addItem (13, "Ticked entry", true, true);
    menu.addItem (14, "Inactive entry", false, false);
    menu.addSubMenu ("Frequency scale", sub);
    // The same sub-menu again, this time with the tick flag set on the sub-menu entry.
    menu.addSubMenu ("Ticked sub-menu", sub, true, nullptr, true);

    // The menu opens at a 1 x 1 target at editor point (1000, 520), with items 36 pixels high. Its
    // column count is not checked.
    addMenu ([&]
             { menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&editor).withTargetScreenArea (editor.localAreaToGlobal (juce::Rectangle<int> (1000, 520, 1, 1))).withStandardItemHeight (36)); });

    ASSERT_TRUE (ravo::test::writeArtefact (picture, "plugin-look-and-feel-widgets.png"));
    // A written file over 10000 bytes shows that the picture holds more than an empty image.
    EXPECT_GT (ravo::test::artefactsFolder().getChildFile ("plugin-look-and-feel-widgets.png").getSize(), 10000);
    // Finally moves the pointer to (1800, 990), a point that lies outside every widget's bounds.
    editor.mouse ({ 1800.0f, 990.0f });
}
