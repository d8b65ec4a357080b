// The side bar: where its buttons go, what its buttons show and do, alone and inside the main
// component. A picture of the editor with it is kept as out/test-artefacts/side-bar.png.

#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"

#include "editor/Icons.h"
#include "editor/MainComponent.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::AudioPluginAudioProcessorEditor;
    using cv::ravo::MainComponent;
    using cv::ravo::SideBarComponent;
    using R = juce::Rectangle<int>;

    struct SideBarFixture
    {
        FreshSettings freshSettings;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor { makePreparedProcessor() };
        SideBarComponent sideBar { *processor };
    };

    /** The plug-in's editor with its main component, opened as the host opens it. */
    struct EditorFixture
    {
        EditorFixture()
            : editor (dynamic_cast<AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
            , sideBar (main.getSideBar())
        {
        }

        ~EditorFixture() { processor->editorBeingDeleted (editor.get()); }

        FreshSettings freshSettings;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor { makePreparedProcessor() };
        std::unique_ptr<AudioPluginAudioProcessorEditor> editor;
        MainComponent& main;
        SideBarComponent& sideBar;
    };

    struct ButtonBounds
    {
        R settings, freeze, exportButton, about;
    };

    ButtonBounds boundsOfButtons (SideBarComponent& sideBar)
    {
        return { sideBar.getSettingsButton().getBounds(), sideBar.getFreezeControl().getBounds(), sideBar.getExportButton().getBounds(), sideBar.getAboutButton().getBounds() };
    }

    void expectButtonBounds (SideBarComponent& sideBar, const ButtonBounds& expected)
    {
        const auto actual = boundsOfButtons (sideBar);
        EXPECT_EQ (actual.settings, expected.settings);
        EXPECT_EQ (actual.freeze, expected.freeze);
        EXPECT_EQ (actual.exportButton, expected.exportButton);
        EXPECT_EQ (actual.about, expected.about);
    }

    juce::Colour fillOf (const juce::Drawable* image)
    {
        const auto* path = dynamic_cast<const juce::DrawablePath*> (image);
        return path != nullptr ? path->getFill().colour : juce::Colour();
    }

    juce::Rectangle<float> shapeOf (const juce::Drawable* image)
    {
        const auto* path = dynamic_cast<const juce::DrawablePath*> (image);
        return path != nullptr ? path->getPath().getBounds() : juce::Rectangle<float>();
    }
} // namespace

TEST (SideBar, PlacesItsButtonsDownTheColumn)
{
    SideBarFixture f;

    struct Case
    {
        int width, height;
        ButtonBounds expected;
    };

    const Case cases[] = {
        { 60, 900, { { 10, 15, 40, 40 }, { 10, 68, 40, 40 }, { 10, 120, 40, 40 }, { 10, 765, 40, 120 } } },
        // Narrower than 15: the buttons fill their rows.
        { 10, 900, { { 0, 1, 10, 10 }, { 0, 10, 10, 10 }, { 0, 19, 10, 10 }, { 1, 879, 8, 20 } } },
        // Too short for all rows: the lower ones and the bottom block get what is left, or nothing.
        { 60, 100, { { 10, 15, 40, 40 }, { 10, 68, 40, 10 }, { 10, 90, 40, 0 }, { 10, 95, 40, 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        f.sideBar.setSize (c.width, c.height);
        expectButtonBounds (f.sideBar, c.expected);
    }
}

TEST (SideBar, TakesTheMainComponentsLeftColumnAndHidesInTheCleanView)
{
    EditorFixture f;

    struct Case
    {
        int width, height;
        R sideBar;
        ButtonBounds buttons;
    };

    // The column is 5 % of the width; the buttons two thirds of it, one per row.
    const Case cases[] = {
        { 1050, 900, { 0, 0, 52, 900 }, { { 9, 13, 34, 34 }, { 9, 59, 34, 34 }, { 9, 104, 34, 34 }, { 8, 783, 36, 104 } } },
        { 1818, 1000, { 0, 0, 90, 1000 }, { { 15, 23, 60, 60 }, { 15, 102, 60, 60 }, { 15, 181, 60, 60 }, { 15, 797, 60, 180 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        f.main.setSize (c.width, c.height);
        EXPECT_TRUE (f.sideBar.isVisible());
        EXPECT_EQ (f.sideBar.getBounds(), c.sideBar);
        EXPECT_EQ (f.main.getSpectrogram().getX(), c.sideBar.getRight());
        expectButtonBounds (f.sideBar, c.buttons);
    }

    // The clean view hides it, and an open settings panel; both keep their places for the way back.
    f.sideBar.getSettingsButton().triggerClick();
    runFor (5);
    EXPECT_TRUE (f.main.getSettingsPanel().isVisible());

    f.processor->getUIView().tree.setProperty ("CLEAN_VIEW_MODE", true, nullptr);
    runFor (20);
    EXPECT_FALSE (f.sideBar.isVisible());
    EXPECT_FALSE (f.main.getSettingsPanel().isVisible());
    EXPECT_EQ (f.sideBar.getBounds(), R (0, 0, 90, 1000));
    EXPECT_EQ (f.main.getSpectrogram().getX(), 0);

    f.processor->getUIView().tree.setProperty ("CLEAN_VIEW_MODE", false, nullptr);
    runFor (20);
    EXPECT_TRUE (f.sideBar.isVisible());
    EXPECT_TRUE (f.main.getSettingsPanel().isVisible());
}

TEST (SideBar, ButtonsShowTheirIconsInTheirColours)
{
    SideBarFixture f;
    f.sideBar.setSize (60, 900);

    constexpr juce::uint32 grey = 0xff808080, light = 0xffeeeeee, midGrey = 0xffaaaaaa;

    struct Case
    {
        const char* name;
        juce::Button& button;
        juce::uint32 normal, over, down, on;
    };

    const Case cases[] = {
        // The settings button toggles at the press, so it shows the cog while pressed.
        { "settings", f.sideBar.getSettingsButton(), grey, midGrey, grey, light },
        { "Pause/Resume", f.sideBar.getFreezeControl().getButton(), grey, midGrey, light, light },
        { "export", f.sideBar.getExportButton(), grey, midGrey, light, light },
        { "about", f.sideBar.getAboutButton(), light, midGrey, grey, grey },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& button = dynamic_cast<juce::DrawableButton&> (c.button);
        EXPECT_EQ (fillOf (button.getNormalImage()).getARGB(), c.normal);
        EXPECT_EQ (fillOf (button.getOverImage()).getARGB(), c.over);
        EXPECT_EQ (fillOf (button.getDownImage()).getARGB(), c.down);
        EXPECT_EQ (button.getEdgeIndent(), 3);

        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (fillOf (button.getCurrentImage()).getARGB(), c.on);
        button.setToggleState (false, juce::dontSendNotification);
    }

    // The settings button swaps the cog for the frame while on.
    auto& settings = f.sideBar.getSettingsButton();
    EXPECT_EQ (shapeOf (settings.getNormalImage()), cv::ravo::Icons::cog().getBounds());
    settings.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (shapeOf (settings.getCurrentImage()), cv::ravo::Icons::panelFrame().getBounds());
    settings.setToggleState (false, juce::dontSendNotification);

    // The word-mark is turned to read upwards: its first letter at the bottom.
    const auto wordMark = cv::ravo::Icons::wordMark();
    const auto upright = shapeOf (f.sideBar.getAboutButton().getNormalImage());
    EXPECT_GT (upright.getHeight(), 2.0f * upright.getWidth());
    EXPECT_NEAR (upright.getBottom(), -wordMark.getBounds().getX(), 0.01f);
    EXPECT_NEAR (upright.getX(), wordMark.getBounds().getY(), 0.01f);
}

TEST (SideBar, SettingsButtonTogglesAndReportsEachState)
{
    SideBarFixture f;
    f.sideBar.setSize (60, 900);
    auto& button = f.sideBar.getSettingsButton();

    // Unassigned, a click only flips the button.
    button.triggerClick();
    runFor (5);
    EXPECT_TRUE (button.getToggleState());
    button.triggerClick();
    runFor (5);
    EXPECT_FALSE (button.getToggleState());

    std::vector<bool> reported;
    f.sideBar.onSettingsToggled = [&] (bool shown)
    { reported.push_back (shown); };

    // On, the frame icon is drawn smaller: 11 % of the button's width as its edge indent.
    button.triggerClick();
    runFor (5);
    EXPECT_EQ (reported, std::vector<bool> { true });
    EXPECT_EQ (button.getEdgeIndent(), juce::roundToInt (40 * 0.11f));

    button.triggerClick();
    runFor (5);
    EXPECT_EQ (reported, (std::vector<bool> { true, false }));
    EXPECT_EQ (button.getEdgeIndent(), 3);
}

TEST (SideBar, PauseResumeFollowsFreezeBothWaysAndTheExportButtonOnlyShowsWhileFrozen)
{
    SideBarFixture f;
    auto& freezeButton = f.sideBar.getFreezeControl().getButton();
    auto& exportButton = f.sideBar.getExportButton();

    EXPECT_FALSE (freezeButton.getToggleState());
    EXPECT_FALSE (exportButton.isVisible());
    EXPECT_EQ (freezeButton.getTooltip(), "Pause");

    // The button drives the parameter...
    freezeButton.triggerClick();
    runFor (20);
    EXPECT_EQ (getParameter (*f.processor, "freeze"), 1.0f);
    EXPECT_TRUE (exportButton.isVisible());
    EXPECT_EQ (freezeButton.getTooltip(), "Resume");

    // ...and the host's changes drive the button.
    setParameter (*f.processor, "freeze", 0.0f);
    runFor (20);
    EXPECT_FALSE (freezeButton.getToggleState());
    EXPECT_FALSE (exportButton.isVisible());
    EXPECT_EQ (freezeButton.getTooltip(), "Pause");

    setParameter (*f.processor, "freeze", 1.0f);
    runFor (20);
    EXPECT_TRUE (freezeButton.getToggleState());
    EXPECT_TRUE (exportButton.isVisible());

    // A side bar made while frozen starts with the export button shown.
    SideBarComponent another (*f.processor);
    EXPECT_TRUE (another.getExportButton().isVisible());
    EXPECT_TRUE (another.getFreezeControl().getButton().getToggleState());
}

TEST (SideBar, ReachesTheMainComponentsExportAboutPanelAndSettingsRequest)
{
    EditorFixture f;
    f.main.setSize (1050, 900);

    auto dialogs = 0;
    f.main.launchSaveDialog = [&] (juce::FileChooser&, int, std::function<void (const juce::FileChooser&)>)
    { ++dialogs; };

    setParameter (*f.processor, "freeze", 1.0f);
    runFor (20);
    ASSERT_TRUE (f.sideBar.getExportButton().isVisible());
    f.sideBar.getExportButton().triggerClick();
    runFor (5);
    EXPECT_EQ (dialogs, 1);

    EXPECT_FALSE (f.main.getAboutPanel().isVisible());
    f.sideBar.getAboutButton().triggerClick();
    runFor (5);
    EXPECT_TRUE (f.main.getAboutPanel().isVisible());

    // The settings panel takes its column right of the side bar and pushes the display right.
    auto& panel = f.main.getSettingsPanel();
    EXPECT_FALSE (f.main.isSettingsPanelRequested());
    f.sideBar.getSettingsButton().triggerClick();
    runFor (5);
    EXPECT_TRUE (f.main.isSettingsPanelRequested());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (52, 0, 241, 900));
    EXPECT_EQ (f.main.getSpectrogram().getX(), 293);

    f.sideBar.getSettingsButton().triggerClick();
    runFor (5);
    EXPECT_FALSE (f.main.isSettingsPanelRequested());
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (f.main.getSpectrogram().getX(), 52);
}

TEST (SideBar, PictureOfTheEditorWithItIsKept)
{
    EditorFixture f;
    f.editor->setSize (1050, 900);
    setParameter (*f.processor, "freeze", 1.0f);
    f.sideBar.getSettingsButton().triggerClick();
    runFor (20);

    const auto snapshot = f.editor->createComponentSnapshot (f.editor->getLocalBounds());

    // The column is filled with its colour, with a darker line at its right edge.
    EXPECT_EQ (snapshot.getPixelAt (30, 400).getARGB(), 0xff232323);
    EXPECT_EQ (snapshot.getPixelAt (51, 400).getARGB(), 0xff1a1a1a);

    EXPECT_TRUE (ravo::test::writeArtefact (snapshot, "side-bar.png"));
    // A close-up of the column, four times as large.
    const auto column = snapshot.getClippedImage ({ 0, 0, 52, 900 }).rescaled (208, 3600, juce::Graphics::lowResamplingQuality);
    EXPECT_TRUE (ravo::test::writeArtefact (column, "side-bar-column.png"));
}
