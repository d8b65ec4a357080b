#pragma once

#include "StandaloneHost.h"
#include "StandaloneProperties.h"
#include "StandaloneWindow.h"

namespace cv::pluginCore
{
    /** The Standalone program: JUCE's Standalone wrapper starts it in place of its own application
        (JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP), with its own properties (StandaloneProperties).
    */
    class StandaloneApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override;
        const juce::String getApplicationVersion() override;
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}

        void initialise (const juce::String& commandLine) override;
        void shutdown() override;
        void systemRequestedQuit() override;

    private:
        std::unique_ptr<StandaloneProperties> properties;
        std::unique_ptr<StandaloneHost> host;
        std::unique_ptr<StandaloneWindow> window;
    };
} // namespace cv::pluginCore
