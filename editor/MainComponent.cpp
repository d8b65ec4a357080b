/*
 * Lays out the editor's main view: spectrogram, side bar, settings panel, about panel, a readout
 * bubble, and floating Pause/Resume, export and clean-view buttons. The clean-view flag lives in a
 * juce::Value tied to the UI view tree. valueChanged is where that flag shows, hides and restacks
 * children before resized places them with computeLayout, which depends only on its arguments. The
 * freeze parameter decides whether Pause/Resume and export appear, and they only appear in the
 * clean view. Export runs an async save dialog, then writes the builder's latest picture as a PNG
 * and reports failures in a modal alert held by this component.
 */
#include "MainComponent.h"

#include "editor/Icons.h"
#include "editor/PngExport.h"
#include "engine/ParameterIDs.h"
#include "engine/ViewStateIDs.h"
#include "framework/gui/ComponentIgnoringRightButton.h"
#include "framework/gui/DrawableButtonImages.h"
#include "framework/settings/SettingsKeys.h"

namespace cv::ravo
{
    namespace
    {
        // Mid grey and near white at 30 % and 60 % opacity, and brightened.
        constexpr juce::uint32 dimGrey = 0x4c808080;
        constexpr juce::uint32 hoverGrey = 0x99bfbfbf;
        constexpr juce::uint32 nearWhite = 0xffeeeeee;
        constexpr juce::uint32 dimWhite = 0x4ceeeeee;
        constexpr juce::uint32 hoverWhite = 0x99dfdfdf;
        constexpr juce::uint32 dimLightGrey = 0x4cbfbfbf;
        constexpr juce::uint32 dimBrightWhite = 0x4cf6f6f6;

        constexpr juce::uint32 backgroundColour = 0xff151515;
    } // namespace

    // Bound to the view tree's property, so a change made through the tree reaches valueChanged
    // here as well.
    MainComponent::MainComponent (AudioPluginAudioProcessorEditor& editor, AudioPluginAudioProcessor& p)
        : processor (p)
        , cleanViewValue (p.getUIView().tree.getPropertyAsValue (data::ViewStateIDs::cleanViewMode, nullptr))
        , sideBar (p)
        , settingsPanel (editor, p)
        , spectrogram (p, p.getFFTProcessor(), p.getImageBuilder())
        , aboutPanel (p)
    {
        addAndMakeVisible (spectrogram);

        // Passes clicks through to the spectrogram underneath; "cat" 3 is the category
        // getCategoryFontHeight maps to 25 design pixels.
        readoutBubble.setInterceptsMouseClicks (false, false);
        readoutBubble.getProperties().set ("cat", 3);
        // Hidden until the first readout.
        addChildComponent (readoutBubble);

        spectrogram.onReadout = [this] (const juce::MouseEvent& e, const juce::String& text)
        { showReadout (e, text); };
        spectrogram.onReadoutEnd = [this] (const juce::MouseEvent&)
        { readoutBubble.setVisible (false); };

        sideBar.onShowAbout = [this]
        { showAboutPanel(); };
        sideBar.onSettingsToggled = [this] (bool shown)
        { settingsPanelToggled (shown); };
        sideBar.onExport = [this]
        { exportImage(); };

        addAndMakeVisible (sideBar);
        // The settings and about panels start hidden and appear only on request.
        addChildComponent (settingsPanel);
        addChildComponent (aboutPanel);

        // Pause/Resume. Its images are set before the control makes it toggle on mouse-down, so
        // that while pressed it shows the "on" snowflake.
        const auto snowflake = Icons::snowflake();
        auto* freezeButton = new cv::pluginCore::ComponentIgnoringRightButton<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);
        freezeButton->setClickingTogglesState (true);
        cv::pluginCore::setDrawableButtonImages (*freezeButton, snowflake, juce::Colour (dimGrey), snowflake, juce::Colour (nearWhite), juce::Colour (hoverGrey), juce::Colour (nearWhite));
        freezeControl = std::make_unique<cv::pluginCore::PluginToggleControl> (processor, ParameterIDs::freeze.getParamID(), freezeButton, TRANS ("Pause"), TRANS ("Resume"));
        addAndMakeVisible (*freezeControl);

        exportButton.onClick = [this]
        { exportImage(); };
        const auto picture = Icons::picture();
        cv::pluginCore::setDrawableButtonImages (exportButton, picture, juce::Colour (dimGrey), picture, juce::Colour (dimWhite), juce::Colour (hoverGrey), juce::Colour (hoverWhite));
        addChildComponent (exportButton);

        // May be null; valueChanged checks it before reading.
        freezeParameter = processor.getBoolParameter (ParameterIDs::freeze.getParamID());
        freezeAttachment = processor.makeParameterAttachment (ParameterIDs::freeze.getParamID(), [this] (float value)
                                                              { freezeChanged (value); });

        cleanViewButton.getProperties().set ("noShadows", true);
        cleanViewButton.setTriggeredOnMouseDown (true);
        cleanViewButton.setClickingTogglesState (true);
        cv::pluginCore::setDrawableButtonImages (cleanViewButton, Icons::outwardCorners(), juce::Colour (dimLightGrey), Icons::inwardCorners(), juce::Colour (dimBrightWhite), juce::Colour (hoverGrey), juce::Colour (hoverWhite));
        // Writing the Value notifies its listeners, this one included, so the layout change runs
        // through valueChanged.
        cleanViewButton.onClick = [this]
        { cleanViewValue = cleanViewButton.getToggleState(); };
        addAndMakeVisible (cleanViewButton);

        // It lies over the picture, which may change on every display refresh: kept as an image,
        // it is then blended in rather than drawn anew.
        cleanViewButton.setBufferedToImage (true);

        // Adding a listener reports nothing, so valueChanged is called once by hand to apply the
        // starting state.
        cleanViewValue.addListener (this);
        valueChanged (cleanViewValue);

        // Also receives the mouse events of every child, so entering or leaving over a child still
        // updates the clean-view button.
        addMouseListener (this, true);
        setOpaque (true);
    }

    MainComponent::~MainComponent()
    {
        setLookAndFeel (nullptr);
        cleanViewValue.removeListener (this);
    }

    void MainComponent::showAboutPanel()
    {
        aboutPanel.setVisible (true);
    }

    void MainComponent::settingsPanelToggled (bool shown)
    {
        // Remembered, so that leaving the clean view brings back a panel the user had opened.
        settingsRequested = shown;
        settingsPanel.setVisible (shown && ! isCleanView());
        // Laid out again, since the panel's width is taken from the spectrogram.
        resized();
    }

    void MainComponent::freezeChanged (float value)
    {
        // A value of 0.5 or more counts as frozen.
        const auto show = isCleanView() && value >= 0.5f;
        freezeControl->setVisible (show);
        exportButton.setVisible (show);
    }

    bool MainComponent::isCleanView() const
    {
        return (bool) cleanViewValue.getValue();
    }

    //==============================================================================
    MainComponent::Layout MainComponent::computeLayout (int width, int height, bool cleanView, bool settingsPanelShown)
    {
        Layout layout;

        // Example at 1000 wide: unit 50, button 33 (200 / 6), margin 4. The clean-view button is
        // then (963, 4, 33, 33), Pause/Resume sits at x 8, and export at y 45.
        const auto unit = juce::jmax (15, (int) ((float) width * 0.05f));
        const auto buttonSize = juce::jmax (30, (4 * unit) / 6);
        const auto margin = buttonSize / 7;

        // Top right in both views, shrinking only when the component is smaller than a button.
        layout.cleanViewButton = juce::Rectangle<int> (width, height).reduced (margin).removeFromTop (buttonSize).removeFromRight (buttonSize);

        // Pause/Resume at the same height on the left, the export button right below it.
        layout.freezeControl = layout.cleanViewButton.withX (unit / 6);
        layout.exportButton = layout.freezeControl.withY (layout.freezeControl.getY() + unit / 6 + buttonSize);

        juce::Rectangle<int> remaining (width, height);

        // The side bar takes one unit of width and the settings panel 23 % of the width, both from
        // the left. The spectrogram gets what is left.
        if (! cleanView)
            layout.sideBar = remaining.removeFromLeft (unit);

        if (settingsPanelShown)
            layout.settingsPanel = remaining.removeFromLeft ((int) ((float) width * 0.23f));

        layout.spectrogram = remaining;
        return layout;
    }

    void MainComponent::resized()
    {
        // When shown, the about panel covers everything.
        aboutPanel.setBounds (getLocalBounds());

        // Uses the panel's visibility, not the request, so a panel hidden by the clean view takes
        // no room.
        const auto layout = computeLayout (getWidth(), getHeight(), isCleanView(), settingsPanel.isVisible());

        cleanViewButton.setBounds (layout.cleanViewButton);
        freezeControl->setBounds (layout.freezeControl);
        exportButton.setBounds (layout.exportButton);
        // In the clean view the side bar is hidden and keeps its old bounds.
        if (! isCleanView())
            sideBar.setBounds (layout.sideBar);

        // A hidden panel keeps its old bounds.
        if (settingsPanel.isVisible())
            settingsPanel.setBounds (layout.settingsPanel);

        spectrogram.setBounds (layout.spectrogram);
    }

    void MainComponent::paint (juce::Graphics& g)
    {
        g.fillAll (juce::Colour (backgroundColour));
    }

    //==============================================================================
    void MainComponent::valueChanged (juce::Value& value)
    {
        // Reacts to the clean-view flag only.
        if (! value.refersToSameSourceAs (cleanViewValue))
            return;

        const auto clean = isCleanView();

        // Without notification, so onClick does not run and write the Value back.
        cleanViewButton.setToggleState (clean, juce::dontSendNotification);

        sideBar.setVisible (! clean);
        settingsPanel.setVisible (! clean && settingsRequested);

        // Pause/Resume and export appear only in the clean view while frozen.
        const auto show = clean && freezeParameter != nullptr && freezeParameter->get();
        exportButton.setVisible (show);
        freezeControl->setVisible (show);

        // In the clean view the spectrogram goes in front of the other children; otherwise it goes
        // behind them.
        if (clean)
            spectrogram.toFront (false);
        else
            spectrogram.toBack();

        // The three buttons stay above the display, Pause/Resume topmost.
        cleanViewButton.toFront (false);
        exportButton.toFront (false);
        freezeControl->toFront (false);

        // Applies the layout of the new mode.
        resized();
    }

    //==============================================================================
    void MainComponent::updateCleanViewButton()
    {
        // Visible only while the pointer is over this component or any child.
        cleanViewButton.setVisible (isMouseOverOrDragging (true));
    }

    void MainComponent::mouseEnter (const juce::MouseEvent&)
    {
        updateCleanViewButton();
    }

    void MainComponent::mouseExit (const juce::MouseEvent&)
    {
        updateCleanViewButton();
    }

    void MainComponent::showReadout (const juce::MouseEvent& event, const juce::String& text)
    {
        // Converted to this component's space, since readout events come from the spectrogram.
        const auto position = event.getEventRelativeTo (this).getPosition();
        const auto px = position.x;
        const auto py = position.y;

        const auto* editor = readoutBubble.findParentComponentOfClass<juce::AudioProcessorEditor>();
        // 4 % of the editor's height, at least 15; 40 outside an editor. An editor 1000 high gives
        // h 40 and half 20.
        const auto h = editor != nullptr ? juce::jmax (15, (int) (0.04f * (float) editor->getHeight())) : 40;
        const auto half = h / 2;

        // Square first, which sizes the font; the text then sets the width.
        readoutBubble.setBounds (readoutBubble.getX(), readoutBubble.getY(), h, h);
        // With the square bounds set just above, this call fixes the bubble's width, which is read
        // back on the next line.
        readoutBubble.setText (text, juce::Justification::centredLeft);
        const auto bubbleWidth = readoutBubble.getWidth();

        const auto width = getWidth();
        const auto height = getHeight();

        auto x = 0;
        auto justification = juce::Justification (juce::Justification::centred);

        // Prefers the right of the pointer, then its left, and otherwise x 0, centred. Example:
        // width 800, px 700, half 20, bubble 120. The right side fails (840 is not below 780), so
        // x = 560 with the text right-justified.
        if (px + half + bubbleWidth < width - half)
        {
            x = px + half;
            justification = juce::Justification::centredLeft;
        }
        else if (px + half - bubbleWidth > half)
        {
            x = px - half - bubbleWidth;
            justification = juce::Justification::centredRight;
        }

        // Set again so the text takes the justification chosen above.
        readoutBubble.setText (text, justification);

        // Below the pointer unless that is within 2h of the bottom, then above it, then kept
        // inside the component. Example: height 600, h 40, py 550 gives 490.
        auto y = py + half < height - 2 * h ? py + half : py + half - 2 * h;
        y = juce::jmax (0, y);

        if (y + h > height)
            y = height - h;

        readoutBubble.setBounds (x, y, bubbleWidth, h);
        readoutBubble.setVisible (true);
        readoutBubble.toFront (false);
    }

    //==============================================================================
    void MainComponent::exportImage()
    {
        constexpr auto browserFlags = juce::FileBrowserComponent::saveMode
                                      | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting;

        // A new export replaces the dialog of the previous one.
        fileChooser = std::make_unique<juce::FileChooser> (TRANS ("Save as png"), getExportStartLocation(), "*.png", true);
        // The member keeps the chooser alive while the async dialog is open.
        launchSaveDialog (*fileChooser, browserFlags, [this] (const juce::FileChooser& chooser)
                          { exportToChosenFile (chooser); });
    }

    void MainComponent::exportToChosenFile (const juce::FileChooser& chooser)
    {
        const auto results = chooser.getResults();

        // Empty when the dialog was cancelled.
        if (! results.isEmpty())
            exportTo (results.getFirst());
    }

    void MainComponent::exportTo (const juce::File& chosenFile)
    {
        // Any other extension is replaced: "shot.jpg" becomes "shot.png".
        const auto file = chosenFile.hasFileExtension ("png") ? chosenFile : chosenFile.withFileExtension (".png");

        // Remembered before anything is written, so the next dialog opens here even if writing fails.
        globalSettings.setProperty (cv::pluginCore::SettingsKeys::lastExportFile, file.getFullPathName());

        // Succeeds when the folder already exists.
        if (const auto folder = file.getParentDirectory().createDirectory(); folder.failed())
        {
            showExportFailure (file, TRANS (folder.getErrorMessage()));
            return;
        }

        // The picture at the builder's own size, unrolled when it scrolls; null before the first one.
        const auto& picture = processor.getImageBuilder().getLatestImage();

        // Nothing is written before the first picture, and no message is shown; the location is
        // already remembered.
        if (picture.isNull())
            return;

        if (const auto written = writeImageToPngFile (picture, file); written.failed())
            showExportFailure (file, written.getErrorMessage());
    }

    void MainComponent::showExportFailure (const juce::File& file, const juce::String& reason)
    {
        // Held here rather than left to itself, so that it goes with the editor: the plug-in's
        // code may be unloaded right after.
        exportFailureBox.reset (getLookAndFeel().createAlertWindow (TRANS ("The picture could not be saved"),
                                                                    file.getFullPathName() + "\n\n" + reason,
                                                                    TRANS ("OK"),
                                                                    {},
                                                                    {},
                                                                    juce::MessageBoxIconType::WarningIcon,
                                                                    1,
                                                                    this));

        // Closing it deletes it, unless the editor went first.
        auto closed = [safeThis = juce::Component::SafePointer<MainComponent> (this)] (int)
        {
            // The SafePointer is null once this component has been deleted.
            if (safeThis != nullptr)
                safeThis->exportFailureBox.reset();
        };

        // The false at the end stops the window deleting itself, since exportFailureBox owns it.
        exportFailureBox->enterModalState (true, juce::ModalCallbackFunction::create (std::move (closed)), false);
    }

    juce::File MainComponent::getExportStartLocation() const
    {
        const auto last = globalSettings.getProperty (cv::pluginCore::SettingsKeys::lastExportFile).toString();

        // A missing, empty or relative value falls back to the default folder.
        if (juce::File::isAbsolutePath (last))
            return juce::File (last);

        return getDefaultExportFolder();
    }
} // namespace cv::ravo
