/*
 * Hosts one processor for the Standalone. It owns the device manager and the player, and feeds the
 * device's audio through the player to the processor. The audio set-up, the processor's state and
 * the monitoring switch are kept in the given PropertySet; when that is null, nothing is stored or
 * restored. The processor is created in the constructor, but audio runs only after startAudio.
 * resetProcessor swaps in a fresh processor with no saved state. Monitoring is a juce::Value
 * mirrored into an atomic that the audio callback reads.
 */
#include "StandaloneHost.h"

namespace cv::pluginCore
{
    namespace
    {
        // The keys of JUCE's own Standalone, so that a user's set-up and last state carry over.
        constexpr const char* audioSetupKey = "audioSetup";
        constexpr const char* processorStateKey = "filterState";
    } // namespace

    StandaloneHost::StandaloneHost (ProcessorFactory factory, juce::PropertySet* settingsToUse)
        : createPluginProcessor (std::move (factory))
        , settings (settingsToUse)
    {
        // The stored switch seeds both the Value and the atomic read by the audio thread. It is
        // off when there is no property set or no key.
        const auto monitor = settings != nullptr && settings->getBoolValue (monitoringKey, false);
        monitoring = monitor;
        monitoringOn = monitor;
        monitoring.addListener (this);

        createProcessor();
    }

    StandaloneHost::~StandaloneHost()
    {
        // The player lets go of the processor and the callback is removed first, so the audio
        // thread no longer touches the processor while its state is read below.
        player.setProcessor (nullptr);
        deviceManager.removeAudioCallback (this);

        // The set-up is stored only once startAudio has run, so a host that never opened a device
        // leaves the saved set-up untouched.
        if (audioStarted && settings != nullptr)
            settings->setValue (audioSetupKey, deviceManager.createStateXml().get());

        storeProcessorState();
        deviceManager.closeAudioDevice();
        monitoring.removeListener (this);
    }

    void StandaloneHost::createProcessor()
    {
        processor = createPluginProcessor();
        jassert (processor != nullptr);

        processor->disableNonMainBuses();
        // A fixed rate and block size are used until the player prepares the processor with the
        // device's own.
        processor->setRateAndBufferSizeDetails (44100.0, 512);
        restoreProcessorState();
    }

    void StandaloneHost::startAudio()
    {
        jassert (! audioStarted);

        std::unique_ptr<juce::XmlElement> savedSetup;

        if (settings != nullptr)
            savedSetup = settings->getXmlValue (audioSetupKey);

        // Asks for as many input and output channels as the processor's main buses have. The last
        // argument lets it fall back to the default device when the saved set-up cannot be used.
        deviceManager.addAudioCallback (this);
        // Whatever fails to open is reported by isInputOpen and the device selector.
        deviceManager.initialise (processor->getMainBusNumInputChannels(),
                                  processor->getMainBusNumOutputChannels(),
                                  savedSetup.get(),
                                  true);

        player.setProcessor (processor.get());
        audioStarted = true;
    }

    bool StandaloneHost::isInputOpen() const
    {
        auto* device = deviceManager.getCurrentAudioDevice();
        return device != nullptr && device->isOpen() && ! device->getActiveInputChannels().isZero();
    }

    void StandaloneHost::resetProcessor()
    {
        // The editor must already be gone, since it refers to the processor deleted below.
        jassert (processor->getActiveEditor() == nullptr);

        player.setProcessor (nullptr);
        processor.reset();

        // The stored state is dropped first, so restoreProcessorState inside createProcessor finds
        // nothing and the new processor starts from its defaults.
        if (settings != nullptr)
            settings->removeValue (processorStateKey);

        createProcessor();

        if (audioStarted)
            player.setProcessor (processor.get());
    }

    void StandaloneHost::storeProcessorState()
    {
        if (settings == nullptr)
            return;

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        settings->setValue (processorStateKey, state.toBase64Encoding());
    }

    void StandaloneHost::restoreProcessorState()
    {
        if (settings == nullptr)
            return;

        juce::MemoryBlock state;

        // Nothing is restored when the text does not decode or decodes to no bytes, as with a
        // missing key.
        if (state.fromBase64Encoding (settings->getValue (processorStateKey)) && state.getSize() > 0)
            processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    //==============================================================================
    void StandaloneHost::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                           int numInputChannels,
                                                           float* const* outputChannelData,
                                                           int numOutputChannels,
                                                           int numSamples,
                                                           const juce::AudioIODeviceCallbackContext& context)
    {
        player.audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels, outputChannelData, numOutputChannels, numSamples, context);

        // The processor has seen the input; the speakers only hear it when asked to.
        if (monitoringOn.load (std::memory_order_relaxed))
            return;

        // With monitoring off, every output channel is zeroed after the processor has run; a null
        // channel pointer is skipped.
        for (int channel = 0; channel < numOutputChannels; ++channel)
            if (auto* output = outputChannelData[channel])
                juce::FloatVectorOperations::clear (output, numSamples);
    }

    void StandaloneHost::audioDeviceAboutToStart (juce::AudioIODevice* device)
    {
        player.audioDeviceAboutToStart (device);
    }

    void StandaloneHost::audioDeviceStopped()
    {
        player.audioDeviceStopped();
    }

    void StandaloneHost::setMonitoring (bool shouldMonitor)
    {
        monitoring = shouldMonitor;
        // Applied directly because Value listeners are called asynchronously; the later
        // valueChanged then repeats the same store.
        applyMonitoring(); // at once, not when the value's listeners hear of it
    }

    void StandaloneHost::valueChanged (juce::Value&)
    {
        applyMonitoring();
    }

    void StandaloneHost::applyMonitoring()
    {
        const auto on = (bool) monitoring.getValue();
        // Relaxed order is enough here: the audio callback needs only the flag itself, with no
        // other data ordered with it.
        monitoringOn.store (on, std::memory_order_relaxed);

        if (settings != nullptr)
            settings->setValue (monitoringKey, on);
    }
} // namespace cv::pluginCore
