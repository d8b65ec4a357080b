/*
 * Passes the audio through and feeds a mono mix of each block to the FFT processor behind the
 * spectrogram. The constructor caches typed pointers to the parameters read on the audio thread.
 * It also attaches draw mode, frequency scale and floor, so those settings reach the image builder
 * and analyser through parameter callbacks rather than being read at every block. preparePlugin
 * sets the sample rate and sizes the mix buffer before processPlugin runs. While analysis is
 * paused, a block only takes the base's bypass path and the analyser skips its input.
 */
#include "AudioPluginAudioProcessor.h"

#include "ParameterIDs.h"
#include "ParameterLayout.h"
#include "ViewStateIDs.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "framework/settings/SettingsKeys.h"

namespace cv::ravo
{
    namespace
    {
        // Mix storage made before the host says how large its blocks are; prepareToPlay grows it.
        constexpr int initialMixSize = 1024;

        // The cast gives null when no parameter has this ID or the parameter is of another class;
        // the code below uses the results without a check, so each ID must name a parameter of the
        // requested class.
        template <typename ParameterType>
        ParameterType* findParameter (juce::AudioProcessorValueTreeState& tree, const juce::ParameterID& id)
        {
            return dynamic_cast<ParameterType*> (tree.getParameter (id.getParamID()));
        }
    } // namespace

    // uiView wraps the settings tree's UIVIEW child; getOrCreateChildWithName adds the child here
    // if the settings initialiser passed to the base did not.
    AudioPluginAudioProcessor::AudioPluginAudioProcessor()
        : PluginProcessor (createParameterLayout(),
                           cv::pluginCore::PresetLocations ("Corvel", "Ravo"),
                           {},
                           [this] (juce::ValueTree& settings)
                           { initialiseSettingsTree (settings, &undoManager); })
        , uiView (settingsTree.getOrCreateChildWithName (data::ViewStateIDs::uiView, nullptr), &undoManager)
    {
        modeParameter = findParameter<juce::AudioParameterChoice> (parameters, ParameterIDs::mode);
        fftSizeParameter = findParameter<cv::pluginCore::ChoiceParameter> (parameters, ParameterIDs::fftSize);
        freezeParameter = findParameter<juce::AudioParameterBool> (parameters, ParameterIDs::freeze);
        colourMapParameter = findParameter<cv::pluginCore::ChoiceParameter> (parameters, ParameterIDs::colourMap);

        // Freeze joins the base's locked parameter IDs; addIfNotAlreadyThere keeps the list free
        // of duplicates.
        lockedParameterIds.addIfNotAlreadyThere (ParameterIDs::freeze.getParamID());

        // A mix buffer exists from construction, so feedAnalysis can chunk a block by
        // initialMixSize even before preparePlugin has run.
        monoBuffer.setSize (1, initialMixSize);

        // Each callback turns the parameter's plain value into a setting; draw-mode value 1
        // selects scrolling, and a value such as 0.6 rounds to 1.
        drawModeAttachment = makeParameterAttachment (ParameterIDs::drawMode.getParamID(),
                                                      [this] (float value)
                                                      { imageBuilder.setScrollMode (juce::roundToInt (value) == 1); });
        // The parameter pointer is looked up once and captured; the test uses the choice returned
        // by toRealChoice, not the raw index.
        freqScaleAttachment = makeParameterAttachment (ParameterIDs::freqScale.getParamID(),
                                                       [this, scale = findParameter<cv::pluginCore::ChoiceParameter> (parameters, ParameterIDs::freqScale)] (float value)
                                                       { imageBuilder.setFrequencyScale (scale->toRealChoice (juce::roundToInt (value)) == 1); });
        floorAttachment = makeParameterAttachment (ParameterIDs::floor.getParamID(),
                                                   [this] (float value)
                                                   {
            // The same floor goes to both the analyser and the image builder, so they agree on it.
            fftProcessor.setFloor (value);
            imageBuilder.setFloor (value);
        });
    }

    AudioPluginAudioProcessor::~AudioPluginAudioProcessor() = default;

    bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
    {
        const auto output = layouts.getMainOutputChannelSet();

        // Only mono or stereo output is accepted, and the input must match it, so a stereo input
        // with a mono output is refused.
        if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
            return false;

        return layouts.getMainInputChannelSet() == output;
    }

    void AudioPluginAudioProcessor::initialisePlugin()
    {
        PluginProcessor::initialisePlugin();

        // New instances start with the user's preferred colour map ("preferedMap" holds the
        // colour combo box's item ID, index + 1); a restored project then sets its own.
        const auto preferredMapId = (int) globalSettings.getProperty (cv::pluginCore::SettingsKeys::preferedMap, 0);
        // The stored value is a combo-box item ID, so the index is the ID minus 1 (ID 6 gives
        // index 5); the range then converts that index to the 0-1 value that setValue expects.
        const auto value = colourMapParameter->getNormalisableRange().convertTo0to1 ((float) (preferredMapId - 1));
        // setValue on its own does not tell listeners, so the change is sent to them separately;
        // this makes attachments and the user interface see the preferred map.
        auto& parameter = static_cast<juce::AudioProcessorParameter&> (*colourMapParameter);
        parameter.setValue (value);
        parameter.sendValueChangedMessageToListeners (value);
    }

    void AudioPluginAudioProcessor::initialiseSettingsTree (juce::ValueTree& settings, juce::UndoManager* undo)
    {
        juce::ValueTree view (data::ViewStateIDs::uiView);
        // The holder is built on the detached tree with the undo manager before the tree is added;
        // an invalid settings tree leaves the new child unattached.
        const data::UIView holder (view, undo);

        if (settings.isValid())
            settings.addChild (view, -1, nullptr);
    }

    void AudioPluginAudioProcessor::prepareSettingsTreeForLoading (juce::ValueTree loaded)
    {
        // A state without a view state says nothing about the view: keep the current one, so
        // that it stays in "Settings" and goes on being saved with the project.
        if (! loaded.getChildWithName (data::ViewStateIDs::uiView).isValid())
            loaded.appendChild (uiView.tree.createCopy(), nullptr);
    }

    juce::String AudioPluginAudioProcessor::getReleaseNotesURL() const
    {
        // Both addresses are built from makerSiteURL.
        return juce::String (makerSiteURL) + "/releaseNotes/ravo";
    }

    juce::String AudioPluginAudioProcessor::getProductPageURL() const
    {
        return juce::String (makerSiteURL) + "/product/ravo";
    }

    void AudioPluginAudioProcessor::preparePlugin (double sampleRate, int maximumBlockSize)
    {
        // A zero or negative rate leaves the previous rate and buffer in place.
        if (sampleRate <= 0.0)
            return;

        fftProcessor.setSampleRate (sampleRate);
        // The buffer is never smaller than initialMixSize, and avoidReallocating keeps the
        // existing storage when it is already big enough. The size changes only here, never on the
        // audio thread.
        monoBuffer.setSize (1, juce::jmax (maximumBlockSize, initialMixSize), false, false, true);
    }

    void AudioPluginAudioProcessor::processPlugin (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        // This test comes before the channel and sample-rate checks, so a paused block never
        // reaches the clearing path below.
        if (analysisPaused)
        {
            fftProcessor.skipInput();
            processThroughBypassLine (buffer);
            juce::ignoreUnused (midi);
            return;
        }

        juce::ScopedNoDenormals noDenormals;

        const auto numInputs = getTotalNumInputChannels();
        const auto numOutputs = getTotalNumOutputChannels();

        // With no input, no output or no valid rate, the block is silenced and the analyser
        // receives nothing for it.
        if (numInputs < 1 || numOutputs < 1 || getSampleRate() <= 0.0)
        {
            buffer.clear();
            return;
        }

        const auto numSamples = buffer.getNumSamples();
        // Output channels past the input count get a copy of channel 0; because the layout check
        // keeps input and output sets equal, this loop normally copies nothing.
        for (int channel = numInputs; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
            if (numSamples > 0)
                buffer.copyFrom (channel, 0, buffer, 0, 0, numSamples);

        const auto frozen = freezeParameter->get();
        // The analyser's settings are refreshed from the parameters at every block, before any
        // samples are pushed. The mode counts as enhanced for any choice other than index 0.
        fftProcessor.setWindowLength (fftSizeForChoice (fftSizeParameter->getRealIndex()) - 1);
        fftProcessor.freeze = frozen;
        fftProcessor.enhanced = modeParameter->getIndex() != 0;

        // Frozen, the analysis takes nothing: a mix would only be thrown away.
        if (frozen)
            fftProcessor.skipInput();
        else
            feedAnalysis (buffer);
    }

    void AudioPluginAudioProcessor::feedAnalysis (const juce::AudioBuffer<float>& buffer) noexcept
    {
        const auto numChannels = buffer.getNumChannels();
        const auto numSamples = buffer.getNumSamples();

        // An empty block pushes nothing.
        if (numChannels < 1 || numSamples < 1)
            return;

        if (numChannels == 1)
        {
            // One channel needs no mix, so its samples are pushed straight from the host buffer.
            fftProcessor.pushSamples (buffer.getReadPointer (0), numSamples);
            return;
        }

        // Never grow the mix buffer here: an oversized block is mixed and queued piece by piece.
        const auto chunkSize = monoBuffer.getNumSamples();
        // Example: a stereo block of 3000 samples with a 1024-sample buffer is pushed as 1024,
        // 1024 and 952 samples, each the sum of both channels times 0.5.
        const auto gain = 1.0f / (float) numChannels;
        auto* mono = monoBuffer.getWritePointer (0);

        for (int start = 0; start < numSamples; start += chunkSize)
        {
            const auto length = juce::jmin (chunkSize, numSamples - start);

            // The first channel is copied rather than added, which also overwrites the previous
            // chunk's mix.
            juce::FloatVectorOperations::copy (mono, buffer.getReadPointer (0, start), length);
            for (int channel = 1; channel < numChannels; ++channel)
                juce::FloatVectorOperations::add (mono, buffer.getReadPointer (channel, start), length);
            juce::FloatVectorOperations::multiply (mono, gain, length);

            fftProcessor.pushSamples (mono, length);
        }
    }

    juce::String AudioPluginAudioProcessor::getAboutText() const
    {
        // Gives the version string followed by the plug-in format wrapper's name.
        return juce::String ("v") + JucePlugin_VersionString + " - " + getWrapperTypeDescription (wrapperType);
    }

    juce::AudioProcessorEditor* AudioPluginAudioProcessor::createPluginEditor()
    {
        // The caller takes ownership of the returned editor.
        return new AudioPluginAudioProcessorEditor (*this);
    }
} // namespace cv::ravo

//==============================================================================
// The entry point through which JUCE's format wrappers create processors.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The class is over-aligned, so this new (and the wrapper's delete through the virtual
    // destructor) use the aligned allocation functions; a throwing constructor frees the storage.
    auto* processor = new cv::ravo::AudioPluginAudioProcessor();
    // initialisePlugin runs only after construction has finished, so any virtual calls inside it
    // reach this class's overrides.
    processor->initialisePlugin();
    return processor;
}
