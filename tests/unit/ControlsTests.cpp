// Parameter-bound slider, toggle and combo-box controls.

#include "TestPluginProcessor.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/controls/PluginComboBoxControl.h"
#include "framework/controls/PluginSliderControl.h"
#include "framework/controls/PluginToggleControl.h"

using namespace testing_support;
using cv::pluginCore::PluginComboBoxControl;
using cv::pluginCore::PluginSliderControl;
using cv::pluginCore::PluginToggleControl;

namespace
{
    // Position and mouse-down position are the same, with one click, not dragged, full pressure
    // and zero orientation, rotation and tilt; c is both the event and originating component.
    juce::MouseEvent makeEvent (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, position, now, 1, false };
    }
} // namespace

TEST (PluginSliderControlTest, CaptionAndSliderLayout)
{
    TestPluginProcessor processor;

    struct Case
    {
        const char* name;
        juce::Slider::SliderStyle style;
        const char* caption;
        bool labelAbove;
        int width, height;
        juce::Rectangle<int> expectedCaption, expectedSlider;
    };

    // Rotary: a 20 px caption at y 70 and a 78 px square slider centred, (100 - 78) / 2 = 11.
    // Linear: a 5 px caption above or below a 45 px slider. No caption: the slider fills the
    // control.
    const Case cases[] = {
        { "rotary", juce::Slider::RotaryVerticalDrag, "Low", false, 100, 100, { 0, 70, 100, 20 }, { 11, 1, 78, 78 } },
        { "linear, caption above", juce::Slider::LinearHorizontal, "Low", true, 200, 50, { 0, 0, 200, 5 }, { 0, 5, 200, 45 } },
        { "linear, caption below", juce::Slider::LinearHorizontal, "Low", false, 200, 50, { 0, 45, 200, 5 }, { 0, 0, 200, 45 } },
        { "no caption", juce::Slider::RotaryVerticalDrag, "", false, 100, 100, {}, { 0, 0, 100, 100 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginSliderControl control (processor, "low", c.caption);
        control.getSlider().setSliderStyle (c.style);
        // Set before setSize so the layout run by the resize reads it.
        control.getProperties().set ("labelAbove", c.labelAbove);
        control.setSize (c.width, c.height);

        // In the no-caption case the label bounds are left unchecked.
        if (! c.expectedCaption.isEmpty())
        {
            EXPECT_EQ (control.getLabel().getBounds(), c.expectedCaption);
        }

        EXPECT_EQ (control.getSlider().getBounds(), c.expectedSlider);
    }
}

TEST (PluginSliderControlTest, FollowsItsParameterBothWaysWithTheUnitAsSuffix)
{
    cv::ravo::AudioPluginAudioProcessor processor;
    auto& floor = *processor.getParameterTree().getParameter ("floor");
    PluginSliderControl control (processor, "floor", "Floor");
    auto& slider = control.getSlider();

    EXPECT_EQ (control.getParameterIDs(), juce::StringArray ("floor"));
    EXPECT_EQ (slider.getValue(), -100.0);
    // The value text carries the parameter's unit as a suffix.
    EXPECT_EQ (slider.getTextFromValue (slider.getValue()), "-100 dB");

    GestureCounter gestures (floor);
    // A synchronous slider change writes the parameter straight away.
    slider.setValue (-60.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (floor.convertFrom0to1 (floor.getValue()), -60.0f);

    setFromAudioThread (floor, -30.0f);
    // A parameter change from the audio thread only reaches the slider after the message loop
    // runs.
    EXPECT_EQ (slider.getValue(), -60.0);
    pumpMessages();
    EXPECT_EQ (slider.getValue(), -30.0);
}

TEST (PluginSliderControlTest, TwoValueModeShowsEditableValueTextsBoundToBothParameters)
{
    TestPluginProcessor processor;
    // Two parameter IDs bind the slider's min and max values to "low" and "high".
    PluginSliderControl control (processor, juce::StringArray { "low", "high" }, "Range");
    control.getSlider().setSliderStyle (juce::Slider::TwoValueHorizontal);
    control.sendLookAndFeelChange();
    control.setSize (200, 100);

    auto* minText = control.getValueLabel (0);
    auto* maxText = control.getValueLabel (1);
    ASSERT_NE (minText, nullptr);
    ASSERT_NE (maxText, nullptr);

    // s = 50, lh = (int) (50 * 0.73) = 36, y = 50 - (int) (36 * 0.22) = 43
    EXPECT_EQ (control.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 200, 50));
    // Each value text takes half the 200 px width, side by side under the slider.
    EXPECT_EQ (minText->getBounds(), juce::Rectangle<int> (0, 43, 100, 36));
    EXPECT_EQ (maxText->getBounds(), juce::Rectangle<int> (100, 43, 100, 36));

    setFromAudioThread (processor.parameter ("high"), 65.0f);
    pumpMessages();
    EXPECT_EQ (control.getSlider().getMaxValue(), 65.0);
    // The max value text follows the parameter with its unit, as "65 Hz".
    EXPECT_EQ (maxText->getText(), "65 Hz");

    // Typing a value sets the parameter, in a gesture the host can record.
    GestureCounter gestures (processor.parameter ("low"));
    // Typed text goes through the label's synchronous notification; one begin and one end gesture
    // wrap the write.
    minText->setText ("30", juce::sendNotificationSync);
    pumpMessages();
    EXPECT_EQ (processor.parameter ("low").convertFrom0to1 (processor.parameter ("low").getValue()), 30.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
}

TEST (PluginSliderControlTest, ThumbNearestTheMouseChoosesTheTooltip)
{
    TestPluginProcessor processor;
    PluginSliderControl control (processor, juce::StringArray { "low", "high" }, {});
    auto& slider = control.getSlider();
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setThumbTooltips ("lowest", "highest");
    control.setSize (200, 40);

    // Pixel positions of both thumbs; each mouse move lands 2 px inside one of them.
    const auto minX = slider.getPositionOfValue (slider.getMinValue());
    const auto maxX = slider.getPositionOfValue (slider.getMaxValue());

    slider.mouseMove (makeEvent (slider, { minX + 2.0f, 10.0f }, {}));
    // Hovered thumb 1 is the min thumb and 2 the max, each with its own tooltip.
    EXPECT_EQ (slider.getHoveredThumb(), 1);
    EXPECT_EQ (slider.getTooltip(), "lowest");

    slider.mouseMove (makeEvent (slider, { maxX - 2.0f, 10.0f }, {}));
    EXPECT_EQ (slider.getHoveredThumb(), 2);
    EXPECT_EQ (slider.getTooltip(), "highest");
}

TEST (PluginSliderControlTest, RightClickOnTheSliderChangesNothing)
{
    TestPluginProcessor processor;
    PluginSliderControl control (processor, "low", {});
    auto& slider = control.getSlider();
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // With snapping on, a left press at x 190 of 200 jumps the value near the top.
    slider.setSliderSnapsToMousePosition (true);
    control.setSize (200, 40);

    const juce::Point<float> nearTheEnd (190.0f, 20.0f);
    slider.mouseDown (makeEvent (slider, nearTheEnd, juce::ModifierKeys::rightButtonModifier));
    slider.mouseUp (makeEvent (slider, nearTheEnd, juce::ModifierKeys::rightButtonModifier));
    // The right-button press leaves the value at its starting 20.
    EXPECT_EQ (slider.getValue(), 20.0);

    slider.mouseDown (makeEvent (slider, nearTheEnd, juce::ModifierKeys::leftButtonModifier));
    slider.mouseUp (makeEvent (slider, nearTheEnd, juce::ModifierKeys::leftButtonModifier));
    EXPECT_GT (slider.getValue(), 80.0) << "a left click does move it";
}

TEST (PluginControlsTest, AMissingParameterIdGivesAnUnboundControlNotACrash)
{
    TestPluginProcessor processor;

    // An unknown ID gives a working slider with no unit suffix.
    PluginSliderControl slider (processor, "nope", "Nope");
    slider.setSize (100, 100);
    slider.getSlider().setValue (3.0);
    EXPECT_EQ (slider.getSlider().getTextValueSuffix(), "");

    // A pair with one missing ID and an empty ID list must both construct.
    PluginSliderControl pair (processor, juce::StringArray { "nope", "high" }, "Pair");
    PluginSliderControl emptyList (processor, juce::StringArray(), "Nothing");

    PluginToggleControl toggle (processor, "nope", new juce::ToggleButton(), "off", "on");
    toggle.getButton().triggerClick();
    pumpMessages (5);
    // With no parameter the button still toggles and its tooltip follows the toggle state.
    EXPECT_EQ (toggle.getButton().getTooltip(), "on");

    PluginComboBoxControl combo (processor, "nope");
    EXPECT_FALSE (combo.getComboBox().isVisible());
    // For a missing ID, or "low", which is not a choice parameter, the combo box is never added to
    // the control.
    EXPECT_EQ (combo.getComboBox().getParentComponent(), nullptr);

    PluginComboBoxControl notAChoice (processor, "low");
    EXPECT_EQ (notAChoice.getComboBox().getParentComponent(), nullptr);
}

TEST (PluginToggleControlTest, TooltipFollowsTheParameter)
{
    TestPluginProcessor processor;
    auto& parameter = processor.parameter ("switch");
    PluginToggleControl toggle (processor, "switch", new juce::TextButton ("Switch"), "Turn on", "Turn off");
    toggle.setSize (50, 20);

    EXPECT_EQ (toggle.getParameterID(), "switch");
    EXPECT_EQ (toggle.getButton().getBounds(), juce::Rectangle<int> (0, 0, 50, 20));
    // The button fires on mouse down, not on release.
    EXPECT_TRUE (toggle.getButton().getTriggeredOnMouseDown());
    EXPECT_EQ (toggle.getButton().getTooltip(), "Turn on");

    // Setting 1 from the audio thread turns the button on and swaps its tooltip after pumping.
    setFromAudioThread (parameter, 1.0f);
    pumpMessages();
    EXPECT_TRUE (toggle.getButton().getToggleState());
    EXPECT_EQ (toggle.getButton().getTooltip(), "Turn off");

    GestureCounter gestures (parameter);
    toggle.getButton().triggerClick();
    pumpMessages (5);
    // A click from the on state writes 0 and opens a gesture.
    EXPECT_EQ (parameter.getValue(), 0.0f);
    EXPECT_EQ (gestures.begun, 1);
}

TEST (PluginComboBoxControlTest, ListsTheRealChoicesAndNeverTakesTheFocus)
{
    TestPluginProcessor processor;
    PluginComboBoxControl control (processor, "choice");
    auto& box = control.getComboBox();
    control.setSize (120, 24);

    // Empty and blank choices are dropped, leaving 5 items.
    EXPECT_EQ (box.getNumItems(), 5) << "empty and blank choices left out";
    EXPECT_EQ (box.getItemText (4), "E");
    EXPECT_EQ (box.getSelectedId(), 3);
    EXPECT_EQ (box.getComponentID(), "choice");
    EXPECT_EQ (box.getBounds(), control.getLocalBounds());
    // Neither the control nor its box takes keyboard focus, even on a click.
    EXPECT_FALSE (control.getWantsKeyboardFocus());
    EXPECT_FALSE (box.getWantsKeyboardFocus());
    EXPECT_FALSE (box.getMouseClickGrabsKeyboardFocus());

    box.setSelectedId (5, juce::sendNotificationSync);
    // Selecting ID 5 sets the choice parameter's index to 4.
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (processor.parameter ("choice")).getIndex(), 4);
}
