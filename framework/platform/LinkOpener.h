#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore::platform
{
    /** Opens a web address in the user's browser, without waiting for the browser: what the
        editor's links ask of the system.
    */
    class LinkOpener
    {
    public:
        virtual ~LinkOpener() = default;

        /** Starts the browser on the address; whether it could be started. */
        virtual bool open (const juce::URL&) = 0;

        /** The opener for this system. */
        static std::unique_ptr<LinkOpener> createDefault();
    };
} // namespace cv::pluginCore::platform
