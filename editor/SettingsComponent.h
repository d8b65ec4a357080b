#pragma once

#include "editor/ButtonBarComponent.h"
#include "editor/ColourComboBoxControl.h"
#include "editor/ColourMapPreviewComponent.h"
#include "editor/CyclingArrowsComponent.h"
#include "editor/RetinaParamLabel.h"
#include "editor/look/PluginColourIds.h"
#include "framework/controls/PluginComboBoxControl.h"
#include "framework/controls/PluginSliderControl.h"
#include "framework/editor/PluginMoveDetector.h"
#include "framework/platform/LinkOpener.h"
#include "framework/settings/PluginGlobalSettings.h"

#include <functional>
#include <memory>

namespace cv::ravo
{
    class AudioPluginAudioProcessor;
    class AudioPluginAudioProcessorEditor;

    /** The panel of analysis and display settings beside the spectrogram: the host parameters
        under three section titles, the "2x" switch (shown only on a high-density display), the
        colour map with stepping arrows and a gradient preview, and a link to the online manual.

        Every change of the colour map's selection is remembered as the user's "preferedMap", from
        which new instances start. Lays its children out on a design canvas 434 units wide and
        1000 high, whatever size its owner gives it. Message thread only.
    */
    class SettingsComponent : public juce::Component
        , public cv::pluginCore::PluginMoveDetector::Listener
    {
    public:
        enum ColourIds
        {
            backgroundColourId = PluginColourIds::settingsBackground
        };

        SettingsComponent (AudioPluginAudioProcessorEditor&, AudioPluginAudioProcessor&);
        ~SettingsComponent() override;

        /** Opens the manual page of this version (the manual button's click). */
        void openOnlineManual();

        /** The manual page of this version: the release notes' address + "/manual.html?s=ravo&v=" + version. */
        juce::URL getOnlineManualURL() const;

        /** Opens a link; the system's browser unless replaced (tests do). */
        std::function<void (const juce::URL&)> openLink = [] (const juce::URL& url)
        { cv::pluginCore::platform::LinkOpener::createDefault()->open (url); };

        /** The map the preview shows: the "colourMap" index as last reported, 0 when out of range. */
        int getSelectedColourMap() const noexcept { return selectedColourMap; }

        RetinaParamLabel& getRetinaLabel() noexcept { return retinaLabel; }
        ColourComboBoxControl& getColourControl() noexcept { return colourControl; }
        CyclingArrowsComponent& getColourArrows() noexcept { return colourArrows; }
        ColourMapPreviewComponent& getColourPreview() noexcept { return colourPreview; }
        juce::DrawableButton& getManualButton() noexcept { return manualButton; }

        //==============================================================================
        /** A press on the colour preview opens the colour list. */
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        void retinaDisplayChanged (cv::pluginCore::PluginMoveDetector&, bool isRetina) override;

        /** Width of the design canvas; its height is 1000 units. */
        static constexpr int designWidth = 434;

    private:
        /** The arrows step through the colour combo box's list in its own order, wrapping at both ends. */
        void selectPreviousColourMap();
        void selectNextColourMap();
        void colourMapChanged (float choiceIndex);
        void storePreferredColourMap();
        void selectColourMapAt (int listPosition);

        AudioPluginAudioProcessor& processor;
        cv::pluginCore::PluginMoveDetector* moveDetector;
        cv::pluginCore::PluginGlobalSettings globalSettings;
        juce::Label titleLabel, analysisLabel, displayLabel, colourLabel;
        RetinaParamLabel retinaLabel;
        ButtonBarComponent modeBar, freqScaleBar;
        juce::Label fftSizeLabel;
        cv::pluginCore::PluginComboBoxControl fftSizeControl;
        ButtonBarComponent drawModeBar;
        juce::Label floorLabel;
        cv::pluginCore::PluginSliderControl floorControl;
        CyclingArrowsComponent colourArrows;
        ColourComboBoxControl colourControl;
        ColourMapPreviewComponent colourPreview { 0, false };
        int selectedColourMap = 0;
        // After the preview, so that it goes first: its callback updates the preview.
        std::unique_ptr<juce::ParameterAttachment> colourMapAttachment;
        juce::DrawableButton manualButton { {}, juce::DrawableButton::ImageFitted };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
    };
} // namespace cv::ravo
