#pragma once

#include "PresetsManager.h"
#include "framework/look/FrameworkColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::pluginCore
{
    /** A one-line preset selector for a plug-in's header: the current preset's name, which opens
        the presets menu (save, save as, init, the presets folder and every preset of the user,
        factory and designer folders), between a previous and a next arrow.

        Message thread only. The manager's notifications, which may start on the audio thread,
        reach the name one message-loop turn later through the async updater.
    */
    class PresetsBar : public juce::Component
        , private juce::Button::Listener
        , private PresetsManager::Listener
        , private juce::AsyncUpdater
    {
    public:
        enum ColourIds
        {
            backgroundColourId = FrameworkColourIds::presetsBarBackground
        };

        /** Offered by looks and feels that place the bar's children themselves. */
        struct LookAndFeelMethods
        {
            virtual ~LookAndFeelMethods() = default;

            virtual void layoutPresetsBar (juce::Component& bar, juce::Component& centre, juce::Component& left, juce::Component& right) = 0;
        };

        /** A layout for looks and feels to offer: the arrows are squares of the bar's height,
            inset by a sixth of it above and below; the name takes what is left. Without one from
            the look and feel, the bar lays itself out the same way but for the right arrow, which
            spans the whole height.
        */
        static void layOutArrowsAroundName (juce::Component& bar, juce::Component& centre, juce::Component& left, juce::Component& right);

        explicit PresetsBar (PresetsManager&);
        ~PresetsBar() override;

        /** Fills the menu from the preset folders as they are now. */
        void rebuildMenu();

        const juce::PopupMenu& getMenu() const noexcept { return menu; }
        /** The presets listed in the menu, in item order, from item ID getFirstPresetItemId() on. */
        const juce::StringArray& getPresetFiles() const noexcept { return presetFiles; }
        int getFirstPresetItemId() const noexcept { return firstPresetItemId; }

        /** What a menu choice does; results that no longer name a preset load nothing. */
        void handleMenuResult (int result);

        juce::TextButton& getPresetButton() noexcept { return presetButton; }
        juce::DrawableButton& getPreviousButton() noexcept { return previousButton; }
        juce::DrawableButton& getNextButton() noexcept { return nextButton; }

        /** Shows a folder in the system's file manager (tests replace it). */
        std::function<void (const juce::File&)> revealFile = [] (const juce::File& folder)
        { folder.revealToUser(); };

        enum MenuItemIds
        {
            saveItemId = 1,
            saveAsItemId,
            initItemId,
            showLocationItemId
        };

        void paint (juce::Graphics&) override;
        void resized() override;
        void colourChanged() override;
        void lookAndFeelChanged() override;
        void parentHierarchyChanged() override;

    private:
        void buttonClicked (juce::Button*) override;
        void presetChanged (PresetsManager&, const juce::File&) override;
        void presetDirtyStateChanged (PresetsManager&, bool) override;
        void handleAsyncUpdate() override;

        void updatePresetName();
        void updateArrowImages();
        void showMenu();
        void step (int delta);
        void addPresetsToMenu (juce::PopupMenu&, const juce::File& folder, juce::Array<juce::File>& openFolders);

        PresetsManager& presetsManager;
        juce::TextButton presetButton;
        juce::PopupMenu menu;
        juce::StringArray presetFiles;
        int firstPresetItemId = showLocationItemId + 1;
        juce::DrawableButton previousButton { "previous", juce::DrawableButton::ImageFitted };
        juce::DrawableButton nextButton { "next", juce::DrawableButton::ImageFitted };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBar)
    };
} // namespace cv::pluginCore
