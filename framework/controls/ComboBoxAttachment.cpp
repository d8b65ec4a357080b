/*
 * Binds a combo box to a choice parameter through a ParameterAttachment. Parameter changes set the
 * selection with the callbacks muted, and user selections write the parameter back.
 */
#include "ComboBoxAttachment.h"

#include "framework/processor/ChoiceParameter.h"

namespace cv::pluginCore
{
    ComboBoxAttachment::ComboBoxAttachment (juce::AudioParameterChoice& parameterToUse, juce::ComboBox& comboBoxToUse)
        : parameter (parameterToUse)
        , comboBox (comboBoxToUse)
        , attachment (parameterToUse, [this] (float value)
                      { setSelectionFromParameter (value); })
    {
        // The initial selection is made before the listener is added, so it is not written back.
        attachment.sendInitialUpdate();
        comboBox.addListener (this);
    }

    ComboBoxAttachment::~ComboBoxAttachment()
    {
        comboBox.removeListener (this);
    }

    void ComboBoxAttachment::setSelectionFromParameter (float choiceIndex)
    {
        // If toRealChoice gives 4, the item ID is 5; with only three items it becomes 3.
        const auto itemId = juce::jmin (juce::jmax (1, toRealChoice (parameter, juce::roundToInt (choiceIndex)) + 1), comboBox.getNumItems());

        if (itemId == comboBox.getSelectedId())
            return;

        // Muted so that the synchronous change notification does not set the parameter again.
        const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);
        comboBox.setSelectedId (itemId, juce::sendNotificationSync);
    }

    void ComboBoxAttachment::comboBoxChanged (juce::ComboBox*)
    {
        if (! ignoreCallbacks)
            attachment.setValueAsCompleteGesture ((float) (comboBox.getSelectedId() - 1));
    }
} // namespace cv::pluginCore
