/*
 * Builds the editor around the main component and keeps it in step with the processor through
 * three paths: parameter attachments for the colour map and hiDPI choice, a Value listener on the
 * view state's clean-view flag, and the move detector's display callback. Every resize stores the
 * size under the current view, and the clean size also goes to the global settings. When the clean
 * flag flips, valueChanged sets the resizer colour and aspect ratio and restores that view's size.
 * The destructor pauses analysis first, then lets go of the look and feel, attachments and
 * listener.
 */
#include "AudioPluginAudioProcessorEditor.h"

#include "engine/ParameterIDs.h"
#include "engine/ViewStateIDs.h"
#include "framework/settings/SettingsKeys.h"

namespace cv::ravo
{
    namespace
    {
        // The corner resizer stays usable in the clean view, but cannot be seen.
        constexpr juce::uint32 invisibleResizer = 0x00ffffff;
        constexpr juce::uint32 greyResizer = 0x80808080;
    } // namespace

    // pluginLookAndFeel is declared first, so the shared look and feel is in place before
    // mainComponent and its children are built.
    AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& p)
        : PluginEditor (p)
        , pluginLookAndFeel (DefaultPluginLookAndFeel::getSharedInstance())
        , audioProcessor (p)
        , mainComponent (*this, p)
        , cleanViewMode (p.getUIView().tree.getPropertyAsValue (data::ViewStateIDs::cleanViewMode, nullptr))
        , cleanBounds (p.getUIView().tree.getPropertyAsValue (data::ViewStateIDs::cleanBounds, nullptr))
        , normalBounds (p.getUIView().tree.getPropertyAsValue (data::ViewStateIDs::normalBounds, nullptr))
        , imageBuilder (p.getImageBuilder())
    {
        addAndMakeVisible (mainComponent);

        // The callback gets the parameter's raw choice value, which colourMapChanged rounds to an
        // index.
        colourMapAttachment = audioProcessor.makeParameterAttachment (ParameterIDs::colourMap.getParamID(), [this] (float value)
                                                                      { colourMapChanged (value); });

        // Null if the parameter is not a choice; refreshHiDPI then keeps 2x off.
        hiDPIParameter = dynamic_cast<juce::AudioParameterChoice*> (audioProcessor.getParameterTree().getParameter (ParameterIDs::hiDPI.getParamID()));
        hiDPIAttachment = audioProcessor.makeParameterAttachment (ParameterIDs::hiDPI.getParamID(), [this] (float)
                                                                  { refreshHiDPI(); });

        // A new instance takes the clean-view size the user chose last.
        if (cleanBounds.toString().isEmpty())
            cleanBounds = globalSettings.getProperty (cv::pluginCore::SettingsKeys::latestCleanViewBounds, juce::String());

        cleanViewMode.addListener (this);
        // Adding a listener reports nothing, so this call applies the stored flag's colour, ratio
        // and size at once.
        valueChanged (cleanViewMode);

        // The main component covers the whole editor and paint draws nothing, so nothing behind
        // needs painting.
        setOpaque (true);
    }

    AudioPluginAudioProcessorEditor::~AudioPluginAudioProcessorEditor()
    {
        // The audio thread stops feeding the analysis before anything of the editor goes.
        audioProcessor.setAnalysisPaused (true);

        setLookAndFeel (nullptr);

        // Done here, before any member goes, so no parameter callback reaches a half-destroyed
        // editor.
        hiDPIAttachment.reset();
        colourMapAttachment.reset();
        cleanViewMode.removeListener (this);
    }

    //==============================================================================
    bool AudioPluginAudioProcessorEditor::isCleanView() const
    {
        // An unset property reads as false, so the normal view is the default.
        return (bool) cleanViewMode.getValue();
    }

    double AudioPluginAudioProcessorEditor::getFixedAspectRatio() const
    {
        // 0 leaves the ratio free.
        return isCleanView() ? 0.0 : normalAspectRatio;
    }

    void AudioPluginAudioProcessorEditor::resized()
    {
        mainComponent.setBounds (getLocalBounds());
        // Storing on every resize lets each view's size survive a switch to the other.
        storeViewBounds();
    }

    void AudioPluginAudioProcessorEditor::storeViewBounds()
    {
        const auto text = getLocalBounds().toString();

        if (isCleanView())
            cleanBounds = text;
        else
            normalBounds = text;

        // The clean size is written in either view, so the setting always holds the latest one.
        globalSettings.setProperty (cv::pluginCore::SettingsKeys::latestCleanViewBounds, cleanBounds.toString());
    }

    void AudioPluginAudioProcessorEditor::valueChanged (juce::Value& value)
    {
        // Only the clean-view flag matters here; the bounds Values are not listened to.
        if (! value.refersToSameSourceAs (cleanViewMode))
            return;

        const auto clean = isCleanView();

        // In the shared look and feel: every open editor of the process follows.
        getLookAndFeel().setColour (PluginLookAndFeel::cornerResizerColourId, juce::Colour (clean ? invisibleResizer : greyResizer));

        if (resizer != nullptr)
            resizer->repaint();

        // 0 frees the ratio in the clean view.
        constrainer.setFixedAspectRatio (clean ? 0.0 : normalAspectRatio);

        // Each view has its own remembered size; only width and height are used.
        const auto text = (clean ? cleanBounds : normalBounds).toString();

        if (text.isNotEmpty())
        {
            const auto remembered = juce::Rectangle<int>::fromString (text);
            // Going through the constrainer keeps the limits and ratio: a stored "10 20 800 440"
            // asks for 800 × 440 at the origin, stretching from no edge.
            constrainer.setBoundsForComponent (this, { 0, 0, remembered.getWidth(), remembered.getHeight() }, false, false, false, false);
        }
    }

    void AudioPluginAudioProcessorEditor::versionCheckFinished (cv::pluginCore::UpdateChecker& checker, bool newVersionAvailable, juce::int64 releaseDateMs)
    {
        // The clean view shows nothing but the picture: the check is left to the next editor.
        if (isCleanView())
            return;

        PluginEditor::versionCheckFinished (checker, newVersionAvailable, releaseDateMs);
    }

    void AudioPluginAudioProcessorEditor::retinaDisplayChanged (cv::pluginCore::PluginMoveDetector&, bool retina)
    {
        // Repeated reports of the same display density change nothing.
        if (retina == isRetina)
            return;

        isRetina = retina;
        refreshHiDPI();
    }

    void AudioPluginAudioProcessorEditor::colourMapChanged (float choiceIndex)
    {
        // The padding choices after the last map stand for a real one, as everywhere else.
        colourMapIndex = audioProcessor.getColourMapParameter()->toRealChoice (juce::roundToInt (choiceIndex));
        refreshColourMap();
    }

    void AudioPluginAudioProcessorEditor::refreshColourMap()
    {
        const auto current = imageBuilder.getColourMap();

        // A new map is made only when the index changes, so repeated notifications don't replace
        // it.
        if (current == nullptr || current->index != colourMapIndex)
            imageBuilder.setColourMap (std::make_unique<ColourMap> (colourMapIndex));
    }

    void AudioPluginAudioProcessorEditor::refreshHiDPI()
    {
        // 2x needs both a high-density display and a parameter choice above the first.
        const auto doubleResolution = isRetina && hiDPIParameter != nullptr && hiDPIParameter->getIndex() > 0;
        mainComponent.getSpectrogram().setHiDPI (doubleResolution);
    }
} // namespace cv::ravo
