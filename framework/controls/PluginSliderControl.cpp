/*
 * Lays out a caption and a ParameterSlider, bound by a slider attachment for one ID or by a
 * TwoValueSliderAttachment for several. In a two-value style it adds two editable value texts.
 * Parameter changes for the first two IDs are stored in atomics from any thread and copied into
 * the value texts by an asynchronous update on the message thread. Typing in a value text sets the
 * slider's minimum or maximum. The value texts are rebuilt on every look-and-feel change and
 * placed by resized.
 */
#include "PluginSliderControl.h"

#include "TwoValueSliderAttachment.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    namespace
    {
        bool isTwoValueStyle (juce::Slider::SliderStyle style)
        {
            return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical;
        }

        bool isRotaryStyle (juce::Slider::SliderStyle style)
        {
            return style == juce::Slider::Rotary || style == juce::Slider::RotaryHorizontalDrag
                   || style == juce::Slider::RotaryVerticalDrag || style == juce::Slider::RotaryHorizontalVerticalDrag;
        }
    } // namespace

    PluginSliderControl::PluginSliderControl (PluginProcessor& processorToUse, const juce::StringArray& ids, const juce::String& labelText)
        : processor (processorToUse)
        , parameterIDs (ids)
        , slider (std::make_unique<ParameterSlider>())
    {
        // Opaque, so paint must fill every pixel; buffered, so the control is drawn from a cached
        // image until something repaints it.
        setOpaque (true);
        setBufferedToImage (true);

        addAndMakeVisible (*slider);

        label.setText (labelText, juce::dontSendNotification);
        addAndMakeVisible (label);
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.setInterceptsMouseClicks (false, false);
        label.setJustificationType (juce::Justification::centred);

        auto& tree = processor.getParameterTree();

        if (parameterIDs.size() == 1)
        {
            if (tree.getParameter (parameterIDs[0]) != nullptr)
                sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, parameterIDs[0], *slider);
        }
        else
        {
            twoValueAttachment = std::make_unique<TwoValueSliderAttachment> (tree, parameterIDs, *slider);
        }

        slider->setNumDecimalPlacesToDisplay (2);

        if (auto* first = tree.getParameter (parameterIDs[0]))
            slider->setTextValueSuffix (first->getLabel());

        // Creates the value texts now if the slider already has a two-value style; in any other
        // style it returns at once.
        lookAndFeelChanged();

        for (const auto& id : parameterIDs)
        {
            tree.addParameterListener (id, this);
            auto* parameter = tree.getParameter (id);

            // Seeds the value texts with each parameter's current value, denormalised as the
            // callback would give it.
            if (parameter != nullptr)
                parameterChanged (id, parameter->convertFrom0to1 (parameter->getValue()));

            // Null entries are kept too, so parameters stays index-aligned with parameterIDs for
            // handleAsyncUpdate.
            parameters.add (parameter);
        }
    }

    PluginSliderControl::PluginSliderControl (PluginProcessor& processorToUse, const juce::String& parameterID, const juce::String& labelText)
        : PluginSliderControl (processorToUse, juce::StringArray { parameterID }, labelText)
    {
    }

    PluginSliderControl::~PluginSliderControl()
    {
        for (const auto& id : parameterIDs)
            processor.getParameterTree().removeParameterListener (id, this);

        // Listeners are removed first so that no new update is queued, then any queued update is
        // dropped before the object goes.
        cancelPendingUpdate();
    }

    //==============================================================================
    void PluginSliderControl::lookAndFeelChanged()
    {
        if (! isTwoValueStyle (slider->getSliderStyle()))
            return;

        // Both texts are rebuilt from the new look-and-feel, keeping their text, tooltip and
        // visibility; on the first pass they start empty and hidden.
        for (int i = 0; i < 2; ++i)
        {
            std::unique_ptr<juce::Label> newLabel (slider->getLookAndFeel().createSliderTextBox (*slider));

            if (auto* old = valueLabels[i])
            {
                newLabel->setText (old->getText(), juce::dontSendNotification);
                newLabel->setTooltip (old->getTooltip());
                newLabel->setVisible (old->isVisible());
            }
            else
            {
                newLabel->setText ({}, juce::dontSendNotification);
                newLabel->setTooltip ({});
                newLabel->setVisible (false);
            }

            newLabel->setEditable (true, false, false);
            newLabel->addListener (this);
            addChildComponent (*newLabel);
            // Replacing the entry deletes the old label.
            valueLabels.set (i, newLabel.release(), true);
        }

        resized();
    }

    void PluginSliderControl::paint (juce::Graphics& g)
    {
        if (isOpaque())
            g.fillAll (findColour (juce::Slider::backgroundColourId, true));
    }

    void PluginSliderControl::resized()
    {
        const auto w = getWidth();
        const auto h = getHeight();

        if (hasValueLabels())
        {
            // For a 200 by 100 control: the slider is 200 by 50, and the texts are 36 high at y
            // 43, overlapping the slider's lower 7 pixels, each 100 wide at either side.
            const auto s = juce::jmin (h, (int) (h * 0.5));
            const auto lh = (int) ((h - s) * 0.73);
            const auto y = s - (int) (lh * 0.22);
            const auto leftWidth = juce::jmin (w, (int) (w * 0.5));
            const auto rightWidth = juce::jmin (w - leftWidth, (int) (w * 0.5));

            slider->setBounds (0, 0, w, s);
            valueLabels[0]->setBounds (0, y, leftWidth, lh);
            valueLabels[0]->setJustificationType (juce::Justification::topLeft);
            valueLabels[1]->setBounds (w - rightWidth, y, rightWidth, lh);
            valueLabels[1]->setJustificationType (juce::Justification::topRight);
            return;
        }

        if (label.getText().isEmpty())
        {
            slider->setBounds (0, 0, w, h);
            return;
        }

        if (isRotaryStyle (slider->getSliderStyle()))
        {
            // For an 80 by 100 control: the caption is 20 high at y 70, and the slider is a
            // 78-pixel square at (1, 1), filling the 78 by 78 area left after the caption and a
            // 1-pixel margin.
            const auto e = (int) (h * 0.2);
            const auto lh = juce::jmin (h, e);
            label.setBounds (0, h - e / 2 - lh, w, lh);

            const auto f = juce::jmax (0, w - 2);
            const auto a = juce::jmax (0, h - lh - 2);
            const auto side = juce::jmin (a, f);
            slider->setBounds ((f - side) / 2 + 1, (a - side) / 2 + 1, side, side);
            return;
        }

        // Linear styles give the caption a tenth of the height, placed below the slider unless the
        // labelAbove property is true.
        const auto lh = juce::jmin (h, (int) (h * 0.1));

        if ((bool) getProperties()["labelAbove"])
        {
            label.setBounds (0, 0, w, lh);
            slider->setBounds (0, lh, w, h - lh);
        }
        else
        {
            label.setBounds (0, h - lh, w, lh);
            slider->setBounds (0, 0, w, h - lh);
        }
    }

    void PluginSliderControl::colourChanged()
    {
        slider->setColour (juce::Slider::backgroundColourId, findColour (juce::Slider::backgroundColourId));
        slider->setColour (juce::Slider::trackColourId, findColour (juce::Slider::trackColourId));

        // Value texts take the text box colour, searched up through the parent components.
        for (auto* valueLabel : valueLabels)
            valueLabel->setColour (juce::Label::textColourId, findColour (juce::Slider::textBoxTextColourId, true));
    }

    //==============================================================================
    void PluginSliderControl::parameterChanged (const juce::String& parameterID, float newValue)
    {
        // Only the first two IDs have value texts. Labels are never touched here: this may run on the
        // audio thread, while the labels belong to the message thread.
        const auto index = parameterIDs.indexOf (parameterID);

        if (! juce::isPositiveAndBelow (index, 2))
            return;

        // Changes that arrive before the update runs overwrite each other, so only the latest
        // value per ID is shown.
        pendingValues[index].store (newValue);
        triggerAsyncUpdate();
    }

    void PluginSliderControl::handleAsyncUpdate()
    {
        if (! hasValueLabels())
            return;

        // Formats through the slider, so the texts match the slider's own value formatting.
        for (int i = 0; i < juce::jmin (2, parameterIDs.size()); ++i)
            if (parameters[i] != nullptr)
                valueLabels[i]->setText (slider->getTextFromValue ((double) pendingValues[i].load()), juce::dontSendNotification);
    }

    void PluginSliderControl::labelTextChanged (juce::Label* changed)
    {
        // The typed text is parsed and snapped the way the slider snaps any value it is given.
        const auto value = slider->snapValue (slider->getValueFromText (changed->getText()), juce::Slider::notDragging);

        if (changed == valueLabels[0])
        {
            // An unchanged value is skipped. The change reaches slider listeners asynchronously,
            // and the other thumb is not pushed along.
            if (! juce::approximatelyEqual (value, slider->getMinValue()))
                slider->setMinValue (value, juce::sendNotificationAsync, false);
        }
        else if (changed == valueLabels[1])
        {
            if (! juce::approximatelyEqual (value, slider->getMaxValue()))
                slider->setMaxValue (value, juce::sendNotificationAsync, false);
        }
    }
} // namespace cv::pluginCore
