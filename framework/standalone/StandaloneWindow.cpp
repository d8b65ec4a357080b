/*
 * Builds the Standalone's main window around a StandaloneContent that holds the editor, with an
 * Options button placed over the title bar. The button's menu runs asynchronously and routes the
 * chosen id through menuItemChosen. When there are settings, the window restores and stores its
 * position there, along with the path of the last state file. Saving and loading a state share one
 * file chooser, which remembers the chosen path before handing the file on. A reset removes the
 * content before the host replaces the processor, then builds new content for the new processor.
 */
#include "StandaloneWindow.h"

#include "StandaloneSettingsComponent.h"

namespace cv::pluginCore
{
    namespace
    {
        // The keys of JUCE's own Standalone, so that what a user had carries over.
        constexpr const char* windowXKey = "windowX";
        constexpr const char* windowYKey = "windowY";
        constexpr const char* lastStateFileKey = "lastStateFile";
    } // namespace

    StandaloneWindow::StandaloneWindow (const juce::String& title, StandaloneHost& hostToUse, juce::PropertySet* settingsToUse)
        : DocumentWindow (title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId), minimiseButton | closeButton)
        , host (hostToUse)
        , settings (settingsToUse)
        , optionsButton (TRANS ("Options"))
    {
        // The buttons go on the right (false), leaving the left end of the title bar to the
        // Options button that resized() places there.
        setTitleBarButtonsRequired (minimiseButton | closeButton, false);

        // In the title bar, not in the content.
        Component::addAndMakeVisible (optionsButton);
        // Opens the menu on press, as a menu bar does, rather than on release.
        optionsButton.setTriggeredOnMouseDown (true);
        optionsButton.onClick = [this]
        { showOptionsMenu(); };

        // Content goes in before the bounds are worked out, because resizing to fit the content
        // sets the window's size, which getBounds() below reads.
        showContent();

        // Where the user left it, as long as that is on a screen; else in the middle of the main one.
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        auto bounds = getBounds();

        // Centred first as the fallback; a remembered position replaces it only when some display
        // contains that point.
        if (const auto* primary = displays.getPrimaryDisplay())
            bounds.setCentre (primary->userArea.getCentre());

        if (settings != nullptr && settings->containsKey (windowXKey) && settings->containsKey (windowYKey))
        {
            const juce::Point<int> remembered (settings->getIntValue (windowXKey), settings->getIntValue (windowYKey));

            // The window is shifted so it fits wholly inside that display's user area: a 400-wide
            // window remembered at x 1800, on a display whose user area spans x 0 to 1920, ends up
            // at x 1520.
            if (const auto* display = displays.getDisplayForPoint (remembered))
                bounds = bounds.withPosition (remembered).constrainedWithin (display->userArea);
        }

        setBounds (bounds);
    }

    StandaloneWindow::~StandaloneWindow()
    {
        if (settings != nullptr)
        {
            // Only the top-left corner is kept; the size always comes from the content.
            settings->setValue (windowXKey, getX());
            settings->setValue (windowYKey, getY());
        }

        // Removes and deletes the owned content before the window's own members go.
        clearContentComponent();
    }

    void StandaloneWindow::closeButtonPressed()
    {
        // Closing the window ends the application instead of only hiding it.
        juce::JUCEApplicationBase::quit();
    }

    void StandaloneWindow::resized()
    {
        DocumentWindow::resized();

        const auto titleBar = getTitleBarArea();
        // A 72-pixel-wide button inset 6 pixels from the left and 3 from the top and bottom: a
        // 26-pixel title bar gives a 20-pixel-high button, and jmax keeps the height at 0 when the
        // bar is under 6.
        optionsButton.setBounds (titleBar.getX() + 6, titleBar.getY() + 3, 72, juce::jmax (0, titleBar.getHeight() - 6));
    }

    StandaloneContent& StandaloneWindow::getContent() const
    {
        // Between clearContentComponent() and showContent() during a reset there is no content, so
        // this must not be called then.
        auto* content = dynamic_cast<StandaloneContent*> (getContentComponent());
        jassert (content != nullptr);
        return *content;
    }

    void StandaloneWindow::showContent()
    {
        // The content gets a callback that opens the audio settings; it captures this window,
        // which owns the content and so outlives it.
        setContentOwned (new StandaloneContent (host, [this]
                                                { showAudioSettings(); }),
                         true);
    }

    //==============================================================================
    juce::PopupMenu StandaloneWindow::createOptionsMenu() const
    {
        juce::PopupMenu menu;
        menu.addItem (audioSettingsItem, TRANS ("Audio Settings..."));
        // The tick is read as the menu is built, so a menu built before a monitoring change shows
        // the old state.
        menu.addItem (monitoringItem, TRANS ("Play the input through the output"), true, host.isMonitoring());
        menu.addSeparator();
        menu.addItem (saveStateItem, TRANS ("Save current state..."));
        menu.addItem (loadStateItem, TRANS ("Load a saved state..."));
        menu.addSeparator();
        menu.addItem (resetItem, TRANS ("Reset to default state"));
        return menu;
    }

    void StandaloneWindow::showOptionsMenu()
    {
        // Returns at once and the choice arrives later; the SafePointer drops it if the window was
        // deleted meanwhile. A dismissed menu gives id 0, which falls to the default case.
        createOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton),
                                           [safeThis = juce::Component::SafePointer<StandaloneWindow> (this)] (int itemId)
                                           {
            if (safeThis != nullptr)
                safeThis->menuItemChosen (itemId);
        });
    }

    void StandaloneWindow::menuItemChosen (int itemId)
    {
        switch (itemId)
        {
            case audioSettingsItem:
                showAudioSettings();
                break;
            case monitoringItem:
                host.setMonitoring (! host.isMonitoring());
                break;
            case saveStateItem:
                saveStateToFile();
                break;
            case loadStateItem:
                loadStateFromFile();
                break;
            case resetItem:
                resetToDefaultState();
                break;
            default:
                break;
        }
    }

    juce::DialogWindow* StandaloneWindow::showAudioSettings()
    {
        juce::DialogWindow::LaunchOptions options;
        // Each call makes a new selector over the host's device manager and launches a new dialog.
        options.content.setOwned (new StandaloneSettingsComponent (host));
        options.dialogTitle = TRANS ("Audio Settings");
        options.dialogBackgroundColour = options.content->findColour (juce::ResizableWindow::backgroundColourId);
        options.componentToCentreAround = this;
        options.escapeKeyTriggersCloseButton = true;
        options.useNativeTitleBar = true;
        options.resizable = false;
        // The dialog owns the content and deletes itself when closed, after which the returned
        // pointer must not be used.
        return options.launchAsync();
    }

    //==============================================================================
    juce::File StandaloneWindow::getLastStateFile() const
    {
        const auto last = settings != nullptr ? settings->getValue (lastStateFileKey) : juce::String();
        // A remembered path counts only when it is absolute; anything else, including having no
        // settings, starts the chooser in the user's documents folder.
        return juce::File::isAbsolutePath (last) ? juce::File (last) : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    }

    void StandaloneWindow::chooseStateFile (const juce::String& title, int browserFlags, std::function<void (const juce::File&)> useFile)
    {
        // Kept in a member because the chooser must stay alive until its callback runs; a new call
        // replaces the previous chooser.
        stateFileChooser = std::make_unique<juce::FileChooser> (title, getLastStateFile());
        stateFileChooser->launchAsync (browserFlags, [this, useFile = std::move (useFile)] (const juce::FileChooser& chooser)
                                       {
            const auto file = chooser.getResult();

            // An empty result means the user cancelled: nothing is remembered or done.
            if (file == juce::File())
                return;

            // Remembered before the file is used, so a failed save or load still starts the next
            // chooser at this path.
            if (settings != nullptr)
                settings->setValue (lastStateFileKey, file.getFullPathName());

            useFile (file); });
    }

    void StandaloneWindow::saveStateToFile()
    {
        using Browser = juce::FileBrowserComponent;

        chooseStateFile (TRANS ("Save current state"), Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting, [this] (const juce::File& file)
                         {
            juce::MemoryBlock state;
            // The file holds the processor's raw state bytes, the same bytes that
            // loadStateFromFile hands back to setStateInformation.
            host.getProcessor().getStateInformation (state);

            // On failure the user gets a warning, and the remembered path stays as chosen.
            if (! file.replaceWithData (state.getData(), state.getSize()))
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Error whilst saving"), TRANS ("Couldn't write to the specified file!")); });
    }

    void StandaloneWindow::loadStateFromFile()
    {
        using Browser = juce::FileBrowserComponent;

        chooseStateFile (TRANS ("Load a saved state"), Browser::openMode | Browser::canSelectFiles, [this] (const juce::File& file)
                         {
            juce::MemoryBlock state;

            // A file that cannot be read changes nothing; what happens with bytes that are not a
            // state is left to the processor's setStateInformation.
            if (file.loadFileAsData (state))
                host.getProcessor().setStateInformation (state.getData(), (int) state.getSize());
            else
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Error whilst loading"), TRANS ("Couldn't read from the specified file!")); });
    }

    void StandaloneWindow::resetToDefaultState()
    {
        // The editor goes before the processor it belongs to.
        clearContentComponent();
        // The host requires the editor to be gone first; after the swap, showContent builds an
        // editor for the new processor.
        host.resetProcessor();
        showContent();
    }
} // namespace cv::pluginCore
