#pragma once

#include "framework/gui/ComponentIgnoringRightButton.h"

#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;
    class ComboBoxAttachment;

    /** A combo box listing a choice parameter's choices (empty ones left out) and bound to it.
        Shows nothing when the ID names no choice parameter. Never takes the keyboard focus, so the
        host keeps its shortcuts.
    */
    class PluginComboBoxControl : public juce::Component
    {
    public:
        PluginComboBoxControl (PluginProcessor& processor, const juce::String& parameterID);
        ~PluginComboBoxControl() override;

        juce::ComboBox& getComboBox() noexcept { return comboBox; }

        void resized() override;

    private:
        ComponentIgnoringRightButton<juce::ComboBox> comboBox;
        std::unique_ptr<ComboBoxAttachment> attachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginComboBoxControl)
    };
} // namespace cv::pluginCore
