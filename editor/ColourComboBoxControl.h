#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cv::pluginCore
{
    class PluginProcessor;
    class ComboBoxAttachment;
} // namespace cv::pluginCore

namespace cv::ravo
{
    /** A combo box of the colour maps, bound to a choice parameter: its drop-down list shows each
        map's gradient beside its name, "gray" first and the others in alphabetical order. Item IDs
        are map index + 1, whatever the order of the list.

        Stays an empty combo box when the ID names no choice parameter. Never takes the keyboard
        focus, so the host keeps its shortcuts.
    */
    class ColourComboBoxControl : public juce::Component
    {
    public:
        ColourComboBoxControl (cv::pluginCore::PluginProcessor& processor, const juce::String& parameterID);
        ~ColourComboBoxControl() override;

        juce::ComboBox& getComboBox() noexcept { return comboBox; }

        void resized() override;

    private:
        juce::ComboBox comboBox;
        std::unique_ptr<cv::pluginCore::ComboBoxAttachment> attachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourComboBoxControl)
    };

    /** The index of a colour map's name (compared case-sensitively); 0, "gray", for any other text. */
    int getColourMapIndex (const juce::String& name);
} // namespace cv::ravo
