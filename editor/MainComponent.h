#pragma once

#include "editor/AboutComponent.h"
#include "editor/PopupComponent.h"
#include "editor/SettingsComponent.h"
#include "editor/SideBarComponent.h"
#include "editor/SpectrogramComponent.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/controls/PluginToggleControl.h"
#include "framework/settings/PluginGlobalSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace cv::ravo
{
    class AudioPluginAudioProcessorEditor;

    /** The editor's one child: lays out the spectrogram and the panels around it, switches
        between the normal view and the clean view (the spectrogram alone) whenever the view
        state's "CLEAN_VIEW_MODE" changes, and places the read-out bubble beside the mouse.

        Its own three icon buttons: the clean-view switch, shown while the mouse is over the
        editor, and Pause/Resume and the picture export, shown in the clean view while frozen.
        Message thread only.
    */
    class MainComponent : public juce::Component
        , private juce::Value::Listener
    {
    public:
        MainComponent (AudioPluginAudioProcessorEditor&, AudioPluginAudioProcessor&);
        ~MainComponent() override;

        /** Places the bubble beside the pointer (on the side with room for it) and shows the text. */
        void showReadout (const juce::MouseEvent&, const juce::String& text);

        /** Shows the clean-view button exactly while the mouse is over, or dragging in, this component. */
        void updateCleanViewButton();

        /** Lays the about panel over everything (the side bar's about button). */
        void showAboutPanel();

        //==============================================================================
        /** Starts a PNG export of the newest picture (the side bar's export button and our own):
            opens the save dialog and returns at once; exportTo() follows when a file is chosen.
        */
        void exportImage();

        /** What choosing this file in the save dialog does: gives it the extension ".png", remembers
            it as "lastExportFile", creates its folder and writes the newest picture at the image
            builder's own size. Nothing is written before the display has built a picture. When the
            folder or the file cannot be written, a message box names the file and the reason, and
            the file is as it was before; a successful export says nothing.
        */
        void exportTo (const juce::File& chosenFile);

        /** Where the save dialog starts: the last file exported, when one was remembered as an
            absolute path (even if it has gone since), else the default export folder.
        */
        juce::File getExportStartLocation() const;

        /** Opens the save dialog of an export and calls back when it closes. Launches it
            asynchronously unless replaced (tests do, to answer without a dialog).
        */
        std::function<void (juce::FileChooser&, int browserFlags, std::function<void (const juce::FileChooser&)> onClosed)> launchSaveDialog =
            [] (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::FileChooser&)> onClosed)
        { chooser.launchAsync (browserFlags, std::move (onClosed)); };

        SpectrogramComponent& getSpectrogram() noexcept { return spectrogram; }
        juce::DrawableButton& getCleanViewButton() noexcept { return cleanViewButton; }
        juce::DrawableButton& getExportButton() noexcept { return exportButton; }
        cv::pluginCore::PluginToggleControl& getFreezeControl() noexcept { return *freezeControl; }
        PopupComponent& getReadoutBubble() noexcept { return readoutBubble; }
        AboutComponent& getAboutPanel() noexcept { return aboutPanel; }
        SideBarComponent& getSideBar() noexcept { return sideBar; }
        SettingsComponent& getSettingsPanel() noexcept { return settingsPanel; }

        /** The side bar's last request to show (true) or hide the settings panel. */
        bool isSettingsPanelRequested() const noexcept { return settingsRequested; }

        /** Where everything goes in a component of this size. */
        struct Layout
        {
            juce::Rectangle<int> cleanViewButton, freezeControl, exportButton;
            /** The side bar's column; empty in the clean view, where the side bar takes nothing. */
            juce::Rectangle<int> sideBar;
            /** Empty unless the settings panel is shown. */
            juce::Rectangle<int> settingsPanel;
            juce::Rectangle<int> spectrogram;
        };

        static Layout computeLayout (int width, int height, bool cleanView, bool settingsPanelShown);

        //==============================================================================
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        void valueChanged (juce::Value&) override;
        /** Pause/Resume and the export button show in the clean view while frozen. */
        void freezeChanged (float value);
        /** The side bar's settings button: remembers the request and lays out again. */
        void settingsPanelToggled (bool shown);
        bool isCleanView() const;
        /** The save dialog's answer: nothing when it was cancelled, else exportTo() its file. */
        void exportToChosenFile (const juce::FileChooser&);
        void showExportFailure (const juce::File&, const juce::String& reason);

        cv::pluginCore::PluginGlobalSettings globalSettings;
        AudioPluginAudioProcessor& processor;
        std::unique_ptr<cv::pluginCore::PluginToggleControl> freezeControl;
        juce::DrawableButton exportButton { {}, juce::DrawableButton::ImageFitted };
        juce::Value cleanViewValue;
        juce::DrawableButton cleanViewButton { {}, juce::DrawableButton::ImageFitted };
        juce::AudioParameterBool* freezeParameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> freezeAttachment;
        // The dialog of the export in progress (or of the last one), kept alive while it shows.
        std::unique_ptr<juce::FileChooser> fileChooser;
        // The message of a failed export, while it shows.
        std::unique_ptr<juce::AlertWindow> exportFailureBox;
        SideBarComponent sideBar;
        SettingsComponent settingsPanel;
        bool settingsRequested = false;
        SpectrogramComponent spectrogram;
        AboutComponent aboutPanel;
        PopupComponent readoutBubble;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
    };
} // namespace cv::ravo
