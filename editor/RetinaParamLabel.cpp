/*
 * Ties a label to the "hiDPI" choice parameter: the attachment's callback recolours the text
 * whenever the parameter reports a change, and each press writes the other choice back through the
 * same attachment.
 */
#include "RetinaParamLabel.h"

#include "engine/ParameterIDs.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::ravo
{
    RetinaParamLabel::RetinaParamLabel (cv::pluginCore::PluginProcessor& processor)
        : juce::Label ({}, "2x")
    {
        setJustificationType (juce::Justification::centred);

        const auto& id = ParameterIDs::hiDPI.getParamID();
        parameter = dynamic_cast<juce::AudioParameterChoice*> (processor.getParameterTree().getParameter (id));
        attachment = processor.makeParameterAttachment (id,
                                                        [this] (float index)
                                                        {
            // Any index other than 0 counts as on.
            const auto on = juce::roundToInt (index) != 0;
            setColour (textColourId, juce::Colour (on ? 0xffffffff : 0xff808080));
        });
    }

    void RetinaParamLabel::mouseDown (const juce::MouseEvent&)
    {
        if (attachment == nullptr || parameter == nullptr)
            return;

        // The value is a choice index, not a normalised one: index 0 or below sets 1, and every
        // other index sets 0.
        attachment->setValueAsCompleteGesture (parameter->getIndex() <= 0 ? 1.0f : 0.0f);
    }
} // namespace cv::ravo
