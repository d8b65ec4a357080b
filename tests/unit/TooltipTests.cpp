// Tooltips in the plug-in's editor on the (virtual) screen: the X server's pointer rests on a
// button as a user's hand would, and the window then shows the button's tip as the look and feel
// draws it, where JUCE places it. Snapshots go to out/test-artefacts/.

#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"
#include "X11TestWindows.h"

#include "editor/MainComponent.h"

namespace
{
    using namespace cv::testing;

    /** The plug-in's editor in a window that has the keyboard focus, as a window manager leaves
        the window a user works in: JUCE shows tips only in the application in front.
    */
    struct FocusedEditor
    {
        FocusedEditor()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , pointerBefore (juce::Desktop::getMousePosition())
        {
            editor->setSize (909, 500);
            editor->setTopLeftPosition (60, 60);
            editor->addToDesktop (0);
            editor->setVisible (true);
            runFor (50);
            editor->getPeer()->grabFocus();
        }

        ~FocusedEditor()
        {
            x11::movePointerTo (pointerBefore);
            processor->editorBeingDeleted (editor.get());
        }

        void restThePointerOn (juce::Component& component)
        {
            pointer = component.getScreenBounds().getCentre();
            x11::movePointerTo (pointer);
        }

        /** The tip as the look and feel draws it on its own, in the window's coordinates where
            JUCE places it for the pointer's position.
        */
        juce::Rectangle<int> tipBounds (const juce::String& text)
        {
            return editor->getLookAndFeel().getTooltipBounds (text, editor->getLocalPoint (nullptr, pointer), editor->getLocalBounds());
        }

        juce::Image drawnTip (const juce::String& text)
        {
            const auto bounds = tipBounds (text);
            juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
            juce::Graphics g (image);
            editor->getLookAndFeel().drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
            return image;
        }

        /** The share of the tip's inside (clear of its rounded corners) that the window shows as
            the look and feel draws the text, give or take a few steps of a channel.
        */
        double shareShown (const juce::Image& window, const juce::String& text)
        {
            const auto bounds = tipBounds (text);
            const auto drawn = drawnTip (text);
            const auto inside = drawn.getBounds().reduced (3);
            int same = 0;

            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); ++x)
                {
                    const auto a = window.getPixelAt (bounds.getX() + x, bounds.getY() + y);
                    const auto b = drawn.getPixelAt (x, y);

                    if (std::abs (a.getRed() - b.getRed()) <= 8 && std::abs (a.getGreen() - b.getGreen()) <= 8 && std::abs (a.getBlue() - b.getBlue()) <= 8)
                        ++same;
                }

            return (double) same / (double) (inside.getWidth() * inside.getHeight());
        }

        /** Waits for the window to show the tip; the window as last seen is kept for people. */
        bool showsTip (const juce::String& text, const juce::String& artefact)
        {
            juce::Image window;
            const auto shown = runUntil ([&]
                                         {
                                             window = x11::grabWindow (*editor->getPeer());
                                             return shareShown (window, text) > 0.98; },
                                         4000);
            ravo::test::writeArtefact (window, artefact);
            return shown;
        }

        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        juce::Point<int> pointerBefore, pointer;
    };
} // namespace

TEST (Tooltips, ThePauseButtonSaysPauseThenResumeWhileFrozenAndTheManualButtonItsOwn)
{
    CV_SKIP_WITHOUT_SCREEN();

    FreshSettings freshSettings;
    FocusedEditor f;
    ASSERT_TRUE (runUntil ([]
                           { return juce::Process::isForegroundProcess(); }));

    // A tooltip window follows the mouse over the whole desktop: none while the mouse is elsewhere.
    const auto elsewhere = f.editor->getScreenBounds().getBottomRight() + juce::Point<int> (50, 50);
    x11::movePointerTo (elsewhere);
    runFor (200);
    EXPECT_EQ (findDescendant<juce::TooltipWindow> (*f.editor), nullptr);

    auto& main = f.editor->getMainComponent();
    f.restThePointerOn (main.getSideBar().getFreezeControl().getButton());
    EXPECT_TRUE (f.showsTip ("Pause", "tooltip-pause.png"));

    // The other text, in its own place, is not what the window shows: the comparison tells them apart.
    EXPECT_LT (f.shareShown (x11::grabWindow (*f.editor->getPeer()), "Resume"), 0.9);

    // Frozen from the host while the pointer stays: the tip follows.
    setParameter (*f.processor, "freeze", 1.0f);
    EXPECT_TRUE (f.showsTip ("Resume", "tooltip-resume.png"));

    main.getSideBar().getSettingsButton().triggerClick();
    ASSERT_TRUE (runUntil ([&]
                           { return main.getSettingsPanel().isShowing(); }));
    runFor (100);
    f.restThePointerOn (main.getSettingsPanel().getManualButton());
    EXPECT_TRUE (f.showsTip ("Open online manual", "tooltip-manual.png"));

    // The mouse leaves the editor: the tooltip window goes with it.
    x11::movePointerTo (elsewhere);
    EXPECT_TRUE (runUntil ([&]
                           { return findDescendant<juce::TooltipWindow> (*f.editor) == nullptr; }));
}
