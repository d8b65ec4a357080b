// The plug-in look and feel's sliders: flat bars with knobs only under the mouse, rotary sliders
// as value boxes, and the slider text box that passes drags on to them.

#include "EditorTestHelpers.h"
#include "ImageTestHelpers.h"
#include "PluginLookAndFeelTestHelpers.h"
#include "editor/look/PluginSliderLabelComp.h"

using cv::ravo::PluginLookAndFeel;
using ravo::test::anyPixelIn;
using ravo::test::expectColourNear;
using ravo::test::LookAndFeelEditor;
using ravo::test::render;

namespace
{
    // Exact ARGB values the slider tests search for; nearKnob and farKnob are the value colour
    // darkened two different ways, so finding one shows which knob was drawn.
    constexpr juce::uint32 valueColour = 0xff232323; // Slider::thumbColourId
    constexpr juce::uint32 nearKnob = 0xff151515;    // 35 x 0.625
    constexpr juce::uint32 farKnob = 0xff1a1a1a;     // 35 / 1.3

    /** A slider in an editor of the design width (corner size 10), on screen. */
    struct SliderInEditor
    {
        // No text box, so the whole 200 x 20 bounds belong to the track; range 0..100 gives the
        // slider a fixed scale.
        explicit SliderInEditor (juce::Slider::SliderStyle style)
            : editor (lookAndFeel, 1818)
        {
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            slider.setRange (0.0, 100.0);
            editor.addAndMakeVisible (slider);
            slider.setBounds (20, 20, 200, 20);
        }

        // position, minPosition and maxPosition are pixel positions passed to drawLinearSlider as
        // they are, not slider values; single-value styles leave min and max at 0.
        juce::Image draw (float position, float minPosition = 0.0f, float maxPosition = 0.0f, int width = 200, int height = 20)
        {
            return render (width, height, [&] (juce::Graphics& g)
                           { lookAndFeel.drawLinearSlider (g, 0, 0, width, height, position, minPosition, maxPosition, slider.getSliderStyle(), slider); });
        }

        // lookAndFeel is declared before editor, so it is constructed first, which the
        // constructor's editor (lookAndFeel, 1818) initialiser relies on.
        PluginLookAndFeel lookAndFeel;
        LookAndFeelEditor editor;
        juce::Slider slider;
    };

    // Requires an exact ARGB match, so only solidly drawn pixels of that colour count, not blended
    // edges.
    bool anyPixelOfColour (const juce::Image& image, juce::uint32 argb)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == argb)
                    return true;

        return false;
    }

    /** Counts wheel turns that reach it from its children. */
    struct WheelCounter : juce::Component
    {
        // Each wheel event that reaches this component increments the count, so 0 afterwards means
        // none was passed up to it.
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++turns; }
        int turns = 0;
    };
} // namespace

TEST (PluginLookAndFeelSlidersTest, HorizontalBarIsAHalfHeightTrackWithAKnobOnlyUnderTheMouseAndWhereItFits)
{
    CV_SKIP_WITHOUT_SCREEN();

    SliderInEditor s (juce::Slider::LinearHorizontal);
    s.editor.show();
    s.editor.mouse ({ 5.0f, 5.0f });

    // The V4 dark scheme's track colour (not in the plug-in's table).
    const auto track = juce::LookAndFeel_V4().findColour (juce::Slider::trackColourId);

    // Track (0, 5, 200, 10), the value part from its left end to 100.
    const auto atRest = s.draw (100.0f);
    // Left of position 100 is the value part in the thumb colour; right of it is the track.
    expectColourNear (atRest.getPixelAt (50, 10), valueColour);
    expectColourNear (atRest.getPixelAt (150, 10), track.getARGB());
    expectColourNear (atRest.getPixelAt (150, 5), track.getARGB());
    expectColourNear (atRest.getPixelAt (150, 14), track.getARGB());
    // Rows 0..4 and 15..19 are empty: the track is 10 high, half of the 20-pixel height, centred.
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 0, 200, 5 }));
    EXPECT_FALSE (anyPixelIn (atRest, { 0, 15, 200, 5 }));
    // At rest there is no knob, so the darker knob colour appears nowhere.
    EXPECT_FALSE (anyPixelOfColour (atRest, nearKnob));

    // Under the mouse: a brighter track and a knob of diameter 8 at (91, 6).
    s.editor.mouseTo (s.slider, { 100, 10 });
    const auto hovered = s.draw (100.0f);
    // Traced: diameter 8 at (91, 6) covers columns 91..99, so column 95 is inside the knob and
    // column 89 is left of it.
    expectColourNear (hovered.getPixelAt (95, 10), nearKnob);
    expectColourNear (hovered.getPixelAt (89, 10), valueColour); // left of the knob
    // Hovering also brightens the track by 0.15.
    expectColourNear (hovered.getPixelAt (150, 10), track.brighter (0.15f).getARGB());

    // A value part shorter than 18 (1.8 x the track height) gets no knob.
    const auto tooShort = s.draw (15.0f);
    // At position 15 the value part is under 18 pixels long, so no knob is drawn even with the
    // mouse over the slider.
    expectColourNear (tooShort.getPixelAt (10, 10), valueColour);
    EXPECT_FALSE (anyPixelOfColour (tooShort, nearKnob));

    // Disabled: half alpha and never a knob, even under the mouse.
    s.slider.setEnabled (false);
    const auto disabled = s.draw (100.0f);
    EXPECT_NEAR (disabled.getPixelAt (150, 10).getAlpha(), 128, 1);
    // Traced: value part and track both at half alpha, 1 - 0.5 x 0.5 = 0.75 and 0.75 x 255 = 192.
    EXPECT_NEAR (disabled.getPixelAt (50, 10).getAlpha(), 192, 1) << "half over half";
    // Column 95, where the knob would be, matches column 50, so no knob even under the mouse.
    EXPECT_EQ (disabled.getPixelAt (95, 10), disabled.getPixelAt (50, 10));
    // Moves the mouse away so hover state does not carry into later tests.
    s.editor.mouse ({ 5.0f, 5.0f });
}

TEST (PluginLookAndFeelSlidersTest, VerticalTrackIsNarrowBesideATextBoxAndFillsFromTheValueDown)
{
    struct Case
    {
        int textBoxWidth, firstColumn, lastColumn;
    };

    // Width 22: 2/7 of it alone (7.357 .. 13.643), 1/11 beside a text box (9.5 .. 11.5),
    // widened to whole pixels.
    for (const auto& c : { Case { 0, 7, 13 }, Case { 50, 9, 11 } })
    {
        SCOPED_TRACE (c.textBoxWidth);

        SliderInEditor s (juce::Slider::LinearVertical);
        // A text box width of 0 means no text box at all; otherwise the box goes below the slider,
        // which narrows the track.
        s.slider.setTextBoxStyle (c.textBoxWidth == 0 ? juce::Slider::NoTextBox : juce::Slider::TextBoxBelow, false, c.textBoxWidth, 20);
        s.slider.setBounds (20, 20, 22, 200);

        // Draws 22 x 100 with position 40: rows above 40 are track and rows below it are the value
        // part.
        const auto image = s.draw (40.0f, 0.0f, 0.0f, 22, 100);

        // Columns left of the first expected column and right of the last must be empty.
        EXPECT_FALSE (anyPixelIn (image, { 0, 0, c.firstColumn, 100 }));
        EXPECT_FALSE (anyPixelIn (image, { c.lastColumn + 1, 0, 21 - c.lastColumn, 100 }));
        // Both edge columns must hold paint at row 50, so the partly covered pixels at either end
        // are counted.
        EXPECT_TRUE (anyPixelIn (image, { c.firstColumn, 50, 1, 1 }));
        EXPECT_TRUE (anyPixelIn (image, { c.lastColumn, 50, 1, 1 }));

        expectColourNear (image.getPixelAt (10, 20), juce::LookAndFeel_V4().findColour (juce::Slider::trackColourId).getARGB());
        expectColourNear (image.getPixelAt (10, 60), valueColour);
    }
}

TEST (PluginLookAndFeelSlidersTest, TwoValueRangeShowsTwoKnobsTheNearerOneDarker)
{
    CV_SKIP_WITHOUT_SCREEN();

    SliderInEditor s (juce::Slider::TwoValueHorizontal);
    s.editor.show();

    // Equal values: a bar half the track height wide (5), centred on them, and no knobs.
    s.editor.mouseTo (s.slider, { 100, 10 });
    // Traced: min and max both at 100 give a 5-pixel bar from 97.5 to 102.5, so 98 and 101 are
    // inside and 96 and 103 show the hovered track.
    const auto equal = s.draw (0.0f, 100.0f, 100.0f);
    expectColourNear (equal.getPixelAt (98, 10), valueColour);
    expectColourNear (equal.getPixelAt (101, 10), valueColour);
    expectColourNear (equal.getPixelAt (96, 10), juce::LookAndFeel_V4().findColour (juce::Slider::trackColourId).brighter (0.15f).getARGB());
    expectColourNear (equal.getPixelAt (103, 10), juce::LookAndFeel_V4().findColour (juce::Slider::trackColourId).brighter (0.15f).getARGB());
    EXPECT_FALSE (anyPixelOfColour (equal, nearKnob));

    // Range 40 .. 160: knobs centred at 45 and 155.
    const auto knobs = [&] (int mouseX)
    {
        s.editor.mouseTo (s.slider, { mouseX, 10 });
        const auto image = s.draw (0.0f, 40.0f, 160.0f);
        return std::pair (image.getPixelAt (45, 10).getARGB(), image.getPixelAt (155, 10).getARGB());
    };

    // x = 60 is nearer the left knob, so the left one gets the darker nearKnob colour.
    EXPECT_EQ (knobs (60), std::pair (nearKnob, farKnob));
    EXPECT_EQ (knobs (150), std::pair (farKnob, nearKnob));
    // x = 100 is 55 from both 45 and 155, and the tie goes to the right knob.
    EXPECT_EQ (knobs (100), std::pair (farKnob, nearKnob)) << "exactly between: the right one";

    s.editor.mouse ({ 5.0f, 5.0f });
    const auto atRest = s.draw (0.0f, 40.0f, 160.0f);
    expectColourNear (atRest.getPixelAt (45, 10), valueColour);
    // With the mouse away, neither knob is drawn.
    EXPECT_FALSE (anyPixelOfColour (atRest, farKnob));
}

TEST (PluginLookAndFeelSlidersTest, ButtonSliderIsAValueBoxCoveredByItsTextBox)
{
    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    juce::Component grandparent, parent;
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    editor.addAndMakeVisible (grandparent);
    grandparent.addAndMakeVisible (parent);
    parent.addAndMakeVisible (slider);
    grandparent.setBounds (0, 0, 300, 300);
    parent.setBounds (0, 0, 300, 300);
    slider.setBounds (10, 10, 120, 60);

    const auto drawBox = [&]
    {
        return render (120, 60, [&] (juce::Graphics& g)
                       { lookAndFeel.drawRotarySlider (g, 0, 0, 120, 60, 0.5f, 0.0f, 5.0f, slider); });
    };

    struct Case
    {
        juce::Component* holder;
        bool isButtonSlider;
    };

    // The property on the slider or its direct parent makes it a button slider; on the grandparent
    // it does not, so the look-up goes at most one level up.
    for (const auto& c : { Case { &slider, true }, Case { &parent, true }, Case { &grandparent, false } })
    {
        SCOPED_TRACE (c.holder == &slider ? "slider" : (c.holder == &parent ? "parent" : "grandparent"));

        c.holder->getProperties().set ("buttonSlider", true);
        editor.sendLookAndFeelChange(); // as when the plug-in look and feel is JUCE's default

        EXPECT_EQ (PluginLookAndFeel::isButtonSlider (slider), c.isButtonSlider);

        // The slider's text box is child 0; ASSERT stops the case if it is missing, since it is
        // dereferenced next.
        auto* textBox = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
        ASSERT_NE (textBox, nullptr);

        const auto layout = lookAndFeel.getSliderLayout (slider);
        const auto image = drawBox();

        if (c.isButtonSlider)
        {
            // As a button slider the drawing area, the text box area and the text box's real
            // bounds all take the full 120 x 60.
            EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 120, 60));
            EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 120, 60));
            EXPECT_EQ (textBox->getBounds(), juce::Rectangle<int> (0, 0, 120, 60));
            expectColourNear (image.getPixelAt (60, 30), valueColour);
            expectColourNear (image.getPixelAt (1, 30), valueColour); // the 2-pixel outline
            EXPECT_FALSE (anyPixelIn (image, { 0, 0, 2, 2 })) << "corner 10";
        }
        else
        {
            // Otherwise the layout is the usual one, where the text box below takes part of the
            // height.
            EXPECT_NE (layout.sliderBounds, juce::Rectangle<int> (0, 0, 120, 60));
            // JUCE's rotary drawing: an arc around an empty centre.
            EXPECT_FALSE (anyPixelIn (image, { 58, 28, 4, 4 }));
            EXPECT_FALSE (anyPixelIn (image, { 0, 28, 2, 4 }));
        }

        // Removed before the next case so exactly one holder carries the property at a time.
        c.holder->getProperties().remove ("buttonSlider");
    }

    // Linear sliders ignore the property.
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.getProperties().set ("buttonSlider", true);
    EXPECT_NE (lookAndFeel.getSliderLayout (slider).sliderBounds, juce::Rectangle<int> (0, 0, 120, 60));
    // With a linear style the thumb radius is 1.
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (slider), 1);
}

TEST (PluginLookAndFeelSlidersTest, TextBoxTakesTheSliderColoursJustificationAndNoBorder)
{
    PluginLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    parent.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff102030)); // inherited by the slider
    juce::Slider slider;
    parent.addAndMakeVisible (slider);
    // The tooltip set on the slider is expected to be copied onto each text box.
    slider.setTooltip ("Level floor");

    struct Case
    {
        juce::Slider::SliderStyle style;
        juce::Justification justification;
        juce::uint32 background;
    };

    // Bar styles get a transparent background, vertical and rotary styles centred text, and the
    // horizontal styles right-aligned text.
    const Case cases[] = {
        { juce::Slider::LinearHorizontal, juce::Justification::centredRight, 0xff102030 },
        { juce::Slider::TwoValueHorizontal, juce::Justification::centredRight, 0xff102030 },
        { juce::Slider::LinearBar, juce::Justification::centredRight, 0x00000000 },
        { juce::Slider::LinearBarVertical, juce::Justification::centred, 0x00000000 },
        { juce::Slider::LinearVertical, juce::Justification::centred, 0xff102030 },
        { juce::Slider::RotaryVerticalDrag, juce::Justification::centred, 0xff102030 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.style);
        slider.setSliderStyle (c.style);

        // createSliderTextBox hands back a new Label that the unique_ptr then owns, so each case
        // frees its own.
        std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
        // The box must be the look and feel's own SliderLabelComp, not a plain Label.
        ASSERT_NE (dynamic_cast<PluginLookAndFeel::SliderLabelComp*> (box.get()), nullptr);

        EXPECT_EQ (box->getJustificationType(), c.justification);
        EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int>());
        EXPECT_EQ (box->getTooltip(), "Level floor");
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId).getARGB(), c.background);
        EXPECT_EQ (box->findColour (juce::Label::backgroundWhenEditingColourId).getARGB(), 0xff102030u);

        for (const int id : { (int) juce::Label::textColourId, (int) juce::Label::textWhenEditingColourId, (int) juce::TextEditor::textColourId })
            EXPECT_EQ (box->findColour (id).getARGB(), 0xffffffffu);

        for (const int id : { (int) juce::Label::outlineColourId, (int) juce::TextEditor::outlineColourId, (int) juce::TextEditor::focusedOutlineColourId })
            EXPECT_EQ (box->findColour (id).getARGB(), 0x00000000u);

        // Selected text gets a half-transparent white highlight.
        EXPECT_EQ (box->findColour (juce::TextEditor::highlightColourId).getARGB(), 0x80ffffffu);
        // Black at 0.8 over the half-transparent white highlight.
        EXPECT_EQ (box->findColour (juce::TextEditor::highlightedTextColourId).getARGB(), 0xe61b1b1bu);
    }

    parent.setLookAndFeel (nullptr);
}

TEST (PluginLookAndFeelSlidersTest, ValueBoxIsDraggedLikeAKnobAndEditedOnAClick)
{
    CV_SKIP_WITHOUT_SCREEN();

    PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 1818);
    // The panel counts wheel events passed up from its children, for the check at the end.
    WheelCounter panel;
    editor.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 600, 300);

    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    // The property sits on the knob itself, so its text box covers the whole knob.
    knob.getProperties().set ("buttonSlider", true);
    knob.setRange (0.0, 100.0);
    knob.setValue (50.0);
    knob.setTextBoxIsEditable (true);
    panel.addAndMakeVisible (knob);
    knob.setBounds (20, 20, 120, 60);

    juce::Slider bar (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
    bar.setRange (0.0, 100.0);
    bar.setValue (50.0);
    bar.setTextBoxIsEditable (true);
    panel.addAndMakeVisible (bar);
    bar.setBounds (20, 150, 300, 30);

    editor.show();

    auto* knobText = dynamic_cast<juce::Label*> (knob.getChildComponent (0));
    ASSERT_NE (knobText, nullptr);
    // The text box must cover the knob exactly, so every mouse event below lands on the text
    // first.
    ASSERT_EQ (knobText->getBounds(), knob.getLocalBounds());

    const auto left = juce::ModifierKeys::leftButtonModifier;

    // Drag upwards on the text: the value rises; no editor opens.
    editor.mouseTo (knob, { 60, 30 });
    // Press, drag up 20 pixels and then past the top, and release: the text box must pass the drag
    // on to the slider.
    editor.mouseTo (knob, { 60, 30 }, left);
    editor.mouseTo (knob, { 60, 10 }, left);
    editor.mouseTo (knob, { 60, -10 }, left);
    editor.mouseTo (knob, { 60, -10 });
    EXPECT_GT (knob.getValue(), 50.0);
    EXPECT_FALSE (knobText->isBeingEdited());

    // A wheel turn over the value box reaches the slider.
    const auto beforeWheel = knob.getValue();
    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    // The wheel event goes through the peer at the editor-local point of the knob's (60, 30), so
    // it takes the normal hit-testing path through the text box.
    editor.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, editor.getLocalPoint (&knob, juce::Point<int> (60, 30)).toFloat(), juce::Time::currentTimeMillis(), wheel);
    // Pumps the message loop so the wheel event is handled before the value is read.
    LookAndFeelEditor::pump (10);
    EXPECT_NE (knob.getValue(), beforeWheel);

    // A right click never opens the editor; a plain click does.
    editor.mouseTo (knob, { 60, 30 }, juce::ModifierKeys::rightButtonModifier);
    // Releases the right button; a right click must not start editing.
    editor.mouseTo (knob, { 60, 30 });
    EXPECT_FALSE (knobText->isBeingEdited());

    editor.mouseTo (knob, { 60, 30 }, left);
    editor.mouseTo (knob, { 60, 30 });
    // A plain left press and release opens the text editor.
    EXPECT_TRUE (knobText->isBeingEdited());
    // hideEditor (true) discards whatever was typed, leaving the value unchanged.
    knobText->hideEditor (true);

    // A linear slider's text box keeps presses, drags and wheel turns to itself.
    auto* barText = dynamic_cast<juce::Label*> (bar.getChildComponent (0));
    ASSERT_NE (barText, nullptr);
    // The centre of the bar's text box, in the bar's coordinates.
    const auto inText = barText->getBounds().getCentre();

    editor.mouseTo (bar, inText);
    editor.mouseTo (bar, inText, left);
    // Drags 150 pixels left from the text; the value must stay at 50 because the text box keeps
    // the drag.
    editor.mouseTo (bar, inText - juce::Point<int> (150, 0), left);
    editor.mouseTo (bar, inText - juce::Point<int> (150, 0));
    EXPECT_EQ (bar.getValue(), 50.0);

    editor.mouseTo (bar, inText);
    editor.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, editor.getLocalPoint (&bar, inText).toFloat(), juce::Time::currentTimeMillis(), wheel);
    LookAndFeelEditor::pump (10);
    EXPECT_EQ (bar.getValue(), 50.0);
    // The panel counted no turns, so the wheel event stopped at the text box instead of reaching
    // the parent.
    EXPECT_EQ (panel.turns, 0) << "not passed on to the parent either";

    // Its single click still edits.
    editor.mouseTo (bar, inText, left);
    editor.mouseTo (bar, inText);
    EXPECT_TRUE (barText->isBeingEdited());
    barText->hideEditor (true);
    // Moves the mouse to the panel's far corner, away from both sliders, before the test ends.
    editor.mouse ({ 590.0f, 290.0f });
}
