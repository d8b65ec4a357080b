// The button bar and the cycling arrows: buttons that follow their choice parameter both ways,
// their layouts, and a picture of the plug-in's three bars and the arrows, kept as
// out/test-artefacts/button-bars-and-arrows.png.

#include "ImageTestHelpers.h"
#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"
#include "TestPluginProcessor.h"
#include "editor/ButtonBarComponent.h"
#include "editor/CyclingArrowsComponent.h"

using cv::ravo::ButtonBarComponent;
using cv::ravo::CyclingArrowsComponent;
using cv::testing::mouseEventAt;

namespace
{
    // Collects only the direct children that are buttons, in the parent's child order. The tests
    // rely on that order to match buttons to choices.
    std::vector<juce::Button*> buttonsOf (juce::Component& parent)
    {
        std::vector<juce::Button*> buttons;

        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
                buttons.push_back (button);

        return buttons;
    }

    std::vector<bool> toggleStates (const std::vector<juce::Button*>& buttons)
    {
        std::vector<bool> states;

        for (auto* button : buttons)
            states.push_back (button->getToggleState());

        return states;
    }

    // index must be below count.
    std::vector<bool> onlyOn (size_t index, size_t count)
    {
        std::vector<bool> states (count, false);
        states[index] = true;
        return states;
    }

    // Maps the normalised value back to the choice's index. Rounding removes float error in the
    // round trip.
    int choiceIndex (juce::RangedAudioParameter& parameter)
    {
        return juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue()));
    }

    // Calls mouseDown directly at the component's centre, so no real mouse or window is needed.
    void press (juce::Component& component)
    {
        component.mouseDown (mouseEventAt (component, component.getLocalBounds().getCentre().toFloat()));
    }

    void release (juce::Component& component)
    {
        component.mouseUp (mouseEventAt (component, component.getLocalBounds().getCentre().toFloat()));
    }
} // namespace

TEST (ButtonBarComponentTest, OneButtonPerRealChoiceFollowingTheParameterBothWays)
{
    cv::ravo::AudioPluginAudioProcessor processor;

    struct Case
    {
        const char* parameterID;
        juce::StringArray texts;
    };

    // "freqScale" and "fftSize" carry empty choices after their real ones: those get no button.
    const Case cases[] = {
        { "mode", { "Classic", "Enhanced" } },
        { "drawMode", { "Static", "Scroll" } },
        { "freqScale", { "Linear", "Log" } },
        { "fftSize", { "256", "512", "1024", "2048", "4096", "8192" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterID);
        auto& parameter = *processor.getParameterTree().getParameter (c.parameterID);
        ButtonBarComponent bar (processor.getParameterTree(), c.parameterID);
        bar.setSize (400, 64);

        const auto buttons = buttonsOf (bar);
        // The count comes from the real choices only, so padding choices must not add buttons.
        ASSERT_EQ (buttons.size(), (size_t) c.texts.size());

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ (buttons[i]->getButtonText(), c.texts[(int) i]);
            EXPECT_EQ (buttons[i]->getName(), c.texts[(int) i]);
            EXPECT_EQ (buttons[i]->getComponentID(), c.parameterID);
            EXPECT_TRUE (buttons[i]->isVisible());
            // Every button carries the property "cat" with the value 2.
            EXPECT_EQ (buttons[i]->getProperties()["cat"], juce::var (2));
        }

        // The parameter's current choice is on from the start.
        EXPECT_EQ (toggleStates (buttons), onlyOn ((size_t) choiceIndex (parameter), buttons.size()));

        // A press picks the choice at once, in one gesture, before the mouse goes up; pressing
        // the button that is already on sets nothing.
        for (auto i = (int) buttons.size() - 1; i >= 0; --i)
        {
            SCOPED_TRACE (i);
            // Pressing the button whose choice is already set must begin no gesture, so 0 is
            // expected there and 1 for any other button.
            const auto expectedGestures = choiceIndex (parameter) == i ? 0 : 1;
            // One counter per press, so each check covers that press alone.
            testing_support::GestureCounter gestures (parameter);
            press (*buttons[(size_t) i]);
            EXPECT_EQ (choiceIndex (parameter), i);
            EXPECT_EQ (gestures.begun, expectedGestures);
            EXPECT_EQ (gestures.ended, expectedGestures);
            release (*buttons[(size_t) i]);
            // Changes are checked after the release, which shows the release adds nothing to what
            // the press did.
            EXPECT_EQ (gestures.changes, expectedGestures);
            EXPECT_EQ (toggleStates (buttons), onlyOn ((size_t) i, buttons.size()));
        }

        // Host automation from the audio thread turns on the matching button without a click.
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            // The value is the choice index as a float, from 0 up to the number of buttons minus
            // 1.
            testing_support::setFromAudioThread (parameter, (float) i);
            // The button update arrives through the message loop, so messages are pumped before
            // the toggle states are read.
            testing_support::pumpMessages();
            EXPECT_EQ (toggleStates (buttons), onlyOn (i, buttons.size()));
        }
    }
}

TEST (ButtonBarComponentTest, ButtonsOverlapTheirNeighboursByOnePixelAndTheLastTakesTheRemainder)
{
    cv::ravo::AudioPluginAudioProcessor processor;

    struct Case
    {
        const char* parameterID;
        int width;
        std::vector<juce::Rectangle<int>> expected;
    };

    constexpr int h = 64;
    // In each case the last button ends exactly at the bar's width: 178 + 180 = 358, 49 + 52 =
    // 101, 79 + 21 = 100 and -1 + 1 = 0. Even at width 0 each button stays one pixel wide.
    const Case cases[] = {
        { "mode", 358, { { 0, 0, 180, h }, { 178, 0, 180, h } } },
        { "mode", 101, { { 0, 0, 51, h }, { 49, 0, 52, h } } },
        { "fftSize", 100, { { 0, 0, 17, h }, { 16, 0, 17, h }, { 32, 0, 17, h }, { 48, 0, 17, h }, { 64, 0, 17, h }, { 79, 0, 21, h } } },
        { "mode", 0, { { 0, 0, 1, h }, { -1, 0, 1, h } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterID) + " " + juce::String (c.width));
        ButtonBarComponent bar (processor.getParameterTree(), c.parameterID);
        bar.setSize (c.width, h);

        const auto buttons = buttonsOf (bar);
        ASSERT_EQ (buttons.size(), c.expected.size());

        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ (buttons[i]->getBounds(), c.expected[i]) << i;
    }
}

TEST (CyclingArrowsComponentTest, ArrowsShareTheWidthWithTheOddPixelLeftInTheMiddle)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> previous, next;
    };

    constexpr int h = 44;
    // At width 73 each arrow gets 36 pixels and pixel 36 is left between them. At 10 the arrows
    // meet at 5. At 1 both are empty, at x 0 and x 1. At 0 both are empty at x 0.
    const Case cases[] = {
        { 73, { 0, 0, 36, h }, { 37, 0, 36, h } },
        { 10, { 0, 0, 5, h }, { 5, 0, 5, h } },
        { 1, { 0, 0, 0, h }, { 1, 0, 0, h } },
        { 0, { 0, 0, 0, h }, { 0, 0, 0, h } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        CyclingArrowsComponent arrows;
        arrows.setSize (c.width, h);

        // The next arrow is made first, so it is the first child.
        const auto buttons = buttonsOf (arrows);
        ASSERT_EQ (buttons.size(), 2u);
        // Index 1 is the previous arrow and index 0 the next arrow, because the next arrow is the
        // first child.
        EXPECT_EQ (buttons[1]->getBounds(), c.previous);
        EXPECT_EQ (buttons[0]->getBounds(), c.next);
    }
}

TEST (CyclingArrowsComponentTest, AnArrowCallsItsCallbackWhenPressedNotWhenReleased)
{
    CyclingArrowsComponent arrows;
    arrows.setSize (73, 44);
    auto previous = 0, next = 0;
    arrows.onPrevious = [&]
    { ++previous; };
    arrows.onNext = [&]
    { ++next; };

    const auto buttons = buttonsOf (arrows);
    ASSERT_EQ (buttons.size(), 2u);
    auto& nextButton = *buttons[0];
    auto& previousButton = *buttons[1];

    // The next arrow's callback must fire on the press itself. The release that follows must not
    // add a second call.
    press (nextButton);
    EXPECT_EQ (next, 1);
    release (nextButton);
    EXPECT_EQ (next, 1);
    EXPECT_EQ (previous, 0);

    press (previousButton);
    release (previousButton);
    EXPECT_EQ (previous, 1);
    EXPECT_EQ (next, 1);

    // Without callbacks a press does nothing.
    arrows.onPrevious = nullptr;
    arrows.onNext = nullptr;
    press (nextButton);
    release (nextButton);
    press (previousButton);
    release (previousButton);
    // The total stays at the 2 counted earlier, because nulled callbacks must not be called.
    EXPECT_EQ (previous + next, 2);

    // Grey at rest and while pressed, a little darker under the mouse; the arrows never toggle.
    for (auto* button : buttons)
    {
        // A reference dynamic_cast throws std::bad_cast when the arrow is not a DrawableButton,
        // which fails the test.
        auto& drawable = dynamic_cast<juce::DrawableButton&> (*button);
        EXPECT_FALSE (drawable.getClickingTogglesState());

        // Assumes every state image is a DrawablePath and reads its solid fill colour.
        const auto fillOf = [] (const juce::Drawable* image)
        { return dynamic_cast<const juce::DrawablePath&> (*image).getFill().colour; };

        EXPECT_EQ (fillOf (drawable.getNormalImage()), juce::Colour (0xff808080));
        EXPECT_EQ (fillOf (drawable.getOverImage()), juce::Colour (0xff767676));
        EXPECT_EQ (fillOf (drawable.getDownImage()), juce::Colour (0xff808080));
    }
}

TEST (ButtonBarComponentTest, PictureOfTheBarsAndArrowsInThePluginLook)
{
    // Holding the shared look-and-feel in a local keeps it alive for the whole test, so the
    // snapshot is drawn in the plug-in look.
    const auto lookAndFeel = cv::ravo::AudioPluginAudioProcessorEditor::DefaultPluginLookAndFeel::getSharedInstance();
    cv::ravo::AudioPluginAudioProcessor processor;
    // drawMode is set to its second choice, Scroll, and the messages are pumped, before the panel
    // is built.
    testing_support::setFromAudioThread (*processor.getParameterTree().getParameter ("drawMode"), 1.0f);
    testing_support::pumpMessages();

    // The bars and the arrows at their design sizes in the settings panel, on its background.
    struct Panel : juce::Component
    {
        explicit Panel (juce::AudioProcessorValueTreeState& parameters)
            : mode (parameters, "mode")
            , drawMode (parameters, "drawMode")
            , freqScale (parameters, "freqScale")
        {
            // Each bar is 358 wide from x 38, ending at 396 inside the 434-wide panel. The arrows'
            // 44-pixel height ends at y 300, the panel's bottom edge.
            setSize (434, 300);
            mode.setBounds (38, 20, 358, 64);
            drawMode.setBounds (38, 100, 358, 64);
            freqScale.setBounds (38, 180, 358, 64);
            arrows.setBounds (325, 256, 73, 44);

            for (auto* c : std::initializer_list<juce::Component*> { &mode, &drawMode, &freqScale, &arrows })
                addAndMakeVisible (c);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff323232)); }

        ButtonBarComponent mode, drawMode, freqScale;
        CyclingArrowsComponent arrows;
    };

    Panel panel (processor.getParameterTree());
    // Renders the whole panel into one image, which is both saved and probed below.
    const auto picture = panel.createComponentSnapshot (panel.getLocalBounds());
    EXPECT_TRUE (ravo::test::writeArtefact (picture, "button-bars-and-arrows.png"));

    // The bar's own rounded background, drawn on its own.
    const auto bar = ravo::test::render (100, 40, [&] (juce::Graphics& g)
                                         { panel.mode.setSize (100, 40);
                                          panel.mode.paint (g); });
    EXPECT_EQ (bar.getPixelAt (50, 20), juce::Colour (0xff232323));
    EXPECT_EQ (bar.getPixelAt (0, 0).getAlpha(), 0);

    // The arrows point away from each other: the left one's tip and the right one's tip sit at
    // mid-height near the outer edges, where the top rows are background.
    const auto arrowsPicture = picture.getClippedImage (panel.arrows.getBounds());
    // A pixel counts as icon when it is within 16 of the arrows' grey.
    const auto isIcon = [&] (int x, int y)
    { return ravo::test::isNear (arrowsPicture.getPixelAt (x, y), 0x808080, 16); };
    EXPECT_TRUE (isIcon (8, 22));
    EXPECT_FALSE (isIcon (8, 6));
    EXPECT_TRUE (isIcon (64, 22));
    EXPECT_FALSE (isIcon (64, 6));
    // Column 36 is the pixel left between the two 36-wide arrows. At row 2 it must show exactly
    // the panel background.
    EXPECT_TRUE (ravo::test::isNear (arrowsPicture.getPixelAt (36, 2), 0x323232, 0));
}
