#pragma once

#include "StandaloneHost.h"

namespace cv::pluginCore
{
    /** The Standalone's audio settings: JUCE's device selector for the processor's channels, and
        the monitoring switch under it.
    */
    class StandaloneSettingsComponent : public juce::Component
    {
    public:
        explicit StandaloneSettingsComponent (StandaloneHost&);

        void paint (juce::Graphics&) override;
        void resized() override;
        void childBoundsChanged (juce::Component*) override;

        juce::ToggleButton& getMonitoringButton() noexcept { return monitoringButton; }

    private:
        int getSelectorTop() const;
        void fitToSelector();

        juce::AudioDeviceSelectorComponent deviceSelector;
        juce::Label monitoringLabel;
        juce::ToggleButton monitoringButton;
        bool laying = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneSettingsComponent)
    };
} // namespace cv::pluginCore
