// Sliders, their text boxes and the label font of the plug-in look and feel.

#include "PluginLookAndFeel.h"
#include "PluginSliderLabelComp.h"
#include "editor/EditorLayout.h"
#include "framework/look/JuceWindows.h"

namespace cv::ravo
{
    namespace
    {
        using Style = juce::Slider::SliderStyle;

        // The four vertical linear styles; drawLinearSlider draws every other linear style as
        // horizontal.
        bool isVerticalLinear (Style style)
        {
            return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
                   || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
        }

        // These four horizontal styles get right-aligned text in the slider's text box; all others
        // are centred.
        bool isHorizontalText (Style style)
        {
            return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
                   || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
        }

        /** A bar from (x + 0.5, y + 0.5): half-pixel offsets keep the edges crisp. */
        juce::Rectangle<float> insetBar (float x, float y, float width, float height)
        {
            // jmax keeps bars narrower than a pixel at zero size rather than negative.
            return { x + 0.5f, y + 0.5f, juce::jmax (0.0f, width - 1.0f), juce::jmax (0.0f, height - 1.0f) };
        }
    } // namespace

    void PluginLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
    {
        const auto enabled = slider.isEnabled();
        // A disabled slider draws at half alpha and never shows hover.
        const auto alpha = enabled ? 1.0f : 0.5f;
        const auto hover = enabled && slider.isMouseOverOrDragging (true);

        // Passing true lets the slider take the colour from a parent component when it has none of
        // its own.
        auto trackColour = slider.findColour (juce::Slider::trackColourId, true);

        if (hover)
            trackColour = trackColour.brighter (0.15f);

        trackColour = trackColour.withMultipliedAlpha (alpha);
        const auto valueColour = slider.findColour (juce::Slider::thumbColourId, true).withMultipliedAlpha (alpha);
        const auto corner = scaleToEditorWidth (slider, 10.0f);

        juce::Rectangle<float> trackArea;

        if (isVerticalLinear (style))
        {
            // Thin beside a text box, wider when the slider stands alone.
            auto trackWidth = (float) width * (slider.getTextBoxWidth() != 0 ? 0.09090909f : 0.2857143f);

            // The track is never narrower than 1 px.
            if (trackWidth <= 1.0f)
                trackWidth = 1.0f;

            auto left = (float) x + (float) width * 0.5f - trackWidth * 0.5f;

            // For an even width the track moves half a pixel left; width 44 with a 4 px track
            // gives left = x + 19.5, which the next step widens to x + 19 to x + 24.
            if (width % 2 == 0)
                left -= 0.5f;

            trackArea = juce::Rectangle<float> (left, (float) y, trackWidth, (float) height);
        }
        else
        {
            // Horizontal tracks take the middle half of the height.
            trackArea = juce::Rectangle<float> ((float) x, (float) y + (float) height * 0.25f, (float) width, (float) height * 0.5f);
        }

        // The track is rounded outward to whole pixels before the fill and the clip use it.
        const auto track = trackArea.getSmallestIntegerContainer().toFloat();

        juce::Path trackShape;
        trackShape.addRoundedRectangle (track, corner);
        g.setColour (trackColour);
        g.fillPath (trackShape);
        g.reduceClipRegion (trackShape); // the value part and knobs never leave the track

        g.setColour (valueColour);

        if (isVerticalLinear (style))
        {
            // The value part runs from the value position down to the bottom of the track.
            const auto p = std::round (sliderPos);
            // For a track from 0 to 100 and sliderPos 30.4, the value bar runs from 30.5 down with
            // a height of 69.
            g.fillRoundedRectangle (insetBar (track.getX(), p, track.getWidth(), juce::jmax (0.0f, track.getBottom() - p)), corner);
            return;
        }

        const auto ty = track.getY(), tH = track.getHeight();
        // The knobs are 0.8 of the track height, centred vertically.
        const auto knob = tH * 0.8f;
        const auto knobY = ty + (tH - knob) * 0.5f;

        if (style == juce::Slider::TwoValueHorizontal)
        {
            const auto lo = std::round (minSliderPos), hi = std::round (maxSliderPos);
            // The range starts at the rounded lower value and never ends left of the track's
            // start.
            juce::Rectangle<float> range (lo, ty, juce::jmax (0.0f, juce::jmax (track.getX(), hi) - lo), tH);

            // Equal values still show a short bar centred on them.
            if (range.getWidth() < tH * 0.5f)
                range = { lo + (range.getWidth() - tH * 0.5f) * 0.5f, ty, tH * 0.5f, tH };

            g.fillRoundedRectangle (insetBar (range.getX(), ty, range.getWidth(), tH), corner);

            // Knobs appear only on hover and when the range is at least 1.8 track heights wide, so
            // two knobs fit.
            if (! hover || range.getWidth() < 1.8f * tH)
                return;

            // Each knob is centred in a cell at its end: for tH = 20 and width 36, cells of 20 and
            // 16 with 16 px knobs.
            const auto m = juce::jmin (range.getWidth(), tH);
            const auto m2 = juce::jmin (range.getWidth() - m, tH);
            const juce::Rectangle<float> leftKnob (range.getX() + (m - knob) * 0.5f, knobY, knob, knob);
            const juce::Rectangle<float> rightKnob (range.getRight() - m2 + (m2 - knob) * 0.5f, knobY, knob, knob);

            // The knob that a drag would move is the darker one.
            const auto mouse = slider.getMouseXYRelative().toFloat();
            // On a tie the right knob counts as nearer.
            const auto rightIsNearer = mouse.getDistanceFrom (rightKnob.getCentre()) <= mouse.getDistanceFrom (leftKnob.getCentre());
            const auto nearColour = valueColour.darker (0.6f), farColour = valueColour.darker (0.3f);

            g.setColour (rightIsNearer ? farColour : nearColour);
            g.fillEllipse (leftKnob);
            g.setColour (rightIsNearer ? nearColour : farColour);
            g.fillEllipse (rightKnob);
            return;
        }

        const auto p = std::round (sliderPos);
        // A position left of the track gives a zero-width value part at the position.
        const juce::Rectangle<float> value (juce::jmin (p, track.getX()), ty, juce::jmax (0.0f, p - track.getX()), tH);
        g.fillRoundedRectangle (insetBar (value.getX(), ty, value.getWidth(), tH), corner);

        // A knob only while the mouse is over the slider, and only where it fits.
        if (hover && value.getWidth() >= 1.8f * tH)
        {
            const auto m = juce::jmin (value.getWidth(), tH);
            g.setColour (valueColour.darker (0.6f));
            g.fillEllipse (value.getRight() - m + (m - knob) * 0.5f, knobY, knob, knob);
        }
    }

    int PluginLookAndFeel::getSliderThumbRadius (juce::Slider&)
    {
        // JUCE's slider layout insets the draggable range by this radius, so the value runs to
        // within a pixel of each end.
        return 1;
    }

    void PluginLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
    {
        // Only button sliders are drawn as a value box; other rotaries keep V4's knob.
        if (! isButtonSlider (slider))
        {
            juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle, slider);
            return;
        }

        // A value box: the slider's text box covers it and shows the value.
        const auto corner = scaleToEditorWidth (slider, 10.0f);
        const auto colour = slider.findColour (juce::Slider::thumbColourId, true);
        // The same 1.5 px inset as buttons keeps the 2 px outline inside the bounds.
        const juce::Rectangle<float> area ((float) x + 1.5f, (float) y + 1.5f, (float) juce::jmax (0, width - 3), (float) juce::jmax (0, height - 3));

        g.setColour (slider.isMouseOverOrDragging (true) ? colour.brighter (0.06f) : colour);
        g.fillRoundedRectangle (area, corner);
        g.setColour (colour);
        g.drawRoundedRectangle (area, corner, 2.0f);
    }

    juce::Label* PluginLookAndFeel::createSliderTextBox (juce::Slider& slider)
    {
        // The lambda uses findColour's parent lookup, so each label colour can come from the
        // slider or one of its parents.
        auto* label = new SliderLabelComp();
        const auto style = slider.getSliderStyle();
        const auto colourOf = [&slider] (int id)
        { return slider.findColour (id, true); };

        label->setTooltip (slider.getTooltip());
        label->setJustificationType (isHorizontalText (style) ? juce::Justification::centredRight : juce::Justification::centred);
        // Asks for a decimal keyboard when the value is typed in.
        label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

        const auto isBar = style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;

        label->setColour (juce::Label::textColourId, colourOf (juce::Slider::textBoxTextColourId));
        // Bar styles get a transparent background so the bar drawn behind shows through.
        label->setColour (juce::Label::backgroundColourId, isBar ? juce::Colours::transparentBlack : colourOf (juce::Slider::textBoxBackgroundColourId));
        label->setColour (juce::Label::textWhenEditingColourId, colourOf (juce::Slider::textBoxTextColourId));
        label->setColour (juce::Label::outlineColourId, colourOf (juce::Slider::textBoxOutlineColourId));
        label->setColour (juce::Label::backgroundWhenEditingColourId, colourOf (juce::Slider::textBoxBackgroundColourId));
        label->setColour (juce::TextEditor::textColourId, colourOf (juce::Slider::textBoxTextColourId));
        label->setColour (juce::TextEditor::outlineColourId, colourOf (juce::Slider::textBoxOutlineColourId));
        label->setColour (juce::TextEditor::focusedOutlineColourId, colourOf (juce::Slider::textBoxOutlineColourId));
        label->setColour (juce::TextEditor::highlightColourId, colourOf (juce::Slider::textBoxHighlightColourId));
        // Selected text takes the highlight colour strongly contrasted, so it stays readable on
        // the highlight.
        label->setColour (juce::TextEditor::highlightedTextColourId, colourOf (juce::Slider::textBoxHighlightColourId).contrasting (0.8f));

        // With no border the text can use the whole box.
        label->setBorderSize ({});
        return label;
    }

    juce::Slider::SliderLayout PluginLookAndFeel::getSliderLayout (juce::Slider& slider)
    {
        // A button slider's drawing area and text box are both its whole bounds, so the text box
        // covers the painted box.
        if (slider.isRotary() && isButtonSlider (slider))
            return { slider.getLocalBounds(), slider.getLocalBounds() };

        return juce::LookAndFeel_V2::getSliderLayout (slider);
    }

    bool PluginLookAndFeel::isButtonSlider (const juce::Component& component)
    {
        // Only the component and its direct parent are checked; a missing property converts to
        // false.
        if ((bool) component.getProperties()["buttonSlider"])
            return true;

        const auto* parent = component.getParentComponent();
        return parent != nullptr && (bool) parent->getProperties()["buttonSlider"];
    }

    //==============================================================================
    juce::Font PluginLookAndFeel::getLabelFont (juce::Label& label)
    {
        // Labels in JUCE's windows keep the base class font; all others use the medium font at
        // getCategoryFontHeight.
        if (cv::pluginCore::belongsToJuceWindow (label))
            return LookAndFeel::getLabelFont (label);

        return mediumFont.withHeight (getCategoryFontHeight (label));
    }
} // namespace cv::ravo
