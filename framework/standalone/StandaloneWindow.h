#pragma once

#include "StandaloneContent.h"
#include "StandaloneHost.h"

namespace cv::pluginCore
{
    /** The Standalone's main window: the editor (with the notice of StandaloneContent) under a
        title bar with an Options menu: the audio settings, monitoring of the input, saving and
        loading the processor's state as a file, and a reset to the default state.
        Remembers its position in the Standalone's properties.
    */
    class StandaloneWindow : public juce::DocumentWindow
    {
    public:
        /** The settings are the Standalone's own properties; they may be null. */
        StandaloneWindow (const juce::String& title, StandaloneHost&, juce::PropertySet* settings);
        ~StandaloneWindow() override;

        void closeButtonPressed() override;
        void resized() override;

        enum MenuItemIds
        {
            audioSettingsItem = 1,
            monitoringItem,
            saveStateItem,
            loadStateItem,
            resetItem
        };

        /** The Options menu as it is now (monitoring ticked when on). */
        juce::PopupMenu createOptionsMenu() const;
        void menuItemChosen (int itemId);

        /** Opens the audio settings; the dialog deletes itself when closed. */
        juce::DialogWindow* showAudioSettings();

        StandaloneContent& getContent() const;
        juce::TextButton& getOptionsButton() noexcept { return optionsButton; }

    private:
        void showOptionsMenu();
        void chooseStateFile (const juce::String& title, int browserFlags, std::function<void (const juce::File&)> useFile);
        void saveStateToFile();
        void loadStateFromFile();
        void resetToDefaultState();
        void showContent();
        juce::File getLastStateFile() const;

        StandaloneHost& host;
        juce::PropertySet* settings;
        juce::TextButton optionsButton;
        std::unique_ptr<juce::FileChooser> stateFileChooser;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindow)
    };
} // namespace cv::pluginCore
