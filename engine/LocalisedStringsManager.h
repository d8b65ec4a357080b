#pragma once

#include "framework/text/LocalisedStringsManager.h"

namespace cv::ravo
{
    /** The framework's texts plus the plug-in's own: those of the update notice, in English,
        French, Spanish, Brazilian Portuguese and Italian (Italian on top of the framework's
        English).
    */
    class LocalisedStringsManager : public cv::pluginCore::LocalisedStringsManager
    {
    public:
        /** Selects the system language again, now with the plug-in's texts (the base could
            only install the framework's).
        */
        LocalisedStringsManager();

        /** Adds the plug-in's table of "en", "fr", "es", "pt" or "it" (the letter case matters);
            any other code adds nothing and returns false.
        */
        bool loadPluginTranslations (const juce::String& code) override;
    };
} // namespace cv::ravo
