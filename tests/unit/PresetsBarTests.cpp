// The presets bar: its layout, the presets menu built from the folders on disk, what the menu's
// choices do, the arrows, and the name with its "*" following the manager one loop turn late.

#include "EditorTestHelpers.h"
#include "FakeSystemFolders.h"
#include "MinimalProcessor.h"
#include "editor/look/PluginLookAndFeel.h"
#include "framework/presets/PresetFile.h"
#include "framework/presets/PresetsBar.h"

#include <gtest/gtest.h>

#include <thread>

using cv::pluginCore::PresetsBar;

namespace
{
    /** The menu as lines: "--" a separator, "# " a section header, "Name >" a sub-menu with its
        items indented below, " [x]" a tick, " (disabled)" an item that can't be chosen.
    */
    juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
    {
        juce::StringArray lines;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
            {
                lines.add (indent + "--");
                continue;
            }

            if (item.isSectionHeader)
            {
                lines.add (indent + "# " + item.text);
                continue;
            }

            lines.add (indent + item.text + (item.subMenu != nullptr ? " >" : "") + (item.isTicked ? " [x]" : "") + (item.isEnabled ? "" : " (disabled)"));

            if (item.subMenu != nullptr)
                lines.addArray (describe (*item.subMenu, indent + "  "));
        }

        return lines;
    }

    /** A processor with its preset folders in a temporary place, and a bar on its manager. */
    struct PresetsBarFixture : ::testing::Test
    {
        juce::File factoryFolder() const { return folders.root.getChildFile ("data/Corvel/Ravo/presets"); }
        juce::File userFolder() const { return manager().getLocations().userPresetsFolder; }
        cv::pluginCore::PresetsManager& manager() const { return processor->getPresetsManager(); }

        /** A preset of this plug-in holding the given gain. */
        juce::File makePreset (const juce::File& file, float gain = 0.5f)
        {
            auto& parameter = *processor->getParameterTree().getParameter ("gain");
            const auto before = parameter.getValue();
            parameter.setValueNotifyingHost (gain);
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (cv::pluginCore::writePresetXml (*processor->createStateXml (false), file));
            parameter.setValueNotifyingHost (before);
            return file;
        }

        float gain() const { return processor->getParameterTree().getParameter ("gain")->getValue(); }

        ravo::test::FakeSystemFolders folders;
        const bool factoryInstalled = factoryFolder().createDirectory(); // before the processor looks for it
        std::unique_ptr<ravo::test::MinimalProcessor> processor = std::make_unique<ravo::test::MinimalProcessor> (cv::pluginCore::PresetLocations ("Corvel", "Ravo"));
        PresetsBar bar { manager() };
    };

    /** The folders of the menu test: naming, sorting and nesting cases side by side. */
    struct PresetsMenu : PresetsBarFixture
    {
        PresetsMenu()
        {
            for (const auto* name : { "Track 10", "Track 2", "alpha", "Alpha", "Beta", "Deep/A/B/Bottom" })
                makePreset (userFolder().getChildFile (juce::String (name) + ".cvpreset"));

            userFolder().getChildFile ("Empty").createDirectory();
            EXPECT_TRUE (userFolder().getChildFile ("No presets/readme.txt").create());
            EXPECT_TRUE (userFolder().getChildFile ("notes.txt").create());
            makePreset (userFolder().getChildFile (".Hidden top.cvpreset"));
            makePreset (userFolder().getChildFile ("Hidden/.Only.cvpreset"));

            makePreset (factoryFolder().getChildFile ("Init.cvpreset"), 0.0f);
            factoryOne = makePreset (factoryFolder().getChildFile ("Factory One.cvpreset"), 0.25f);
        }

        juce::File factoryOne;
    };
} // namespace

//==============================================================================
TEST (PresetsBarLayout, ThePluginLookInsetsBothArrowsAndTheFallbackOnlyTheLeftOne)
{
    ravo::test::FakeSystemFolders folders;
    ravo::test::MinimalProcessor processor;
    PresetsBar bar (processor.getPresetsManager());

    /** Lays the bar out its own way, to show that the bar asks the look and feel. */
    struct OwnLayout : juce::LookAndFeel_V4
        , PresetsBar::LookAndFeelMethods
    {
        void layoutPresetsBar (juce::Component&, juce::Component& centre, juce::Component& left, juce::Component& right) override
        {
            left.setBounds (1, 2, 3, 4);
            centre.setBounds (5, 6, 7, 8);
            right.setBounds (9, 10, 11, 12);
        }
    };

    cv::ravo::PluginLookAndFeel pluginLook;
    juce::LookAndFeel_V4 plainLook;
    OwnLayout ownLook;

    struct Case
    {
        juce::LookAndFeel* look;
        int width, height;
        juce::Rectangle<int> left, right, centre;
    };

    const Case cases[] = {
        { &pluginLook, 300, 30, { 0, 5, 30, 20 }, { 270, 5, 30, 20 }, { 30, 0, 240, 30 } },
        { &pluginLook, 40, 30, { 0, 5, 30, 20 }, { 30, 5, 10, 20 }, { 30, 0, 0, 30 } },
        // Without the interface the right arrow spans the whole height.
        { &plainLook, 300, 30, { 0, 5, 30, 20 }, { 270, 0, 30, 30 }, { 30, 0, 240, 30 } },
        { &plainLook, 40, 30, { 0, 5, 30, 20 }, { 30, 0, 10, 30 }, { 30, 0, 0, 30 } },
        { &plainLook, 20, 30, { 0, 5, 20, 20 }, { 20, 0, 0, 30 }, { 20, 0, 0, 30 } },
        { &ownLook, 300, 30, { 1, 2, 3, 4 }, { 9, 10, 11, 12 }, { 5, 6, 7, 8 } },
    };

    for (const auto& c : cases)
    {
        bar.setLookAndFeel (c.look);
        bar.setSize (c.width, c.height);
        bar.resized();

        const auto where = juce::String (c.width) + " x " + juce::String (c.height) + (c.look == &plainLook ? " (no interface)" : "");
        EXPECT_EQ (bar.getPreviousButton().getBounds(), c.left) << where;
        EXPECT_EQ (bar.getNextButton().getBounds(), c.right) << where;
        EXPECT_EQ (bar.getPresetButton().getBounds(), c.centre) << where;
    }

    // A new look lays the bar out again at once.
    bar.setLookAndFeel (&plainLook);
    bar.setLookAndFeel (&ownLook);
    EXPECT_EQ (bar.getPresetButton().getBounds(), juce::Rectangle<int> (5, 6, 7, 8));

    bar.setLookAndFeel (nullptr);
}

TEST (PresetsBarLayout, ArrowColoursContrastWithTheBackgroundAndTheLeftArrowIsTheRightOneTurned)
{
    ravo::test::FakeSystemFolders folders;
    ravo::test::MinimalProcessor processor;
    PresetsBar bar (processor.getPresetsManager());

    const auto fillOf = [] (const juce::Drawable* image)
    {
        const auto* path = dynamic_cast<const juce::DrawablePath*> (image);
        return path != nullptr ? path->getFill().colour : juce::Colour();
    };

    // At rest, pressed and under the mouse: on white, black laid over at 30 %, 70 % and 50 %; on
    // black, white likewise.
    const std::tuple<juce::uint32, juce::uint8, juce::uint8, juce::uint8> cases[] = {
        { 0xffffffff, 179, 77, 128 },
        { 0xff000000, 77, 179, 128 },
    };

    for (const auto& [background, off, on, over] : cases)
    {
        bar.setColour (PresetsBar::backgroundColourId, juce::Colour (background));

        for (auto* button : { &bar.getNextButton(), &bar.getPreviousButton() })
        {
            // JUCE blends in whole numbers: a count or two off the exact overlay.
            EXPECT_NEAR (fillOf (button->getNormalImage()).getRed(), off, 2);
            EXPECT_NEAR (fillOf (button->getOverImage()).getRed(), over, 2);
            EXPECT_NEAR (fillOf (button->getDownImage()).getRed(), on, 2);
        }
    }

    // Same outline, half a turn apart: the right arrow's tip is on its right, the left one's on its left.
    const auto outline = [] (juce::DrawableButton& button)
    { return dynamic_cast<const juce::DrawablePath*> (button.getNormalImage())->getPath(); };
    const auto right = outline (bar.getNextButton());
    const auto left = outline (bar.getPreviousButton());
    const auto turned = right.getBounds().transformedBy (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));
    EXPECT_NEAR (left.getBounds().getX(), turned.getX(), 0.01f);
    EXPECT_NEAR (left.getBounds().getY(), turned.getY(), 0.01f);
    EXPECT_NEAR (left.getBounds().getWidth(), turned.getWidth(), 0.01f);
    EXPECT_NEAR (left.getBounds().getHeight(), turned.getHeight(), 0.01f);

    const auto bounds = right.getBounds();
    EXPECT_TRUE (right.contains (bounds.getRight() - 1.0f, bounds.getCentreY()));
    EXPECT_FALSE (right.contains (bounds.getX() + 1.0f, bounds.getCentreY()));
    EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), 9.5f / 17.0f, 0.1f);
}

//==============================================================================
TEST_F (PresetsBarFixture, WithoutPresetsTheMenuHoldsOnlyTheCommands)
{
    // No initial preset either: the factory folder holds nothing.
    bar.rebuildMenu();
    EXPECT_EQ (describe (bar.getMenu()).joinIntoString ("\n"), "Save (disabled)\nSave as...\n--\nShow presets location...");
    EXPECT_TRUE (bar.getPresetFiles().isEmpty());

    // Nothing to choose, nothing to step to.
    bar.handleMenuResult (bar.getFirstPresetItemId());
    bar.getNextButton().triggerClick();
    cv::testing::runFor (20);
    EXPECT_EQ (manager().getCurrentPreset(), juce::File());
}

TEST_F (PresetsMenu, ListsPresetsInNaturalOrderWithSubFoldersAndNoHiddenOrInitPreset)
{
    manager().loadPreset (factoryOne);
    bar.rebuildMenu();

    // A factory preset can't be saved over; the init preset is a command, not a listed preset;
    // a folder whose only preset is hidden gets its sub-menu, empty (so JUCE greys it).
    const juce::StringArray expected {
        "Save (disabled)",
        "Save as...",
        "--",
        "Init",
        "Show presets location...",
        "# User Presets",
        "Alpha",
        "alpha",
        "Beta",
        "Deep >",
        "  A >",
        "    B >",
        "      Bottom",
        "Hidden > (disabled)",
        "Track 2",
        "Track 10",
        "# Corvel Presets",
        "Factory One [x]",
    };
    EXPECT_EQ (describe (bar.getMenu()).joinIntoString ("\n"), expected.joinIntoString ("\n"));

    // Item IDs follow the listed presets from the first preset ID on.
    const auto& files = bar.getPresetFiles();
    ASSERT_EQ (files.size(), 7);
    EXPECT_EQ (bar.getFirstPresetItemId(), 5);
    EXPECT_EQ (juce::File (files[0]).getFileName(), "Alpha.cvpreset");
    EXPECT_EQ (juce::File (files[3]), userFolder().getChildFile ("Deep/A/B/Bottom.cvpreset"));
    EXPECT_EQ (juce::File (files[6]), factoryOne);

    juce::PopupMenu::MenuItemIterator it (bar.getMenu(), true);
    juce::StringArray ids;
    while (it.next())
        if (it.getItem().itemID >= bar.getFirstPresetItemId())
            ids.add (it.getItem().text + "=" + juce::String (it.getItem().itemID));
    EXPECT_EQ (ids.joinIntoString (", "), "Alpha=5, alpha=6, Beta=7, Bottom=8, Track 2=9, Track 10=10, Factory One=11");
}

TEST_F (PresetsMenu, AUserPresetDeepDownCanBeSavedAndTicksItsFolders)
{
    const auto bottom = userFolder().getChildFile ("Deep/A/B/Bottom.cvpreset");
    manager().loadPreset (bottom);
    bar.rebuildMenu();

    const auto lines = describe (bar.getMenu());
    EXPECT_EQ (lines[0], "Save");
    for (const auto* line : { "Deep > [x]", "  A > [x]", "    B > [x]", "      Bottom [x]", "Factory One" })
        EXPECT_TRUE (lines.contains (line)) << line;
}

TEST_F (PresetsMenu, ChoicesLoadSaveAndRevealAndStaleOnesDoNothing)
{
    juce::Array<juce::File> revealed;
    bar.revealFile = [&] (const juce::File& f)
    { revealed.add (f); };

    bar.rebuildMenu();
    const auto track10 = userFolder().getChildFile ("Track 10.cvpreset");
    const auto track10Id = bar.getFirstPresetItemId() + bar.getPresetFiles().indexOf (track10.getFullPathName());

    bar.handleMenuResult (track10Id);
    EXPECT_EQ (manager().getCurrentPreset(), track10);

    bar.handleMenuResult (PresetsBar::initItemId);
    EXPECT_EQ (manager().getCurrentPreset(), factoryFolder().getChildFile ("Init.cvpreset"));
    EXPECT_FLOAT_EQ (gain(), 0.0f);

    bar.handleMenuResult (PresetsBar::showLocationItemId);
    EXPECT_EQ (revealed, juce::Array<juce::File> ({ userFolder() }));

    // Save writes the current (user) preset again with the parameters as they are now.
    bar.handleMenuResult (track10Id);
    processor->getParameterTree().getParameter ("gain")->setValueNotifyingHost (0.75f);
    bar.handleMenuResult (PresetsBar::saveItemId);
    EXPECT_FALSE (manager().isDirty());
    processor->getParameterTree().getParameter ("gain")->setValueNotifyingHost (0.1f);
    manager().loadPreset (track10);
    EXPECT_FLOAT_EQ (gain(), 0.75f);

    // Stale results: an ID past the list, and a listed preset deleted since, load nothing.
    for (const auto result : { 0, bar.getFirstPresetItemId() + bar.getPresetFiles().size(), 9999 })
    {
        bar.handleMenuResult (result);
        EXPECT_EQ (manager().getCurrentPreset(), track10) << result;
    }

    const auto beta = userFolder().getChildFile ("Beta.cvpreset");
    const auto betaId = bar.getFirstPresetItemId() + bar.getPresetFiles().indexOf (beta.getFullPathName());
    ASSERT_TRUE (beta.deleteFile());
    bar.handleMenuResult (betaId);
    EXPECT_EQ (manager().getCurrentPreset(), track10);
    EXPECT_FLOAT_EQ (gain(), 0.75f);

    // A preset file that fails to load changes nothing either.
    ASSERT_TRUE (userFolder().getChildFile ("Track 2.cvpreset").replaceWithText ("<not xml"));
    bar.rebuildMenu();
    bar.handleMenuResult (bar.getFirstPresetItemId() + bar.getPresetFiles().indexOf (userFolder().getChildFile ("Track 2.cvpreset").getFullPathName()));
    EXPECT_EQ (manager().getCurrentPreset(), track10);
    EXPECT_FALSE (manager().isDirty());
}

TEST_F (PresetsBarFixture, ALinkBackUpTheTreeIsListedOnce)
{
    makePreset (userFolder().getChildFile ("Loop/Song.cvpreset"));
    ASSERT_TRUE (userFolder().getChildFile ("Loop").createSymbolicLink (userFolder().getChildFile ("Loop/again"), true));

    bar.rebuildMenu();
    EXPECT_EQ (describe (bar.getMenu()).joinIntoString ("|"), "Save (disabled)|Save as...|--|Show presets location...|# User Presets|Loop >|  Song");
}

//==============================================================================
TEST_F (PresetsBarFixture, ArrowsWrapBothWaysAndStartFromTheFirstPreset)
{
    const auto one = makePreset (userFolder().getChildFile ("One.cvpreset"));
    const auto three = makePreset (userFolder().getChildFile ("Three.cvpreset"));
    const auto two = makePreset (userFolder().getChildFile ("Two.cvpreset"));

    const auto click = [this] (juce::Button& arrow)
    {
        arrow.triggerClick();
        cv::testing::runFor (20);
        return manager().getCurrentPreset();
    };

    // With no current preset, either arrow starts at the first; the menu need not have been opened.
    EXPECT_EQ (click (bar.getPreviousButton()), one);
    manager().setCurrentPreset ({});
    EXPECT_EQ (click (bar.getNextButton()), one);

    EXPECT_EQ (click (bar.getNextButton()), three);
    EXPECT_EQ (click (bar.getNextButton()), two);
    EXPECT_EQ (click (bar.getNextButton()), one);
    EXPECT_EQ (click (bar.getPreviousButton()), two);
    EXPECT_EQ (click (bar.getPreviousButton()), three);

    // A current preset outside the list (another folder) starts at the first as well.
    const auto elsewhere = makePreset (folders.root.getChildFile ("Elsewhere.cvpreset"));
    manager().loadPreset (elsewhere);
    EXPECT_EQ (click (bar.getPreviousButton()), one);

    // A preset added on disk is stepped onto; one deleted is stepped over.
    const auto four = makePreset (userFolder().getChildFile ("Four.cvpreset"));
    ASSERT_TRUE (three.deleteFile());
    manager().loadPreset (one);
    EXPECT_EQ (click (bar.getPreviousButton()), four);
    EXPECT_EQ (click (bar.getPreviousButton()), two);
}

TEST_F (PresetsBarFixture, TheNameShowsAStarWhileDirtyOneLoopTurnAfterTheManagerSaysSo)
{
    const auto preset = makePreset (userFolder().getChildFile ("Lead Synth.cvpreset"));
    auto& name = bar.getPresetButton();
    const auto initialText = name.getButtonText();

    manager().loadPreset (preset);
    EXPECT_EQ (name.getButtonText(), initialText) << "never changed from inside the notification";
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return name.getButtonText() == "Lead Synth"; }));

    // As host automation does: the audio thread changes a parameter.
    std::thread ([this]
                 { processor->getParameterTree().getParameter ("gain")->setValueNotifyingHost (0.9f); })
        .join();
    EXPECT_EQ (name.getButtonText(), "Lead Synth");
    EXPECT_TRUE (cv::testing::runUntil ([&]
                                        { return name.getButtonText() == "Lead Synth*"; }));

    // Save clears the mark, again through the message loop.
    bar.handleMenuResult (PresetsBar::saveItemId);
    EXPECT_EQ (name.getButtonText(), "Lead Synth*");
    EXPECT_TRUE (cv::testing::runUntil ([&]
                                        { return name.getButtonText() == "Lead Synth"; }));

    // A bar made while a preset is current shows it at once.
    PresetsBar another (manager());
    EXPECT_EQ (another.getPresetButton().getButtonText(), "Lead Synth");
}

TEST_F (PresetsBarFixture, TheMenuOpensUnderTheNameAndAChoiceMadeAfterTheBarIsGoneDoesNothing)
{
    CV_SKIP_WITHOUT_SCREEN();

    const auto preset = makePreset (userFolder().getChildFile ("P.cvpreset"));
    cv::testing::TestWindow window ({ 100, 100, 400, 100 });

    /** Opens the menu of a bar in the window and picks its last item with the keys. */
    const auto chooseLastItem = [&] (std::unique_ptr<PresetsBar>& owned, bool deleteBarFirst)
    {
        window.addAndMakeVisible (*owned);
        owned->setBounds (50, 10, 300, 30);
        owned->getPresetButton().triggerClick();

        juce::Component* menuWindow = nullptr;
        cv::testing::runUntil ([&]
                               {
                                   for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                                       if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &window && c->isVisible())
                                           menuWindow = c;
                                   return menuWindow != nullptr; });
        ASSERT_NE (menuWindow, nullptr);

        // Under the name, at least as wide.
        const auto name = owned->getPresetButton().getScreenBounds();
        EXPECT_GE (menuWindow->getScreenY(), name.getY());
        EXPECT_GE (menuWindow->getWidth(), name.getWidth());

        if (deleteBarFirst)
            owned.reset();

        // Save is disabled: down goes to Save as..., Show presets location..., then P.
        for (int i = 0; i < 3; ++i)
            menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        cv::testing::runFor (50);
    };

    auto doomed = std::make_unique<PresetsBar> (manager());
    chooseLastItem (doomed, true);
    EXPECT_EQ (manager().getCurrentPreset(), juce::File());

    auto kept = std::make_unique<PresetsBar> (manager());
    chooseLastItem (kept, false);
    EXPECT_EQ (manager().getCurrentPreset(), preset);
}
