/*
 * Runs the Standalone program. It builds the properties, then the host, then the window, and
 * destroys them in reverse order. The host and window use the property set that properties owns,
 * and the window shows the host, so each must go before what it uses.
 */
#include "StandaloneApplication.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>

namespace cv::pluginCore
{
    const juce::String StandaloneApplication::getApplicationName()
    {
        return JucePlugin_Name;
    }

    const juce::String StandaloneApplication::getApplicationVersion()
    {
        return JucePlugin_VersionString;
    }

    void StandaloneApplication::initialise (const juce::String&)
    {
        properties = std::make_unique<StandaloneProperties>();

        // The host gets a factory rather than a processor, so it can build a fresh one later in
        // resetProcessor.
        host = std::make_unique<StandaloneHost> ([]
                                                 { return juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_Standalone); },
                                                 properties->get());
        host->startAudio();

        window = std::make_unique<StandaloneWindow> (getApplicationName(), *host, properties->get());
        window->setVisible (true);
    }

    void StandaloneApplication::shutdown()
    {
        window = nullptr;
        host = nullptr; // stores the device set-up and the processor's state
        properties = nullptr;
    }

    void StandaloneApplication::systemRequestedQuit()
    {
        // The processor's state is stored first, before an open dialog can delay the quit.
        if (host != nullptr)
            host->storeProcessorState();

        // Open dialogs close first; the request comes back once they have.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            // Retries after 100 ms through the application instance, which may be gone by then.
            // Each retry stores the state again and cancels any dialog still open.
            juce::Timer::callAfterDelay (100, []
                                         {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit(); });
            return;
        }

        quit();
    }
} // namespace cv::pluginCore

// JUCE's Standalone wrapper starts this application instead of its own.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new cv::pluginCore::StandaloneApplication();
}
