/*
 * Implements the two-thumb binding behind a pointer to implementation. Pimpl builds on
 * AttachedParamsControlBase, which is given both IDs; its updateFromParameter override moves the
 * thumbs. It also listens to the slider, writing both thumbs back on each change. The slider
 * copies the minimum parameter's range and text conversion and is seeded from both parameters'
 * current values. A drag opens a change gesture on the parameter of the thumb being dragged and
 * closes it when the drag ends.
 */
#include "TwoValueSliderAttachment.h"

#include "AttachedParamsControlBase.h"

namespace cv::pluginCore
{
    struct TwoValueSliderAttachment::Pimpl : public AttachedParamsControlBase
        , private juce::Slider::Listener
    {
        Pimpl (juce::AudioProcessorValueTreeState& stateToUse, const juce::StringArray& ids, juce::Slider& sliderToUse)
            : AttachedParamsControlBase (stateToUse, ids)
            , slider (sliderToUse)
            , minParameterID (ids[0])
            , maxParameterID (ids[1])
        {
            // With no minimum parameter, the slider keeps its own range and text functions.
            if (auto* minParameter = state.getParameter (minParameterID))
            {
                const auto& range = minParameter->getNormalisableRange();
                // The float range is copied into the slider's double range, so the thumbs snap and
                // skew as the parameter does.
                slider.setNormalisableRange ({ (double) range.start, (double) range.end, (double) range.interval, (double) range.skew, range.symmetricSkew });

                slider.valueFromTextFunction = [minParameter] (const juce::String& text)
                {
                    // Typed text is parsed to a normalised value and clamped to 0..1, so input
                    // beyond the range lands on its nearer end; it is then mapped back to a legal
                    // real value.
                    const auto normalised = juce::jlimit (0.0f, 1.0f, minParameter->getValueForText (text));
                    const auto& r = minParameter->getNormalisableRange();
                    return (double) r.snapToLegalValue (r.convertFrom0to1 (normalised));
                };

                slider.textFromValueFunction = [minParameter] (double value)
                {
                    const auto& r = minParameter->getNormalisableRange();
                    // getText expects a normalised value, so the real value is snapped and
                    // normalised first.
                    return minParameter->getText (r.convertTo0to1 (r.snapToLegalValue ((float) value)), 0);
                };
            }

            // The thumbs are seeded before the slider listener is added, so this first placement
            // is not written back to the parameters.
            for (const auto& id : parameterIDs)
                if (auto* parameter = state.getParameter (id))
                    parameterChanged (id, parameter->convertFrom0to1 (parameter->getValue()));

            slider.addListener (this);
        }

        ~Pimpl() override
        {
            slider.removeListener (this);
        }

        void updateFromParameter (const juce::String& id, float value) override
        {
            // Passing true lets a minimum above the current maximum push the maximum up, and the
            // reverse for the maximum, rather than be clamped.
            if (id == minParameterID)
                slider.setMinValue (value, juce::sendNotificationSync, true);
            else if (id == maxParameterID)
                slider.setMaxValue (value, juce::sendNotificationSync, true);
        }

        void sliderValueChanged (juce::Slider*) override
        {
            // Changes made while the right button is down are not written to the parameters.
            if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
                return;

            // Outside a drag (typed values, keys) each change is a gesture of its own, so hosts record it.
            const auto asCompleteGesture = ! dragging;
            setParameterValue (minParameterID, (float) slider.getMinValue(), asCompleteGesture);
            setParameterValue (maxParameterID, (float) slider.getMaxValue(), asCompleteGesture);
        }

        juce::RangedAudioParameter* getDraggedParameter() const
        {
            // getThumbBeingDragged gives 1 for the minimum thumb; any other value, including 2 and
            // -1, selects the maximum parameter.
            return state.getParameter (draggedThumb == 1 ? minParameterID : maxParameterID);
        }

        void sliderDragStarted (juce::Slider*) override
        {
            // Each drag starts a new undo transaction, so it undoes as one step.
            if (state.undoManager != nullptr)
                state.undoManager->beginNewTransaction();

            // Stored at the start, so the end of the drag closes the gesture on the same parameter
            // that opened it.
            draggedThumb = slider.getThumbBeingDragged();
            dragging = true;

            if (auto* parameter = getDraggedParameter())
                parameter->beginChangeGesture();
        }

        void sliderDragEnded (juce::Slider*) override
        {
            // Cleared before the gesture closes, so later changes count as complete gestures.
            dragging = false;

            if (auto* parameter = getDraggedParameter())
                parameter->endChangeGesture();
        }

        juce::Slider& slider;
        int draggedThumb = 0;
        bool dragging = false;
        const juce::String minParameterID, maxParameterID;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pimpl)
    };

    //==============================================================================
    TwoValueSliderAttachment::TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIDs, juce::Slider& slider)
        : pimpl (std::make_unique<Pimpl> (state, parameterIDs, slider))
    {
    }

    TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;
} // namespace cv::pluginCore
