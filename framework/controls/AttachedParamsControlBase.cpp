/*
 * Binds a widget to several parameters and carries their changes to updateFromParameter on the
 * message thread. Each ID owns one slot of an array sized at construction. parameterChanged
 * records the value and a reported flag there, then either updates at once or schedules an
 * asynchronous replay of the slots. setParameterValue works the other way, sending a denormalised
 * widget value to the host.
 */
#include "AttachedParamsControlBase.h"

namespace cv::pluginCore
{
    AttachedParamsControlBase::AttachedParamsControlBase (juce::AudioProcessorValueTreeState& stateToUse, const juce::StringArray& ids)
        : state (stateToUse)
        , parameterIDs (ids)
        , lastValues (std::make_unique<Slot[]> ((size_t) ids.size()))
    {
        for (const auto& id : parameterIDs)
            state.addParameterListener (id, this);
    }

    AttachedParamsControlBase::~AttachedParamsControlBase()
    {
        for (const auto& id : parameterIDs)
            state.removeParameterListener (id, this);
    }

    void AttachedParamsControlBase::parameterChanged (const juce::String& parameterID, float newValue)
    {
        // An ID outside the list is ignored; the slot index is the ID's position in parameterIDs.
        const auto index = parameterIDs.indexOf (parameterID);

        if (index < 0)
            return;

        auto& slot = lastValues[(size_t) index];
        slot.value.store (newValue);
        slot.reported.store (true);

        // A pending update stays pending: it may carry other parameters' changes from the audio thread.
        if (juce::MessageManager::existsAndIsCurrentThread())
            updateFromParameter (parameterID, newValue);
        else
            triggerAsyncUpdate();
    }

    void AttachedParamsControlBase::handleAsyncUpdate()
    {
        struct Reported
        {
            int index;
            float value;
        };

        juce::Array<Reported> reported;

        // Values are copied out before any widget update runs, so every update in this pass uses
        // values read up front, even if one of them changes a parameter.
        for (int i = 0; i < parameterIDs.size(); ++i)
            if (const auto& slot = lastValues[(size_t) i]; slot.reported.load())
                reported.add ({ i, slot.value.load() });

        for (const auto& r : reported)
            updateFromParameter (parameterIDs[r.index], r.value);
    }

    void AttachedParamsControlBase::setParameterValue (const juce::String& parameterID, float newValue, bool asCompleteGesture)
    {
        auto* parameter = state.getParameter (parameterID);

        if (parameter == nullptr)
            return;

        // For a linear range of 0 to 10, a value of 5 becomes 0.5; an unchanged value returns
        // before any gesture or host notification.
        const auto normalised = parameter->convertTo0to1 (newValue);

        if (juce::approximatelyEqual (normalised, parameter->getValue()))
            return;

        if (asCompleteGesture)
            parameter->beginChangeGesture();

        parameter->setValueNotifyingHost (normalised);

        if (asCompleteGesture)
            parameter->endChangeGesture();
    }
} // namespace cv::pluginCore
