// The editor base on a real (virtual) screen: opening size, limits, ratio, the display guard,
// remembered sizes and the parameter a component stands for.

#include "EditorTestHelpers.h"

#include "framework/controls/PluginSliderControl.h"
#include "framework/controls/PluginToggleControl.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::PluginGlobalSettings;
    using cv::pluginCore::platform::DisplayAreaQuery;

    /** Displays chosen by the test; remembers the screen area it was asked about. */
    struct FakeDisplays : public DisplayAreaQuery
    {
        // Tests the plug-in editor base on a real or virtual screen: its opening size, limits and
        // ratio, the guard that shrinks it to fit its display, remembered sizes, popup menus
        // closing, the shared look and feel, parameter lookup and the update settings.
        // FakeDisplays takes the place of the display query, so the guard cases choose their own
        // user areas and can check which screen position was asked about. The fixture's member
        // order deletes the settings file before PluginGlobalSettings is built and before the
        // processor is made, so each test starts with no stored sizes. Tests that need a window
        // skip when there is no screen.
        struct Screen
        {
            juce::Rectangle<int> area, userArea;
        };

        // Gives the user area of the first screen containing the asked area's top-left, else the
        // first screen's, and nothing at all when there are no screens.
        std::optional<juce::Rectangle<int>> getUserArea (juce::Rectangle<int> screenArea) override
        {
            // Recorded so a test can check which position the guard measured.
            lastAskedAbout = screenArea;

            for (auto& s : screens)
                if (s.area.contains (screenArea.getPosition()))
                    return s.userArea;

            if (screens.empty())
                return std::nullopt;

            return screens.front().userArea;
        }

        std::vector<Screen> screens;
        juce::Rectangle<int> lastAskedAbout;
    };

    // Formats as "W x H", so a failure shows both sides at once.
    juce::String sizeOf (const juce::Component& c) { return juce::String (c.getWidth()) + " x " + juce::String (c.getHeight()); }

    /** Starts each test as a first run: no settings file, as long as nobody else holds the settings. */
    struct FirstRun
    {
        FirstRun() { PluginGlobalSettings::getSettingsFile().deleteFile(); }
    };

    class PluginEditorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Fails the test early if settings from another test are still in place.
            ASSERT_TRUE (settings.getProperty ("defaultWidth").isVoid()) << "settings held over from another test";
        }

        /** An editor made and initialised the way the processor base does it. */
        std::unique_ptr<TestEditor> createEditor()
        {
            // Null if the processor made some other editor type; the opening-size test asserts it
            // is not.
            std::unique_ptr<TestEditor> editor (dynamic_cast<TestEditor*> (processor.createEditor()));
            return editor;
        }

        // displays points into the FakeDisplays the editor owns, so it is only valid while that
        // editor lives.
        std::unique_ptr<TestEditor> createEditorWith (FakeDisplays*& displays)
        {
            auto fake = std::make_unique<FakeDisplays>();
            displays = fake.get();
            auto editor = std::make_unique<TestEditor> (processor, std::move (fake));
            // Called by hand here because the editor is built directly rather than through the
            // processor.
            editor->initialiseEditor();
            return editor;
        }

        juce::String userDefault (const char* key) { return settings.getProperty (key).toString(); }

        // Declared first so the settings file is gone before settings and processor are built.
        FirstRun firstRun;
        PluginGlobalSettings settings;
        TestProcessor processor;
    };

    TEST_F (PluginEditorTest, OpensAtTheProjectSizeElseTheUserDefaultElse1050By900)
    {
        CV_SKIP_WITHOUT_SCREEN();

        struct Case
        {
            int projectWidth, projectHeight;
            juce::var userWidth, userHeight;
            int expectedWidth, expectedHeight;
        };

        // A project size of -1 or 0 means none. Each side falls back on its own: for { -1, 500,
        // "", "300" } the width takes 1050 and the height keeps the project's 500.
        const Case cases[] = {
            { 800, 440, "1200", "700", 800, 440 }, // the project wins over the user default
            { -1, -1, "1200", "700", 1200, 700 },
            { -1, -1, " 640", "+480", 640, 480 }, // leading blanks and a sign are read
            { -1, -1, {}, {}, 1050, 900 },        // missing
            { -1, -1, "-1", "-1", 1050, 900 },
            { 0, 0, "abc", "0", 1050, 900 },
            { -1, 500, "", "300", 1050, 500 }, // each side falls back on its own
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.projectWidth) + " x " + juce::String (c.projectHeight) + ", user " + c.userWidth.toString() + " x " + c.userHeight.toString());

            settings.setProperty ("defaultWidth", c.userWidth);
            settings.setProperty ("defaultHeight", c.userHeight);

            // Editor size stored on the processor for this case.
            processor.setEditorSize (c.projectWidth, c.projectHeight);

            auto editor = createEditor();
            ASSERT_NE (editor, nullptr);

            TestWindow window ({ 100, 100, 2000, 1200 });
            window.addAndMakeVisible (*editor);
            // Lets the message loop run, so initialisation completes and the size settles.
            runFor (20);

            EXPECT_TRUE (editor->isInitialised());
            EXPECT_EQ (editor->getWidth(), c.expectedWidth);
            EXPECT_EQ (editor->getHeight(), c.expectedHeight);
            EXPECT_EQ (processor.getEditorWidth(), c.expectedWidth);
            EXPECT_EQ (processor.getEditorHeight(), c.expectedHeight);

            // Restoring is not the user choosing a default size.
            EXPECT_EQ (settings.getProperty ("defaultWidth"), c.userWidth);
            EXPECT_EQ (settings.getProperty ("defaultHeight"), c.userHeight);
        }
    }

    TEST_F (PluginEditorTest, OpeningAppliesTheEditorsLimitsAndRatio)
    {
        CV_SKIP_WITHOUT_SCREEN();

        processor.editorRatio = 1.818;
        auto editor = createEditor();

        // 1050 x 900 asked for; the ratio keeps the width: 1050 / 1.818 = 577.56.
        EXPECT_EQ (sizeOf (*editor), "1050 x 578");

        // Minimum 300 x 200, maximum 700 x 400; the 1050 x 900 asked for is clamped to the
        // maximum. A ratio of 0 leaves the proportions free.
        processor.editorLimits = { 300, 200, 700, 400 };
        processor.editorRatio = 0.0;
        editor = createEditor();
        EXPECT_EQ (sizeOf (*editor), "700 x 400");
        EXPECT_EQ (editor->getSizeConstrainer().getMinimumWidth(), 300);
        EXPECT_EQ (editor->getSizeConstrainer().getMinimumHeight(), 200);

        // Limits upside down: the maximum is lifted to the minimum; a negative ratio is free.
        processor.editorLimits = { 500, 400, 10, 10 };
        processor.editorRatio = -2.0;
        editor = createEditor();
        EXPECT_EQ (sizeOf (*editor), "500 x 400");
        EXPECT_EQ (editor->getSizeConstrainer().getFixedAspectRatio(), 0.0);
    }

    TEST_F (PluginEditorTest, ResizingKeepsLimitsAndRatioAndStoresTheSize)
    {
        CV_SKIP_WITHOUT_SCREEN();

        processor.editorLimits = { 400, 200, 10000, 10000 };
        processor.editorRatio = 2.0;
        processor.setEditorSize (1000, 500);

        auto editor = createEditor();
        TestWindow window ({ 50, 50, 2400, 1400 });
        window.addAndMakeVisible (*editor);
        auto& constrainer = editor->getSizeConstrainer();

        // Dragging the corner, as the resizer does it.
        constrainer.setBoundsForComponent (editor.get(), { 0, 0, 1300, 900 }, false, false, false, true);
        EXPECT_EQ (sizeOf (*editor), "1300 x 650");
        constrainer.setBoundsForComponent (editor.get(), { 0, 0, 1300, 900 }, false, false, true, true);
        EXPECT_EQ (sizeOf (*editor), "1800 x 900");

        constrainer.setBoundsForComponent (editor.get(), { 0, 0, 100, 90 }, false, false, true, true);
        // Below the limits, so it is lifted to the 400 x 200 minimum.
        EXPECT_EQ (sizeOf (*editor), "400 x 200");

        // The Xvfb screen is 2560 x 1600 without panels: at most 1510 high.
        EXPECT_EQ (constrainer.getMaximumWidth(), 2560);
        EXPECT_EQ (constrainer.getMaximumHeight(), 1510);

        // Every size that fits is the project's and the user's new default.
        editor->setSize (1200, 600);
        EXPECT_EQ (processor.getEditorWidth(), 1200);
        EXPECT_EQ (processor.getEditorHeight(), 600);
        EXPECT_EQ (userDefault ("defaultWidth"), "1200");
        EXPECT_EQ (userDefault ("defaultHeight"), "600");
        EXPECT_TRUE (settings.getProperty ("defaultWidth").isString());

        // The corner resizer follows, its side 5 % of the height.
        EXPECT_EQ (editor->getResizer()->getBounds(), juce::Rectangle<int> (1170, 570, 30, 30));

        // A new editor of another instance opens at that default.
        TestProcessor otherProcessor;
        otherProcessor.editorRatio = 2.0;
        std::unique_ptr<juce::AudioProcessorEditor> other (otherProcessor.createEditor());
        // The other processor has no project size, so the 1200 x 600 stored as the user default
        // decides.
        EXPECT_EQ (sizeOf (*other), "1200 x 600");
    }

    TEST_F (PluginEditorTest, TooLargeForTheRealScreenShrinksToFit)
    {
        CV_SKIP_WITHOUT_SCREEN();

        processor.editorRatio = 1.818;
        auto editor = createEditor();
        TestWindow window ({ 0, 0, 2560, 1600 });
        window.addAndMakeVisible (*editor);

        editor->setSize (3000, 1650);

        // 2560 - 10 wide, 2550 / 1.818 = 1402.6 high.
        EXPECT_EQ (sizeOf (*editor), "2550 x 1403");
        EXPECT_EQ (userDefault ("defaultWidth"), "2550");
        EXPECT_EQ (userDefault ("defaultHeight"), "1403");
    }

    TEST_F (PluginEditorTest, GuardShrinksUntilTheEditorFitsItsDisplay)
    {
        struct Case
        {
            const char* name;
            juce::Rectangle<int> userArea;
            double ratio;
            juce::Point<int> requested, expected;
        };

        // The cases leave a margin of 10 in width and 100 in height: 1920 gives 1910 and 1040
        // gives 940. With no ratio each side is limited on its own, and a display smaller than the
        // minimum stops at 100 x 100.
        const Case cases[] = {
            // Too wide, then still too tall: 1910 x 1051, then 940 x 1.818 = 1708.9 wide.
            { "both steps", { 0, 0, 1920, 1040 }, 1.818, { 2400, 1320 }, { 1709, 940 } },
            { "free ratio, too tall", { 0, 0, 1280, 700 }, 0.0, { 1000, 900 }, { 1000, 600 } },
            { "free ratio, too wide and tall", { 0, 0, 1920, 1040 }, 0.0, { 3000, 2000 }, { 1910, 940 } },
            { "free ratio, too wide only", { 0, 0, 1920, 1040 }, 0.0, { 3000, 800 }, { 1910, 800 } },
            { "fits", { 0, 0, 1920, 1040 }, 1.818, { 1818, 1000 }, { 1818, 1000 } },
            // Smaller than the minimum allows: stops at the minimum instead of shrinking away.
            { "tiny display", { 0, 0, 60, 50 }, 0.0, { 800, 600 }, { 100, 100 } },
            { "tiny display, ratio", { 0, 0, 60, 50 }, 2.0, { 800, 400 }, { 100, 100 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            processor.editorRatio = c.ratio;

            FakeDisplays* displays = nullptr;
            auto editor = createEditorWith (displays);
            // One large screen containing every position, with the user area chosen by the case.
            displays->screens = { { { 0, 0, 10000, 10000 }, c.userArea } };

            editor->getSizeConstrainer().setFixedAspectRatio (0.0); // take the size as asked
            editor->setSize (c.requested.x, c.requested.y);

            EXPECT_EQ (editor->getWidth(), c.expected.x);
            EXPECT_EQ (editor->getHeight(), c.expected.y);
            EXPECT_EQ (processor.getEditorWidth(), c.expected.x);
            EXPECT_EQ (processor.getEditorHeight(), c.expected.y);
            EXPECT_EQ (userDefault ("defaultWidth"), juce::String (c.expected.x));
        }
    }

    TEST_F (PluginEditorTest, WithoutAnyDisplayTheSizeStays)
    {
        FakeDisplays* displays = nullptr;
        auto editor = createEditorWith (displays);

        editor->setSize (2400, 1320);

        // Without any screen the guard has nothing to measure, so the size and the 10000 maximum
        // stay.
        EXPECT_EQ (sizeOf (*editor), "2400 x 1320");
        EXPECT_EQ (editor->getSizeConstrainer().getMaximumWidth(), 10000);
        EXPECT_EQ (editor->getSizeConstrainer().getMaximumHeight(), 10000);
        EXPECT_EQ (userDefault ("defaultWidth"), "2400");
        EXPECT_EQ (userDefault ("defaultHeight"), "1320");
    }

    TEST_F (PluginEditorTest, GuardMeasuresTheDisplayTheEditorIsOnScreenOn)
    {
        CV_SKIP_WITHOUT_SCREEN();

        // Two screens side by side; the host window sits on the right, smaller one, and the
        // editor at the host window's origin.
        FakeDisplays* displays = nullptr;
        auto editor = createEditorWith (displays);
        displays->screens = { { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } },
                              { { 1920, 0, 1280, 720 }, { 1920, 0, 1280, 700 } } };

        TestWindow hostWindow ({ 2000, 20, 500, 400 });
        hostWindow.addAndMakeVisible (*editor);

        editor->setSize (1000, 900);

        // The position asked about is the host window's origin, which lies on the right-hand
        // screen, so its 700-high user area limits the height to 600.
        EXPECT_EQ (displays->lastAskedAbout.getPosition(), juce::Point<int> (2000, 20));
        EXPECT_EQ (sizeOf (*editor), "1000 x 600");
    }

    TEST_F (PluginEditorTest, ResizeAndHostReportsClosePopupMenus)
    {
        CV_SKIP_WITHOUT_SCREEN();

        auto editor = createEditor();
        TestWindow window ({ 0, 0, 1200, 1000 });
        window.addAndMakeVisible (*editor);

        // A menu closes itself once no window of ours has the focus any more.
        window.setWantsKeyboardFocus (true);
        window.grabKeyboardFocus();

        const auto openMenu = [&]
        {
            juce::PopupMenu menu;
            menu.addItem (1, "one");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (editor.get()));
            runFor (20);
            // Exactly one modal component, the menu just opened.
            return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 1;
        };
        const auto menuIsOpen = []
        { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; };
        const auto menuCloses = [&]
        { return runUntil ([&]
                           { return ! menuIsOpen(); },
                           500); };

        ASSERT_TRUE (openMenu());
        // A report that the host lost focus leaves the menu open; a report that focus came back
        // closes it.
        editor->hostFocusChanged (editor->getMoveDetector(), false);
        runFor (20);
        EXPECT_TRUE (menuIsOpen());

        editor->hostFocusChanged (editor->getMoveDetector(), true);
        EXPECT_TRUE (menuCloses());

        ASSERT_TRUE (openMenu());
        editor->pluginWindowMoved (editor->getMoveDetector());
        EXPECT_TRUE (menuCloses());

        ASSERT_TRUE (openMenu());
        // A resize closes menus as well.
        editor->setSize (900, 700);
        EXPECT_TRUE (menuCloses());
    }

    TEST_F (PluginEditorTest, EditorsShareTheFrameworkLookAndFeelAndTellItTheirWidth)
    {
        const auto frameworkDefault = []
        { return dynamic_cast<cv::pluginCore::LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()); };

        {
            auto first = createEditor();
            auto* shared = frameworkDefault();
            ASSERT_NE (shared, nullptr);

            auto second = createEditor();
            EXPECT_EQ (frameworkDefault(), shared);

            second->setSize (1234, 700);
            // The shared look and feel holds the width of whichever editor was resized last.
            EXPECT_EQ (shared->getEditorWidth(), 1234);
            first->setSize (900, 600);
            EXPECT_EQ (shared->getEditorWidth(), 900);
        }

        // With both editors gone, the framework look and feel is no longer the default.
        EXPECT_EQ (frameworkDefault(), nullptr);
    }

    TEST_F (PluginEditorTest, ComponentsReportTheParameterTheyControl)
    {
        auto editor = createEditor();

        // The slider control's own ID wins over the IDs of the components inside it.
        cv::pluginCore::PluginSliderControl slider (processor, "gain", "Gain");
        juce::Component insideSlider;
        insideSlider.setComponentID ("mute");
        slider.addChildComponent (insideSlider);

        cv::pluginCore::PluginToggleControl toggle (processor, "mute", new juce::ToggleButton(), {}, {});
        juce::Component named, unnamed, unknown;
        named.setComponentID ("gain");
        unknown.setComponentID ("nothing");

        // A component inside the slider reports the slider's parameter, 0, even though its own ID
        // is "mute".
        EXPECT_EQ (editor->getControlParameterIndex (insideSlider), 0);
        EXPECT_EQ (editor->getControlParameterIndex (slider.getSlider()), 0);
        EXPECT_EQ (editor->getControlParameterIndex (toggle.getButton()), 1);
        EXPECT_EQ (editor->getControlParameterIndex (named), 0);
        // A component with no ID, or with an ID naming no parameter, gives -1.
        EXPECT_EQ (editor->getControlParameterIndex (unnamed), -1);
        EXPECT_EQ (editor->getControlParameterIndex (unknown), -1);
    }

    TEST_F (PluginEditorTest, ReadsTheUpdateSettingsExactly)
    {
        // Exposes the protected update fields to the test.
        struct Probe : public TestEditor
        {
            using TestEditor::checkForUpdates;
            using TestEditor::lastChangeLogTime;
            using TestEditor::lastVersionCheck;
            using TestEditor::TestEditor;
        };

        struct Case
        {
            juce::var value;
            bool enabled;
        };

        // Only the string "1" or the number 1 enable checking; "true" and " 1" do not.
        const Case cases[] = { { "1", true }, { "0", false }, { "true", false }, { " 1", false }, { 1, true } };

        {
            Probe fresh (processor);
            // With nothing stored, checking is on and no check time is recorded.
            EXPECT_TRUE (fresh.checkForUpdates);
            EXPECT_EQ (fresh.lastVersionCheck, 0);
        }

        for (const auto& [value, enabled] : cases)
        {
            settings.setProperty ("checkForUpdates", value);
            Probe probe (processor);
            EXPECT_EQ (probe.checkForUpdates, enabled) << value.toString();
        }

        settings.setProperty ("lastVersionCheck", "1750000000123");
        settings.setProperty ("lastChangeLogTime", "soon");
        Probe probe (processor);
        // A value beyond 32 bits must come back whole, while a text that is not a number reads as
        // 0.
        EXPECT_EQ (probe.lastVersionCheck, 1750000000123);
        EXPECT_EQ (probe.lastChangeLogTime, 0);
    }
} // namespace
