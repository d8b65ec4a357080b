/*
 * Builds the settings panel. The constructor tags children with a "cat" rank, wires the colour
 * map's combo box, arrows and preview, and subscribes to the move detector, whose reports show or
 * hide the "2x" switch. Colour map changes flow two ways: a parameter change updates the preview
 * through colourMapAttachment, while a selection in the combo box, by its list or by the arrows,
 * is stored as the preferred map. resized() places every child from one fixed table of design
 * rectangles.
 */
#include "SettingsComponent.h"

#include "editor/AudioPluginAudioProcessorEditor.h"
#include "editor/EditorLayout.h"
#include "editor/Icons.h"
#include "engine/ColourMap.h"
#include "engine/ParameterIDs.h"
#include "framework/settings/SettingsKeys.h"

namespace cv::ravo
{
    namespace
    {
        // The caller keeps the drawable; DrawableButton::setImages copies the images it is given,
        // so the temporaries can go when the constructor ends.
        std::unique_ptr<juce::Drawable> filledIcon (const juce::Path& icon, juce::Colour colour)
        {
            auto drawable = std::make_unique<juce::DrawablePath>();
            drawable->setPath (icon);
            drawable->setFill (colour);
            return drawable;
        }

        // The "cat" property ranks a child's text: 0 for the panel title, 1 for section titles, 2
        // for row labels and their combo box.
        void setCategory (juce::Component& component, int category)
        {
            component.getProperties().set ("cat", category);
        }
    } // namespace

    // The editor's move detector is held by pointer and must outlive this panel, which unregisters
    // from it in the destructor.
    SettingsComponent::SettingsComponent (AudioPluginAudioProcessorEditor& editor, AudioPluginAudioProcessor& processorToUse)
        : processor (processorToUse)
        , moveDetector (&editor.getMoveDetector())
        , titleLabel ({}, "Settings")
        , analysisLabel ({}, "Analysis")
        , displayLabel ({}, "Display")
        , colourLabel ({}, "Colour")
        , retinaLabel (processorToUse)
        , modeBar (processorToUse.getParameterTree(), ParameterIDs::mode.getParamID())
        , freqScaleBar (processorToUse.getParameterTree(), ParameterIDs::freqScale.getParamID())
        , fftSizeLabel ({}, "FFT Size")
        , fftSizeControl (processorToUse, ParameterIDs::fftSize.getParamID())
        , drawModeBar (processorToUse.getParameterTree(), ParameterIDs::drawMode.getParamID())
        , floorLabel ({}, "Floor")
        , floorControl (processorToUse, ParameterIDs::floor.getParamID(), {})
        , colourControl (processorToUse, ParameterIDs::colourMap.getParamID())
    {
        // paint() fills the whole bounds, so nothing behind the panel needs drawing.
        setOpaque (true);

        setCategory (titleLabel, 0);
        for (auto* label : { &analysisLabel, &displayLabel, &colourLabel })
            setCategory (*label, 1);

        for (auto* child : std::initializer_list<juce::Component*> { &titleLabel, &analysisLabel, &displayLabel, &colourLabel })
            addAndMakeVisible (child);

        // Hidden until retinaDisplayChanged() reports a high-density display; while hidden it
        // takes no clicks, so "2x" cannot be toggled from here.
        addChildComponent (retinaLabel);

        for (auto* bar : { &modeBar, &drawModeBar, &freqScaleBar })
            addAndMakeVisible (bar);

        // The floor is dragged like a value box: twice JUCE's default speed over the full range,
        // with its text box taking the clicks.
        auto& floorSlider = floorControl.getSlider();
        floorSlider.setMouseDragSensitivity (125);
        floorSlider.setRepaintsOnMouseActivity (true);
        floorSlider.setInterceptsMouseClicks (false, true);
        floorSlider.getProperties().set ("buttonSlider", true);
        addAndMakeVisible (floorControl);

        for (auto* label : { &floorLabel, &fftSizeLabel })
        {
            label->setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
            label->setJustificationType (juce::Justification::centredRight);
            setCategory (*label, 2);
            addAndMakeVisible (label);
        }

        auto& fftSizeBox = fftSizeControl.getComboBox();
        setCategory (fftSizeBox, 2);
        fftSizeBox.getProperties().set ("numCol", 2);
        fftSizeBox.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (fftSizeControl);

        auto& colourBox = colourControl.getComboBox();
        // Fires for choices made in the list and for the arrows' asynchronous selections alike, so
        // both are remembered.
        colourBox.onChange = [this]
        { storePreferredColourMap(); };
        colourBox.getProperties().set ("numCol", 3);
        colourBox.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (colourControl);

        colourArrows.onPrevious = [this]
        { selectPreviousColourMap(); };
        colourArrows.onNext = [this]
        { selectNextColourMap(); };
        addAndMakeVisible (colourArrows);

        // Deep listening also brings presses on the preview's children here; mouseDown() opens the
        // list only when the preview itself is the event's component.
        colourPreview.addMouseListener (this, true);
        addAndMakeVisible (colourPreview);

        const auto book = Icons::book();
        const auto normal = filledIcon (book, juce::Colour (0xff808080));
        const auto lit = filledIcon (book, juce::Colour (0xffeeeeee));
        manualButton.setImages (normal.get(), lit.get(), lit.get(), nullptr, lit.get(), lit.get(), lit.get(), nullptr);
        manualButton.setEdgeIndent (3);
        // Opens the manual on the press rather than the release.
        manualButton.setTriggeredOnMouseDown (true);
        manualButton.setTooltip (TRANS ("Open online manual"));
        manualButton.onClick = [this]
        { openOnlineManual(); };
        addAndMakeVisible (manualButton);

        colourMapAttachment = processor.makeParameterAttachment (ParameterIDs::colourMap.getParamID(),
                                                                 [this] (float index)
                                                                 { colourMapChanged (index); });

        // Registered last, so a report can only reach a panel whose children all exist.
        moveDetector->addListener (this);
    }

    SettingsComponent::~SettingsComponent()
    {
        moveDetector->removeListener (this);
    }

    //==============================================================================
    juce::URL SettingsComponent::getOnlineManualURL() const
    {
        // getChildURL adds a slash and the given path, so the version string ends up as the value
        // of "v".
        return juce::URL (processor.getReleaseNotesURL()).getChildURL ("manual.html?s=ravo&v=" + processor.getVersionString());
    }

    void SettingsComponent::openOnlineManual()
    {
        // With openLink cleared, the button does nothing.
        if (openLink != nullptr)
            openLink (getOnlineManualURL());
    }

    //==============================================================================
    void SettingsComponent::colourMapChanged (float choiceIndex)
    {
        // The padding choices after the real maps stand for a real one, as everywhere else.
        const auto index = processor.getColourMapParameter()->toRealChoice (juce::roundToInt (choiceIndex));
        selectedColourMap = index;

        colourPreview.mapIndex = index;
        colourPreview.nameLabel.setText (ColourMap::getColourMapNames()[index], juce::dontSendNotification);
        colourPreview.updateGradient();
    }

    void SettingsComponent::storePreferredColourMap()
    {
        // Stores the combo box's item ID, not its list position.
        globalSettings.setProperty (cv::pluginCore::SettingsKeys::preferedMap, colourControl.getComboBox().getSelectedId());
    }

    void SettingsComponent::selectPreviousColourMap()
    {
        // With nothing selected the index is -1, so this asks for -2, which wraps like any other
        // position.
        selectColourMapAt (colourControl.getComboBox().getSelectedItemIndex() - 1);
    }

    void SettingsComponent::selectNextColourMap()
    {
        selectColourMapAt (colourControl.getComboBox().getSelectedItemIndex() + 1);
    }

    void SettingsComponent::selectColourMapAt (int listPosition)
    {
        auto& box = colourControl.getComboBox();
        const auto numItems = box.getNumItems();

        // Guards the modulo below against a division by zero.
        if (numItems == 0)
            return;

        // Wraps both ways: with 5 items, -1 gives 4, -2 gives 3, and 5 gives 0.
        const auto position = ((listPosition % numItems) + numItems) % numItems;
        // Asynchronously, so the arrow's press has finished before the parameter and the
        // preferred map follow.
        box.setSelectedId (box.getItemId (position), juce::sendNotificationAsync);
    }

    //==============================================================================
    void SettingsComponent::mouseDown (const juce::MouseEvent& event)
    {
        if (event.eventComponent == &colourPreview)
            colourControl.getComboBox().showPopup();
    }

    void SettingsComponent::paint (juce::Graphics& g)
    {
        g.setColour (findColour (backgroundColourId));
        g.fillRect (getLocalBounds().toFloat());

        // The separator towards the spectrogram.
        g.setColour (juce::Colour (0xff1a1a1a));
        // 0 on a panel of zero width, so the line never draws outside it.
        const auto lineWidth = juce::jmin (getWidth(), 1);
        g.fillRect (getWidth() - lineWidth, 0, lineWidth, getHeight());
    }

    void SettingsComponent::resized()
    {
        using R = juce::Rectangle<int>;

        // Design units on a canvas 434 wide; the "2x" switch shares the row of the "Display"
        // title, and the manual button sits above the title at the top right.
        const std::pair<juce::Component*, R> layout[] = {
            { &manualButton, { 365, 10, 50, 50 } },
            { &titleLabel, { 21, 27, 307, 60 } },
            { &analysisLabel, { 31, 111, 403, 40 } },
            { &modeBar, { 38, 167, 358, 64 } },
            { &fftSizeLabel, { 2, 247, 195, 60 } },
            { &fftSizeControl, { 215, 247, 181, 60 } },
            { &displayLabel, { 31, 339, 403, 40 } },
            { &retinaLabel, { 150, 339, 40, 40 } },
            { &drawModeBar, { 38, 395, 358, 64 } },
            { &freqScaleBar, { 38, 475, 358, 64 } },
            { &floorLabel, { 2, 555, 195, 60 } },
            { &floorControl, { 215, 555, 181, 60 } },
            { &colourLabel, { 31, 647, 403, 40 } },
            { &colourControl, { 38, 703, 270, 60 } },
            { &colourArrows, { 325, 711, 73, 44 } },
            { &colourPreview, { 38, 779, 358, 44 } },
        };

        for (const auto& [child, design] : layout)
            child->setBounds (getRelativeBounds (*child, *this, design, designWidth));
    }

    void SettingsComponent::retinaDisplayChanged (cv::pluginCore::PluginMoveDetector&, bool isRetina)
    {
        // Only this report changes the switch's visibility; it starts hidden.
        retinaLabel.setVisible (isRetina);
    }
} // namespace cv::ravo
