// Mouse animators and button wrappers, driven by real mouse events where it matters.

#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/ComponentIgnoringRightButton.h"
#include "framework/gui/ComponentMouseAnimator.h"
#include "framework/gui/DrawableButtonImages.h"

#include <gtest/gtest.h>

using cv::pluginCore::ComponentMouseAnimator;

namespace
{
    // Counts updateComponent calls, so a test can tell how many animation ticks ran.
    struct CountingAnimator : ComponentMouseAnimator
    {
        void updateComponent() override { ++updates; }
        int updates = 0;
    };

    // Runs the message loop for the given time so that timers and asynchronous callbacks get
    // delivered.
    void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    // Builds a mouse event at (5, 5) with c as both the event and the originating component, using
    // the given modifiers, pressure 1 and a single click.
    juce::MouseEvent makeEvent (juce::Component& c, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { 5.0f, 5.0f }, now, 1, false };
    }

    // Polls condition every 10 ms while pumping the loop, then checks once more after the timeout
    // so that a change made during the last pump is still seen.
    bool waitFor (const std::function<bool()>& condition, int timeoutMs = 1000)
    {
        for (auto waited = 0; waited < timeoutMs; waited += 10)
        {
            if (condition())
                return true;

            pump (10);
        }

        return condition();
    }
} // namespace

// Stage lengths are left as constructed. The press starts the timer, which stops by itself, and
// the extra 100 ms pump shows that no update arrives afterwards: one update in all, with the phase
// back at idle.
TEST (ComponentMouseAnimatorTest, WithZeroLengthStagesAnEventGivesOneUpdateAndStops)
{
    juce::Component component;
    CountingAnimator animator;
    animator.setComponent (&component);

    animator.mouseDown (makeEvent (component, {}));
    EXPECT_TRUE (animator.isTimerRunning());
    EXPECT_TRUE (waitFor ([&]
                          { return ! animator.isTimerRunning(); }));
    pump (100);
    EXPECT_EQ (animator.updates, 1);
    EXPECT_EQ (animator.getPhase(), ComponentMouseAnimator::idle);
}

TEST (ComponentMouseAnimatorTest, APressRunsFourTicksWith160msStages)
{
    juce::Component component;
    CountingAnimator animator;
    animator.setComponent (&component);

    // Stages 1 onward get 160 for both length and elapsed, so a stage runs only if its elapsed
    // time is reset. Stage 0 keeps its constructed values.
    for (int s = 1; s < ComponentMouseAnimator::numStages; ++s)
        animator.stageLength[(size_t) s] = animator.stageElapsed[(size_t) s] = 160;

    animator.mouseDown (makeEvent (component, {}));
    EXPECT_EQ (animator.stageElapsed[3], 0);

    // Stage 3's elapsed time is moved to 40 to show that a second press while held leaves it
    // alone. It is then put back to 0 so the timed run is not shortened.
    animator.stageElapsed[3] = 40;
    animator.mouseDown (makeEvent (component, {})); // a second press without release restarts nothing
    EXPECT_EQ (animator.stageElapsed[3], 40);
    animator.stageElapsed[3] = 0;

    EXPECT_TRUE (waitFor ([&]
                          { return ! animator.isTimerRunning(); }));
    // After the timer stops, four updates have run and stage 3 has reached its full 160.
    EXPECT_EQ (animator.updates, 4);
    EXPECT_EQ (animator.stageElapsed[3], 160);
}

TEST (ComponentMouseAnimatorTest, HoverSurvivesMovingOntoAChildAndEndsOutside)
{
    // A window on the display, fed pointer moves through its peer as the native layer does.
    juce::Component window, parent, child;
    // In window-local coordinates the parent spans 50..250 and the child 150..200. So (10, 10) is
    // outside both, (100, 100) is on the parent only and (175, 175) is on the child.
    window.setBounds (100, 100, 400, 400);
    window.addAndMakeVisible (parent);
    parent.setBounds (50, 50, 200, 200);
    parent.addAndMakeVisible (child);
    child.setBounds (100, 100, 50, 50);
    window.addToDesktop (0);
    window.setVisible (true);

    // Stages long enough that no timer tick ends them while a busy machine pumps the loop.
    CountingAnimator animator;
    animator.stageLength[1] = animator.stageLength[2] = 60'000;
    animator.setComponent (&parent);

    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto moveTo = [&] (float x, float y)
    {
        // Moves are fed to the peer with no buttons held, so JUCE finds the component under the
        // pointer and sends enter and exit events. The short pump lets them be dispatched.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { x, y }, {}, 0.0f, 0.0f, juce::Time::currentTimeMillis());
        pump (5);
    };

    moveTo (10.0f, 10.0f);
    moveTo (100.0f, 100.0f);
    EXPECT_TRUE (animator.isHovering());
    EXPECT_EQ (animator.getPhase(), ComponentMouseAnimator::entered);

    moveTo (175.0f, 175.0f); // onto the child
    // The pointer must really be over the child, or the hover checks that follow would prove
    // nothing.
    ASSERT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &child);
    EXPECT_TRUE (animator.isHovering());
    EXPECT_EQ (animator.getPhase(), ComponentMouseAnimator::entered);

    moveTo (100.0f, 100.0f); // back onto the parent
    EXPECT_TRUE (animator.isHovering());

    moveTo (10.0f, 10.0f); // out
    EXPECT_FALSE (animator.isHovering());
    EXPECT_EQ (animator.getPhase(), ComponentMouseAnimator::hoverEnded);

    animator.setComponent (nullptr);
    window.removeFromDesktop();
}

TEST (ComponentIgnoringRightButtonTest, RightOrCtrlAltClicksDoNotOpenAComboBox)
{
    cv::pluginCore::ComponentIgnoringRightButton<juce::ComboBox> box;
    box.addItem ("one", 1);
    box.addItem ("two", 2);
    box.setBounds (100, 100, 120, 24);
    box.addToDesktop (0);
    box.setVisible (true);

    // These are the modifier sets the box must ignore: a right-button press, and a left press with
    // ctrl and alt held.
    const juce::ModifierKeys ignored[] = { juce::ModifierKeys::rightButtonModifier,
                                           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier) };

    for (const auto& mods : ignored)
    {
        box.mouseDown (makeEvent (box, mods));
        box.mouseUp (makeEvent (box, mods));
        // The pump gives a popup that opens asynchronously time to appear before the check.
        pump (20);
        EXPECT_FALSE (box.isPopupActive());
    }

    box.mouseDown (makeEvent (box, juce::ModifierKeys::leftButtonModifier));
    pump (20);
    EXPECT_TRUE (box.isPopupActive());

    // Hides the popup, dismisses any menus and pumps again, so that they are closed before the box
    // leaves the desktop.
    box.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
    pump (20);
    box.removeFromDesktop();
}

TEST (DrawableButtonImagesTest, PressedImageDependsOnHowTheButtonToggles)
{
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    const auto off = juce::Colours::red, on = juce::Colours::green;

    // Builds a fresh button for each combination and returns the fill colour of its down image.
    // Along the way it checks that the normal image uses the off colour and the over image uses
    // pink.
    const auto pressedColour = [&] (bool triggeredOnMouseDown, bool togglesState)
    {
        juce::DrawableButton button ("b", juce::DrawableButton::ImageFitted);
        button.setTriggeredOnMouseDown (triggeredOnMouseDown);
        button.setClickingTogglesState (togglesState);
        cv::pluginCore::setDrawableButtonImages (button, square, off, square, on, juce::Colours::pink, juce::Colours::lime);

        EXPECT_EQ (dynamic_cast<juce::DrawablePath*> (button.getNormalImage())->getFill().colour, off);
        EXPECT_EQ (dynamic_cast<juce::DrawablePath*> (button.getOverImage())->getFill().colour, juce::Colours::pink);
        return dynamic_cast<juce::DrawablePath*> (button.getDownImage())->getFill().colour;
    };

    // A button triggered on mouse-down that also toggles shows the off colour while pressed.
    // Either setting alone gives the on colour.
    EXPECT_EQ (pressedColour (true, true), off);
    EXPECT_EQ (pressedColour (false, true), on);
    EXPECT_EQ (pressedColour (true, false), on);
}

TEST (AnimatedTextButtonTest, IsATextButtonWithAnAnimatorItsOwnerAttaches)
{
    cv::pluginCore::AnimatedTextButton button ("Scroll");
    EXPECT_EQ (button.getButtonText(), "Scroll");
    EXPECT_EQ (button.animator.getComponent(), nullptr);

    // After the animator is attached and visibility is cycled, the animator is in the shown phase.
    button.animator.setComponent (&button);
    button.setVisible (false);
    button.setVisible (true);
    EXPECT_EQ (button.animator.getPhase(), ComponentMouseAnimator::shown);
}
