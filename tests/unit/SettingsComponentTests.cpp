// The settings panel: every control follows its parameter both ways, the colour-map arrows step
// through the list and wrap, "preferedMap" follows every selection, the "2x" switch, the manual
// link, the layout at the editor's worked sizes, and a picture of the panel kept as
// out/test-artefacts/settings-panel.png.

#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"

#include "editor/SettingsComponent.h"
#include "engine/ColourMapNames.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::SettingsComponent;
    using R = juce::Rectangle<int>;

    /** The plug-in's editor (off screen) and a settings panel of its own, laid out as the main
        component lays it out in an editor of this size.
    */
    struct PanelInEditor
    {
        // The default size is the first worked size in the layout test. The editor is sized before
        // the panel is made, and the panel gets the bounds that computeLayout gives for this
        // editor size.
        explicit PanelInEditor (int editorWidth = 1818, int editorHeight = 1000)
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
        {
            editor->setSize (editorWidth, editorHeight);
            panel = std::make_unique<SettingsComponent> (*editor, *processor);
            // Each link the panel asks to open is recorded, so a test can read which URL a press
            // asked for.
            panel->openLink = [this] (const juce::URL& url)
            { opened.add (url.toString (true)); };
            editor->addAndMakeVisible (*panel);
            panel->setBounds (cv::ravo::MainComponent::computeLayout (editorWidth, editorHeight, false, true).settingsPanel);
        }

        // The panel goes first because it was built from the editor and the processor. Then the
        // processor is told that the editor is going, before the members are destroyed in reverse
        // order: the editor, then the processor.
        ~PanelInEditor()
        {
            panel = nullptr;
            processor->editorBeingDeleted (editor.get());
        }

        // Reads the plain value, so a choice parameter reads as its index.
        float parameter (const char* id) { return getParameter (*processor, id); }

        // Depth-first search from the panel: each child is checked before its own children, and
        // the first match in child order wins. A failed lookup is reported as a test failure.
        template <typename ComponentType>
        ComponentType& find (const std::function<bool (ComponentType&)>& matches = [] (ComponentType&)
                             { return true; })
        {
            // Held in a std::function so that the lambda can call itself for each child's
            // children.
            std::function<ComponentType*(juce::Component&)> search = [&] (juce::Component& parent) -> ComponentType*
            {
                for (auto* child : parent.getChildren())
                {
                    if (auto* typed = dynamic_cast<ComponentType*> (child); typed != nullptr && matches (*typed))
                        return typed;

                    if (auto* found = search (*child))
                        return found;
                }

                return nullptr;
            };

            auto* found = search (*panel);
            EXPECT_NE (found, nullptr);
            return *found;
        }

        /** The button of a button bar showing this choice. */
        juce::Button& choiceButton (const juce::String& text)
        {
            // Matches on the button's text. If several buttons show the same text, the first one
            // found is used.
            return find<juce::Button> ([&] (juce::Button& b)
                                       { return b.getButtonText() == text; });
        }

        /** The index of the button that is on in the bar holding this choice's button. */
        int barIndexShown (const juce::String& anyChoice)
        {
            // The bar is the button's parent. The index counts every child of the bar, so it
            // equals the choice index only while the bar holds just its buttons, in choice order.
            const auto buttons = choiceButton (anyChoice).getParentComponent()->getChildren();

            for (int i = 0; i < buttons.size(); ++i)
                if (auto* b = dynamic_cast<juce::Button*> (buttons[i]); b != nullptr && b->getToggleState())
                    return i;

            // With no button on, -1 never equals a host value, so the check fails.
            return -1;
        }

        juce::ComboBox& colourBox() { return panel->getColourControl().getComboBox(); }

        // Reads the stored settings anew on each call and gives -1 when "preferedMap" was never
        // written. The stored value is the map index plus one, so map 30 is stored as 31.
        int preferedMap() const { return (int) cv::pluginCore::PluginGlobalSettings().getProperty ("preferedMap", -1); }

        // Declared first, so it is built first: the settings file is deleted before the processor
        // and editor exist, and "preferedMap" starts unset.
        FreshSettings freshSettings;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        std::unique_ptr<SettingsComponent> panel;
        juce::StringArray opened;
    };

    // The position of the name in colourMapNames. A name not in the list gives the list's size.
    int mapIndex (const char* name)
    {
        const auto& names = cv::ravo::colourMapNames;
        return (int) (std::find_if (names.begin(), names.end(), [&] (const char* n)
                                    { return juce::String (n) == name; })
                      - names.begin());
    }
} // namespace

TEST (SettingsComponent, EveryControlFollowsItsParameterBothWays)
{
    PanelInEditor f;

    // The first combo box and the first slider found in the panel. The cases below treat them as
    // the "fftSize" and "floor" controls.
    auto& fftSizeBox = f.find<cv::pluginCore::PluginComboBoxControl>().getComboBox();
    auto& floorSlider = f.find<cv::pluginCore::PluginSliderControl>().getSlider();

    // hostValue is set as the host would set it, shown reads what the control displays,
    // userChanges acts as the user would, and userValue is the parameter's value expected
    // afterwards.
    struct Case
    {
        const char* id;
        float hostValue;
        std::function<float()> shown;
        std::function<void()> userChanges;
        float userValue;
    };

    // Each userValue differs from its hostValue, so the second check shows the user's change took
    // effect. Colour box ids are the map index plus one: id 5 selects map 4. For "hiDPI", the
    // label's text colour is the displayed state.
    const Case cases[] = {
        { "mode", 1.0f, [&]
          { return (float) f.barIndexShown ("Classic"); },
          [&]
          { f.choiceButton ("Classic").triggerClick(); },
          0.0f },
        { "drawMode", 0.0f, [&]
          { return (float) f.barIndexShown ("Scroll"); },
          [&]
          { f.choiceButton ("Scroll").triggerClick(); },
          1.0f },
        { "freqScale", 1.0f, [&]
          { return (float) f.barIndexShown ("Linear"); },
          [&]
          { f.choiceButton ("Linear").triggerClick(); },
          0.0f },
        { "fftSize", 3.0f, [&]
          { return (float) fftSizeBox.getSelectedItemIndex(); },
          [&]
          { fftSizeBox.setSelectedItemIndex (0, juce::sendNotificationSync); },
          0.0f },
        { "floor", -80.0f, [&]
          { return (float) floorSlider.getValue(); },
          [&]
          { floorSlider.setValue (-35.0, juce::sendNotificationSync); },
          -35.0f },
        { "colourMap", 10.0f, [&]
          { return (float) f.colourBox().getSelectedId() - 1.0f; },
          [&]
          { f.colourBox().setSelectedId (5, juce::sendNotificationSync); },
          4.0f },
        { "hiDPI", 1.0f, [&]
          { return f.panel->getRetinaLabel().findColour (juce::Label::textColourId) == juce::Colour (0xffffffff) ? 1.0f : 0.0f; },
          [&]
          { f.panel->getRetinaLabel().mouseDown (mouseEventAt (f.panel->getRetinaLabel(), {})); },
          0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);

        // runFor (20) lets updates queued for the message thread reach the control before it is
        // read.
        setParameter (*f.processor, c.id, c.hostValue);
        runFor (20);
        EXPECT_FLOAT_EQ (c.shown(), c.hostValue);

        c.userChanges();
        // Polls for up to 1000 ms. On a timeout it prints the value the parameter actually
        // reached.
        ASSERT_TRUE (runUntil ([&]
                               { return f.parameter (c.id) == c.userValue; },
                               1000))
            << f.parameter (c.id);
        EXPECT_FLOAT_EQ (c.shown(), c.userValue);
    }

    // The colour preview follows the map too; the empty choices after the 46 maps show map 0.
    setParameter (*f.processor, "colourMap", 20.0f);
    // Checked right after the set, with no message loop run, so the preview must follow within the
    // host's own call.
    EXPECT_EQ (f.panel->getColourPreview().mapIndex, 20);
    EXPECT_EQ (f.panel->getColourPreview().nameLabel.getText(), cv::ravo::colourMapNames[20]);

    // 46 is one past the last of the 46 maps (index 45), and 127 is far beyond it. Both show map
    // 0.
    for (const auto outOfRange : { 46.0f, 127.0f })
    {
        setParameter (*f.processor, "colourMap", outOfRange);
        EXPECT_EQ (f.panel->getSelectedColourMap(), 0);
        EXPECT_EQ (f.panel->getColourPreview().mapIndex, 0);
    }
}

TEST (SettingsComponent, ColourArrowsStepThroughTheListAndWrapStoringThePreferredMap)
{
    PanelInEditor f;

    struct Case
    {
        const char* from;
        bool next;
        const char* to;
    };

    // The list puts "gray" first, then the others in alphabetical order: "amber" after "gray",
    // "voltage" last.
    const Case cases[] = {
        { "gray", true, "amber" },
        { "voltage", true, "gray" },
        { "gray", false, "voltage" },
        { "amber", false, "gray" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.next ? " next" : " previous"));

        // Moving the parameter from the host also rewrites the preferred map.
        setParameter (*f.processor, "colourMap", 30.0f);
        EXPECT_EQ (f.preferedMap(), 31);
        setParameter (*f.processor, "colourMap", (float) mapIndex (c.from));
        EXPECT_EQ (f.preferedMap(), mapIndex (c.from) + 1);

        auto& arrows = f.panel->getColourArrows();
        (c.next ? arrows.onNext : arrows.onPrevious)();

        const auto expected = mapIndex (c.to);
        // The parameter is read as a float, so it is rounded before it is compared with the index.
        ASSERT_TRUE (runUntil ([&]
                               { return juce::roundToInt (f.parameter ("colourMap")) == expected; },
                               1000));
        EXPECT_EQ (f.colourBox().getSelectedId(), expected + 1);
        EXPECT_EQ (f.preferedMap(), expected + 1);
        EXPECT_EQ (f.panel->getColourPreview().mapIndex, expected);
    }

    // Pins the index of "amber", which the first test sets as map 10 and the last test sets by
    // name.
    EXPECT_EQ (mapIndex ("amber"), 10);
}

TEST (SettingsComponent, RetinaSwitchShowsOnlyOnRetinaAndEachClickIsOneGesture)
{
    PanelInEditor f;
    auto& label = f.panel->getRetinaLabel();
    auto& detector = f.editor->getMoveDetector();

    EXPECT_EQ (label.getText(), "2x");
    // The label's visibility depends on the detector, and the virtual display reports no retina.
    ASSERT_FALSE (detector.isRetina()) << "the virtual display has a scale of 1";
    EXPECT_FALSE (label.isVisible());
    EXPECT_EQ (f.parameter ("hiDPI"), 0.0f);

    // Tells the panel about a retina display directly, as the detector would.
    f.panel->retinaDisplayChanged (detector, true);
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff808080));

    // Counts the gesture starts and ends on the "hiDPI" parameter, so the test can check that each
    // click is exactly one gesture.
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
        int begun = 0, ended = 0;
    } gestures;

    auto& parameter = *f.processor->getParameterTree().getParameter ("hiDPI");
    parameter.addListener (&gestures);

    label.mouseDown (mouseEventAt (label, {}));
    EXPECT_EQ (f.parameter ("hiDPI"), 1.0f);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffffffff));

    // A right press also toggles the switch. Two presses give two gesture starts and two gesture
    // ends.
    label.mouseDown (mouseEventAt (label, {}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (f.parameter ("hiDPI"), 0.0f);
    EXPECT_EQ (gestures.begun, 2);
    EXPECT_EQ (gestures.ended, 2);
    parameter.removeListener (&gestures);

    f.panel->retinaDisplayChanged (detector, false);
    EXPECT_FALSE (label.isVisible());
}

TEST (SettingsComponent, ManualButtonOpensThisVersionsManualOnPress)
{
    PanelInEditor f;
    auto& manualButton = f.panel->getManualButton();
    juce::Component& button = manualButton; // Button hides its mouse callbacks

    EXPECT_EQ (manualButton.getTooltip(), "Open online manual");

    // A press at the button's centre must open the link at once. The release that follows adds
    // nothing.
    button.mouseDown (mouseEventAt (button, button.getLocalBounds().getCentre().toFloat()));
    ASSERT_EQ (f.opened.size(), 1) << "acts on the press, not on the release";
    EXPECT_EQ (f.opened[0], "https://www.corvel.audio/releaseNotes/ravo/manual.html?s=ravo&v=1.0.1");
    button.mouseUp (mouseEventAt (button, button.getLocalBounds().getCentre().toFloat()));
    EXPECT_EQ (f.opened.size(), 1);
}

TEST (SettingsComponent, PressOnThePreviewOpensTheColourList)
{
    CV_SKIP_WITHOUT_SCREEN();

    PanelInEditor f;
    auto& preview = f.panel->getColourPreview();

    // A press at (5, 5) lands on the panel itself, not on the preview, so no list opens.
    f.panel->mouseDown (mouseEventAt (*f.panel, { 5.0f, 5.0f }).getEventRelativeTo (f.panel.get()));
    EXPECT_FALSE (f.colourBox().isPopupActive());

    // The panel hears the preview's presses as its mouse listener: a press whose event component
    // is the preview.
    f.panel->mouseDown (mouseEventAt (preview, preview.getLocalBounds().getCentre().toFloat()));
    EXPECT_TRUE (f.colourBox().isPopupActive());

    // The popup is closed, and its removal is given time on the message loop, before the fixture
    // is destroyed.
    f.colourBox().hidePopup();
    runFor (20);
}

TEST (SettingsComponent, LayoutFollowsTheDesignCanvas)
{
    PanelInEditor f;

    struct Case
    {
        int editorWidth, editorHeight;
        R panel, manualButton, fftSizeControl, colourArrows, colourPreview;
    };

    // Worked by hand: x and width scale by panel width / 434 (x down, width to nearest), y and
    // height by panel height / 1000.
    const Case cases[] = {
        { 1818, 1000, { 90, 0, 418, 1000 }, { 351, 10, 48, 50 }, { 207, 247, 174, 60 }, { 313, 711, 70, 44 }, { 36, 779, 345, 44 } },
        { 1050, 900, { 52, 0, 241, 900 }, { 202, 9, 28, 45 }, { 119, 222, 101, 54 }, { 180, 639, 41, 40 }, { 21, 701, 199, 40 } },
    };

    // Both sizes give the panel a height equal to the editor's. At height 1000 the y scale is 1,
    // so the first case's y and height values are the design values. At height 900: the manual
    // button's y 10 becomes 9 and height 50 becomes 45, and the preview arrows' y 711 becomes 639
    // (639.9 rounded down) and height 44 becomes 40 (39.6 to nearest).
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.editorWidth);
        f.editor->setSize (c.editorWidth, c.editorHeight);
        f.panel->setBounds (cv::ravo::MainComponent::computeLayout (c.editorWidth, c.editorHeight, false, true).settingsPanel);

        EXPECT_EQ (f.panel->getBounds(), c.panel);
        EXPECT_EQ (f.panel->getManualButton().getBounds(), c.manualButton);
        EXPECT_EQ (f.find<cv::pluginCore::PluginComboBoxControl>().getBounds(), c.fftSizeControl);
        EXPECT_EQ (f.panel->getColourArrows().getBounds(), c.colourArrows);
        EXPECT_EQ (f.panel->getColourPreview().getBounds(), c.colourPreview);
    }

    // Very small panels give children of no size, never negative ones.
    for (const auto& size : { juce::Point<int> (69, 200), juce::Point<int> (1, 1), juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        // Resizing the panel directly makes it lay out its children again, down to a panel of no
        // size at all.
        f.panel->setSize (size.x, size.y);

        for (auto* child : f.panel->getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
        }
    }
}

TEST (SettingsComponent, PaintsItsBackgroundWithASeparatorAndLooksRight)
{
    PanelInEditor f;
    // Turns the retina switch on, so the label appears in the picture.
    f.panel->retinaDisplayChanged (f.editor->getMoveDetector(), true);
    setParameter (*f.processor, "colourMap", (float) mapIndex ("amber"));
    runFor (20);

    const auto image = f.panel->createComponentSnapshot (f.panel->getLocalBounds());
    // The rightmost column is the separator. The column beside it and the bottom left show the
    // background.
    const auto right = image.getWidth() - 1;

    EXPECT_EQ (image.getPixelAt (right, 500), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (image.getPixelAt (right - 1, 500), juce::Colour (0xff323232));
    EXPECT_EQ (image.getPixelAt (5, 990), juce::Colour (0xff323232));

    // Kept as a file, so the panel's look can be inspected after the run.
    EXPECT_TRUE (ravo::test::writeArtefact (image, "settings-panel.png"));
}
