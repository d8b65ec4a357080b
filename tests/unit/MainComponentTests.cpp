// The main component: its layout, the switch between the normal and the clean view, the buttons
// that show in the clean view while frozen, and where the read-out bubble goes.

#include "RavoEditorTestHelpers.h"

#include "editor/MainComponent.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::AudioPluginAudioProcessorEditor;
    using cv::ravo::MainComponent;
    using R = juce::Rectangle<int>;

    /** The plug-in's editor with its main component, opened as the host opens it. */
    struct EditorFixture
    {
        EditorFixture()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
        {
        }

        ~EditorFixture()
        {
            processor->editorBeingDeleted (editor.get());
        }

        void setCleanView (bool clean)
        {
            processor->getUIView().tree.setProperty ("CLEAN_VIEW_MODE", clean, nullptr);
            runFor (20); // the main component hears of it asynchronously
        }

        FreshSettings freshSettings;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<AudioPluginAudioProcessorEditor> editor;
        MainComponent& main;
    };
} // namespace

TEST (MainComponent, LaysOutButtonsSideBarSettingsAndDisplay)
{
    struct Case
    {
        int width, height;
        bool clean, settings;
        R cleanViewButton, freezeControl, exportButton, sideBar, settingsPanel, spectrogram;
    };

    const Case cases[] = {
        { 1050, 900, false, false, { 1012, 4, 34, 34 }, { 8, 4, 34, 34 }, { 8, 46, 34, 34 }, { 0, 0, 52, 900 }, {}, { 52, 0, 998, 900 } },
        { 1050, 900, false, true, { 1012, 4, 34, 34 }, { 8, 4, 34, 34 }, { 8, 46, 34, 34 }, { 0, 0, 52, 900 }, { 52, 0, 241, 900 }, { 293, 0, 757, 900 } },
        { 1050, 900, true, false, { 1012, 4, 34, 34 }, { 8, 4, 34, 34 }, { 8, 46, 34, 34 }, {}, {}, { 0, 0, 1050, 900 } },
        { 1818, 1000, false, true, { 1750, 8, 60, 60 }, { 15, 8, 60, 60 }, { 15, 83, 60, 60 }, { 0, 0, 90, 1000 }, { 90, 0, 418, 1000 }, { 508, 0, 1310, 1000 } },
        { 300, 200, false, true, { 266, 4, 30, 30 }, { 2, 4, 30, 30 }, { 2, 36, 30, 30 }, { 0, 0, 15, 200 }, { 15, 0, 69, 200 }, { 84, 0, 216, 200 } },
        // Only a component smaller than a button shrinks the button.
        { 400, 20, false, false, { 366, 4, 30, 12 }, { 3, 4, 30, 12 }, { 3, 37, 30, 12 }, { 0, 0, 20, 20 }, {}, { 20, 0, 380, 20 } },
        // Narrower than the side bar: it takes everything, the rest gets nothing.
        { 10, 100, false, true, { 4, 4, 2, 30 }, { 2, 4, 2, 30 }, { 2, 36, 2, 30 }, { 0, 0, 10, 100 }, { 10, 0, 0, 100 }, { 10, 0, 0, 100 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + (c.clean ? " clean" : "") + (c.settings ? " with settings" : ""));
        const auto layout = MainComponent::computeLayout (c.width, c.height, c.clean, c.settings);
        EXPECT_EQ (layout.cleanViewButton, c.cleanViewButton);
        EXPECT_EQ (layout.freezeControl, c.freezeControl);
        EXPECT_EQ (layout.exportButton, c.exportButton);
        EXPECT_EQ (layout.sideBar, c.sideBar);
        EXPECT_EQ (layout.settingsPanel, c.settingsPanel);
        EXPECT_EQ (layout.spectrogram, c.spectrogram);
    }
}

TEST (MainComponent, SwitchesViewsAndShowsPauseAndExportOnlyInTheCleanViewWhileFrozen)
{
    EditorFixture f;
    f.main.setSize (1050, 900);

    EXPECT_EQ (f.main.getSpectrogram().getBounds(), R (52, 0, 998, 900));
    EXPECT_EQ (f.main.getCleanViewButton().getBounds(), R (1012, 4, 34, 34));
    EXPECT_FALSE (f.main.getFreezeControl().isVisible());
    EXPECT_FALSE (f.main.getExportButton().isVisible());

    // A click on the clean-view button flips it at once; the view follows on the next turn.
    f.main.getCleanViewButton().triggerClick();
    runFor (20);
    EXPECT_TRUE (f.main.getCleanViewButton().getToggleState());
    EXPECT_TRUE ((bool) f.processor->getUIView().tree["CLEAN_VIEW_MODE"]);
    EXPECT_EQ (f.main.getSpectrogram().getBounds(), R (0, 0, 1050, 900));
    EXPECT_FALSE (f.main.getFreezeControl().isVisible());

    setParameter (*f.processor, "freeze", 1.0f);
    EXPECT_TRUE (f.main.getFreezeControl().isVisible());
    EXPECT_TRUE (f.main.getExportButton().isVisible());
    EXPECT_EQ (f.main.getFreezeControl().getBounds(), R (8, 4, 34, 34));
    EXPECT_EQ (f.main.getExportButton().getBounds(), R (8, 46, 34, 34));

    // The buttons stay above the display, Pause/Resume topmost.
    const auto indexOf = [&] (juce::Component& c)
    { return f.main.getIndexOfChildComponent (&c); };
    EXPECT_LT (indexOf (f.main.getSpectrogram()), indexOf (f.main.getCleanViewButton()));
    EXPECT_EQ (indexOf (f.main.getFreezeControl()), f.main.getNumChildComponents() - 1);

    // Pressing Pause/Resume there unfreezes, and both buttons go.
    f.main.getFreezeControl().getButton().triggerClick();
    runFor (20);
    EXPECT_EQ (getParameter (*f.processor, "freeze"), 0.0f);
    EXPECT_FALSE (f.main.getFreezeControl().isVisible());
    EXPECT_FALSE (f.main.getExportButton().isVisible());

    // Back in the normal view the buttons stay hidden whatever the freeze state.
    setParameter (*f.processor, "freeze", 1.0f);
    f.setCleanView (false);
    EXPECT_FALSE (f.main.getCleanViewButton().getToggleState());
    EXPECT_FALSE (f.main.getFreezeControl().isVisible());
    EXPECT_FALSE (f.main.getExportButton().isVisible());
    EXPECT_EQ (f.main.getSpectrogram().getBounds(), R (52, 0, 998, 900));

    // Switching to the clean view while frozen shows both at once.
    f.setCleanView (true);
    EXPECT_TRUE (f.main.getFreezeControl().isVisible());
    EXPECT_TRUE (f.main.getExportButton().isVisible());
}

TEST (MainComponent, PlacesTheReadoutBesideThePointerAndInsideTheComponent)
{
    EditorFixture f;
    f.setCleanView (true); // a free aspect ratio: the editor can be 1050 x 900
    f.editor->setSize (1050, 900);
    ASSERT_EQ (f.main.getBounds(), R (0, 0, 1050, 900));

    auto& bubble = f.main.getReadoutBubble();
    const auto text = juce::String ("445.00Hz (A4 +20cents)");

    const auto place = [&] (int x, int y)
    {
        f.main.showReadout (mouseEventAt (f.main, { (float) x, (float) y }), text);
        return bubble.getBounds();
    };

    // 4 % of the editor's height: 36, half of it 18.
    auto bounds = place (500, 300);
    EXPECT_EQ (bounds.getPosition(), juce::Point<int> (518, 318));
    EXPECT_EQ (bounds.getHeight(), 36);
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getText(), text);
    EXPECT_EQ (bubble.getJustification(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (f.main.getIndexOfChildComponent (&bubble), f.main.getNumChildComponents() - 1);

    // Near the right edge it goes left of the pointer, hugging it.
    bounds = place (1040, 300);
    EXPECT_EQ (bounds.getRight(), 1040 - 18);
    EXPECT_EQ (bubble.getJustification(), juce::Justification (juce::Justification::centredRight));

    // Near the bottom it goes above the pointer; it never leaves the component.
    EXPECT_EQ (place (500, 890).getY(), 890 + 18 - 72);
    EXPECT_EQ (place (500, -100).getY(), 0);
    EXPECT_EQ (place (500, 2000).getY(), 900 - 36);

    // Too narrow for either side: at the left edge, centred.
    f.main.setSize (100, 900);
    EXPECT_EQ (place (50, 300).getX(), 0);
    EXPECT_EQ (bubble.getJustification(), juce::Justification (juce::Justification::centred));

    // The display's read-out reaches the bubble, and mouse-up hides it.
    f.main.setSize (1050, 900);
    auto& display = f.main.getSpectrogram();
    display.mouseDown (mouseEventAt (display, { 100.0f, 100.0f }));
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_TRUE (bubble.getText().contains ("Hz ")) << bubble.getText();
    display.mouseUp (mouseEventAt (display, { 100.0f, 100.0f }));
    EXPECT_FALSE (bubble.isVisible());
}

TEST (MainComponent, ShowsTheCleanViewButtonOnlyWhileTheMouseIsOverIt)
{
    CV_SKIP_WITHOUT_SCREEN();

    EditorFixture f;
    f.editor->setTopLeftPosition (100, 100);
    f.editor->addToDesktop (0);
    f.editor->setVisible (true);

    // JUCE warps the pointer without flushing the X connection, and the idle display paints
    // nothing: repaints while waiting flush it, so the warp's enter and exit events come back.
    auto buttonShowsAfterMovingTo = [&] (juce::Point<int> position, bool shouldShow)
    {
        juce::Desktop::setMousePosition (position);
        return runUntil ([&]
                         {
                             f.editor->repaint();
                             return f.main.getCleanViewButton().isVisible() == shouldShow; });
    };

    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE (buttonShowsAfterMovingTo (f.main.getScreenBounds().getCentre(), true));
        EXPECT_TRUE (buttonShowsAfterMovingTo ({ 2000, 1500 }, false));
    }
}
