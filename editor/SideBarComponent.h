#pragma once

#include "editor/look/PluginColourIds.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/controls/PluginToggleControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace cv::ravo
{
    /** The narrow column of icon buttons along the left edge of the normal view. From the top:
        the settings toggle, Pause/Resume (bound to "freeze"), the picture export (shown only while
        frozen) and, at the bottom, the about button. It decides nothing beyond its own buttons:
        clicks are reported through the callbacks the main component assigns. Message thread only.
    */
    class SideBarComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            backgroundColourId = PluginColourIds::sideBarBackground
        };

        explicit SideBarComponent (AudioPluginAudioProcessor&);
        ~SideBarComponent() override;

        /** Called when the about button is clicked. */
        std::function<void()> onShowAbout;
        /** Called when the export button is clicked. */
        std::function<void()> onExport;
        /** Called with the settings button's new toggle state: true asks for the settings panel. */
        std::function<void (bool shown)> onSettingsToggled;

        juce::DrawableButton& getSettingsButton() noexcept { return settingsButton; }
        juce::DrawableButton& getExportButton() noexcept { return exportButton; }
        cv::pluginCore::PluginToggleControl& getFreezeControl() noexcept { return *freezeControl; }
        juce::DrawableButton& getAboutButton() noexcept { return aboutButton; }

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        void settingsButtonClicked();

        AudioPluginAudioProcessor& processor;
        juce::DrawableButton settingsButton { {}, juce::DrawableButton::ImageFitted };
        juce::DrawableButton exportButton { {}, juce::DrawableButton::ImageFitted };
        std::unique_ptr<cv::pluginCore::PluginToggleControl> freezeControl;
        juce::DrawableButton aboutButton { {}, juce::DrawableButton::ImageFitted };
        std::unique_ptr<juce::ParameterAttachment> freezeAttachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideBarComponent)
    };
} // namespace cv::ravo
