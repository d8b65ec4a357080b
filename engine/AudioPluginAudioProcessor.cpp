#include "AudioPluginAudioProcessor.h"

#include "ParameterIDs.h"
#include "ParameterLayout.h"


namespace cv::ravo
{
    namespace
    {
        template <typename ParameterType>
        ParameterType* findParameter (juce::AudioProcessorValueTreeState& tree, const juce::ParameterID& id)
        {
            return dynamic_cast<ParameterType*> (tree.getParameter (id.getParamID()));
        }
    } // namespace

    AudioPluginAudioProcessor::AudioPluginAudioProcessor()
        : PluginProcessor (createParameterLayout(), cv::pluginCore::PresetLocations ("Corvel", "Ravo"), {}, {})
    {
        modeParameter = findParameter<juce::AudioParameterChoice> (parameters, ParameterIDs::mode);
        fftSizeParameter = findParameter<juce::AudioParameterChoice> (parameters, ParameterIDs::fftSize);
        freezeParameter = findParameter<juce::AudioParameterBool> (parameters, ParameterIDs::freeze);
        colourMapParameter = findParameter<juce::AudioParameterChoice> (parameters, ParameterIDs::colourMap);

        lockedParameterIds.addIfNotAlreadyThere (ParameterIDs::freeze.getParamID());
    }

    AudioPluginAudioProcessor::~AudioPluginAudioProcessor() = default;

    bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
    {
        const auto output = layouts.getMainOutputChannelSet();

        if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
            return false;

        return layouts.getMainInputChannelSet() == output;
    }

    void AudioPluginAudioProcessor::initialisePlugin()
    {
        PluginProcessor::initialisePlugin();
    }

    juce::String AudioPluginAudioProcessor::getReleaseNotesURL() const
    {
        return juce::String (makerSiteURL) + "/releaseNotes/ravo";
    }

    juce::String AudioPluginAudioProcessor::getProductPageURL() const
    {
        return juce::String (makerSiteURL) + "/product/ravo";
    }

    void AudioPluginAudioProcessor::preparePlugin (double, int) {}

    void AudioPluginAudioProcessor::processPlugin (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        if (analysisPaused)
        {
            processThroughBypassLine (buffer);
            juce::ignoreUnused (midi);
            return;
        }

        juce::ScopedNoDenormals noDenormals;

        const auto numInputs = getTotalNumInputChannels();
        const auto numOutputs = getTotalNumOutputChannels();

        if (numInputs < 1 || numOutputs < 1 || getSampleRate() <= 0.0)
        {
            buffer.clear();
            return;
        }

        const auto numSamples = buffer.getNumSamples();
        for (int channel = numInputs; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
            if (numSamples > 0)
                buffer.copyFrom (channel, 0, buffer, 0, 0, numSamples);
    }

    juce::String AudioPluginAudioProcessor::getAboutText() const
    {
        return juce::String ("v") + JucePlugin_VersionString + " - " + getWrapperTypeDescription (wrapperType);
    }

    juce::AudioProcessorEditor* AudioPluginAudioProcessor::createPluginEditor()
    {
        return new juce::GenericAudioProcessorEditor (*this);
    }
} // namespace cv::ravo

//==============================================================================
// The entry point through which JUCE's format wrappers create processors.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The class is over-aligned, so this new (and the wrapper's delete through the virtual
    // destructor) use the aligned allocation functions; a throwing constructor frees the storage.
    auto* processor = new cv::ravo::AudioPluginAudioProcessor();
    processor->initialisePlugin();
    return processor;
}
