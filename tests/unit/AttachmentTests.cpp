// Parameter attachments: combo boxes, tab buttons, two-value sliders and the multi-parameter base.

#include "TestPluginProcessor.h"
#include "framework/controls/AttachedParamsControlBase.h"
#include "framework/controls/ComboBoxAttachment.h"
#include "framework/controls/TabAttachment.h"
#include "framework/controls/TwoValueSliderAttachment.h"

using namespace testing_support;
using cv::pluginCore::ComboBoxAttachment;
using cv::pluginCore::TabAttachment;

namespace
{
    // The items get IDs 1 to count, so item ID = choice index + 1, and ID 0 means nothing is
    // selected.
    void addItems (juce::ComboBox& box, int count)
    {
        for (int i = 1; i <= count; ++i)
            box.addItem (juce::String (i), i);
    }
} // namespace

TEST (ComboBoxAttachmentTest, SelectsTheChoiceClampedToTheItemsThere)
{
    TestPluginProcessor processor;
    auto& choice = dynamic_cast<juce::AudioParameterChoice&> (processor.parameter ("choice")); // index 2

    // The parameter is at index 2, which would be ID 3: with 5 items ID 3 is selected, with 2
    // items the index is clamped to the last item, ID 2, and with no items ID 0 means no
    // selection.
    const std::pair<int, int> cases[] = { { 5, 3 }, { 2, 2 }, { 0, 0 } };

    for (const auto& [items, expectedId] : cases)
    {
        SCOPED_TRACE (items);
        juce::ComboBox box;
        addItems (box, items);
        ComboBoxAttachment attachment (choice, box);
        EXPECT_EQ (box.getSelectedId(), expectedId);
    }
}

TEST (ComboBoxAttachmentTest, SelectionSetsTheParameterInOneGestureAndHostChangesFollowOnTheMessageThread)
{
    TestPluginProcessor processor;
    auto& choice = dynamic_cast<juce::AudioParameterChoice&> (processor.parameter ("choice"));
    juce::ComboBox box;
    addItems (box, 5);
    ComboBoxAttachment attachment (choice, box);

    int changesSeen = 0;
    bool allOnMessageThread = true;
    box.onChange = [&]
    {
        ++changesSeen;
        // This records a failure if any change notification arrives on a thread other than the
        // message thread.
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    };

    GestureCounter gestures (choice);
    // Selecting ID 4 sets the choice to index 3 (the ID minus one) inside a single begin/end
    // gesture.
    box.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (choice.getIndex(), 3);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    // The attachment hears its own parameter change come back, but the box already shows ID 4, so
    // onChange fires only once.
    EXPECT_EQ (changesSeen, 1) << "the parameter's echo selects nothing new";

    // A change made from another thread is not applied to the box at once; it is applied only when
    // pending messages are run on the message thread.
    setFromAudioThread (choice, 0.0f);
    EXPECT_EQ (box.getSelectedId(), 4) << "not before the message thread runs";
    pumpMessages();
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_TRUE (allOnMessageThread);
}

TEST (TabAttachmentTest, RadioGroupIsTheUnsignedHashModulo65535)
{
    // Each group id is the parameter ID's string hash, read as unsigned, modulo 65535; for example
    // 4193471922 = 63988 × 65535 + 18342.
    const std::pair<const char*, int> cases[] = { { "mode", 14806 }, { "freqScale", 18342 }, { "drawMode", 26555 } };

    for (const auto& [id, group] : cases)
        EXPECT_EQ (TabAttachment::getRadioGroupId (id), group) << id;

    // "freqScale" hashes to 4193471922, negative as a signed int.
    EXPECT_LT (juce::String ("freqScale").hashCode(), 0);
}

TEST (TabAttachmentTest, ButtonsFollowTheParameterAndClicksSetItOnce)
{
    TestPluginProcessor processor;
    auto& choice = processor.parameter ("choice");
    // Radio groups only switch among siblings, so all the buttons share this parent.
    juce::Component row; // radio groups work among siblings
    juce::TextButton a ("A"), b ("B"), c ("C");
    auto d = std::make_unique<juce::TextButton> ("D");

    for (auto* button : { &a, &b, &c, d.get() })
        row.addAndMakeVisible (button);

    // The null entry is skipped when choice indices are counted, so a, b, c and d stand for
    // indices 0, 1, 2 and 3.
    TabAttachment attachment (choice, { &a, nullptr, &b, &c, d.get() }, nullptr);

    EXPECT_TRUE (c.getToggleState()); // index 2; the null entry is skipped
    EXPECT_EQ (a.getRadioGroupId(), TabAttachment::getRadioGroupId ("choice"));
    EXPECT_EQ (b.getComponentID(), "choice");

    GestureCounter gestures (choice);
    // triggerClick delivers the click asynchronously, so pending messages must be run before the
    // parameter changes.
    b.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (choice.convertFrom0to1 (choice.getValue()), 1.0f);
    EXPECT_TRUE (b.getToggleState());
    EXPECT_FALSE (c.getToggleState());
    EXPECT_EQ (gestures.begun, 1);

    // Clicking the button that is already on starts no new gesture and sets no new value.
    b.triggerClick(); // already on
    pumpMessages (5);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.changes, 1);

    // Index 3 now has no button once d is destroyed, so b, the last button turned on, stays on.
    d.reset();
    setFromAudioThread (choice, 3.0f); // its button is gone
    pumpMessages();
    EXPECT_TRUE (b.getToggleState());

    setFromAudioThread (choice, 0.0f);
    pumpMessages();
    EXPECT_TRUE (a.getToggleState());
}

namespace
{
    // Records each update as "id=value" and notes whether any update arrived off the message
    // thread.
    struct RecordingControl : cv::pluginCore::AttachedParamsControlBase
    {
        using AttachedParamsControlBase::AttachedParamsControlBase;

        void updateFromParameter (const juce::String& id, float value) override
        {
            calls.add (id + "=" + juce::String (value));
            offMessageThread = offMessageThread || ! juce::MessageManager::existsAndIsCurrentThread();
        }

        juce::StringArray calls;
        bool offMessageThread = false;
    };
} // namespace

TEST (AttachedParamsControlBaseTest, ChangesFromOtherThreadsReachTheWidgetOnTheMessageThreadOnly)
{
    TestPluginProcessor processor;
    // "missing" is not in the parameter tree, so only "low" and "high" are attached.
    RecordingControl control (processor.getParameterTree(), { "low", "high", "missing" });

    setFromAudioThread (processor.parameter ("low"), 30.0f);
    // Two changes from another thread before messages run are merged into one update that carries
    // the newer value, 35.
    setFromAudioThread (processor.parameter ("low"), 35.0f);
    EXPECT_TRUE (control.calls.isEmpty());

    pumpMessages();
    EXPECT_EQ (control.calls, juce::StringArray ("low=35"));

    // A change made on the message thread is shown at once, and does not swallow another
    // thread's change that is still waiting to be replayed.
    setFromAudioThread (processor.parameter ("high"), 90.0f);
    control.calls.clear();
    processor.parameter ("low").setValueNotifyingHost (processor.parameter ("low").convertTo0to1 (40.0f));
    EXPECT_EQ (control.calls, juce::StringArray ("low=40"));

    pumpMessages();
    EXPECT_TRUE (control.calls.contains ("high=90"));
    EXPECT_FALSE (control.offMessageThread);

    // Setting a parameter ID that is not attached does nothing.
    control.setParameterValue ("missing", 1.0f); // nothing to set, nothing breaks
    GestureCounter gestures (processor.parameter ("high"));
    control.setParameterValue ("high", 90.0f);
    EXPECT_EQ (gestures.changes, 0) << "already at that value";
    // With true as the third argument, the call that moves "high" from 90 to 50 makes one change
    // inside one gesture.
    control.setParameterValue ("high", 50.0f, true);
    EXPECT_EQ (gestures.changes, 1);
    EXPECT_EQ (gestures.begun, 1);
}

TEST (TwoValueSliderAttachmentTest, ThumbsFollowTheirParametersAndDragsAreGestures)
{
    TestPluginProcessor processor;
    juce::Slider slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    slider.setBounds (0, 0, 200, 20);
    cv::pluginCore::TwoValueSliderAttachment attachment (processor.getParameterTree(), { "low", "high" }, slider);

    // The slider copies its range, step and two values from the "low" and "high" parameters: 0 to
    // 100 in steps of 1, at 20 and 80, and its text rounds 42.4 to "42".
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 100.0);
    EXPECT_EQ (slider.getInterval(), 1.0);
    EXPECT_EQ (slider.getMinValue(), 20.0);
    EXPECT_EQ (slider.getMaxValue(), 80.0);
    EXPECT_EQ (slider.getTextFromValue (42.4), "42");
    EXPECT_EQ (slider.getValueFromText ("37"), 37.0);

    setFromAudioThread (processor.parameter ("high"), 70.0f);
    EXPECT_EQ (slider.getMaxValue(), 80.0) << "only on the message thread";
    pumpMessages();
    EXPECT_EQ (slider.getMaxValue(), 70.0);
    EXPECT_EQ (slider.getMinValue(), 20.0);

    // A value set outside a drag is a gesture of its own.
    GestureCounter lowGestures (processor.parameter ("low"));
    // Setting a value outside a drag wraps it in its own begin/end gesture.
    slider.setMinValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameter ("low").convertFrom0to1 (processor.parameter ("low").getValue()), 10.0f);
    EXPECT_EQ (lowGestures.begun, 1);
    EXPECT_EQ (lowGestures.ended, 1);
}

TEST (TwoValueSliderAttachmentTest, MissingParametersLeaveThePlainSlider)
{
    TestPluginProcessor processor;
    juce::Slider slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    slider.setRange (0.0, 10.0);
    // Neither ID is found, so the slider keeps the 0 to 10 range it already had, and moving a
    // thumb does not change that range.
    cv::pluginCore::TwoValueSliderAttachment attachment (processor.getParameterTree(), { "nope", "alsoNope" }, slider);
    slider.setMaxValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ (slider.getMaximum(), 10.0);

    // An empty ID list still constructs an attachment.
    cv::pluginCore::TwoValueSliderAttachment noIds (processor.getParameterTree(), {}, slider);
}
