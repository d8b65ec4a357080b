/*
 * Adds the plug-in's embedded translation tables on top of the framework's language handling, one
 * table per supported language code.
 */
#include "LocalisedStringsManager.h"

#include <PluginTranslations.h>

namespace cv::ravo
{
    namespace
    {
        const juce::StringArray pluginLanguages { "en", "fr", "es", "pt", "it" };
    } // namespace

    LocalisedStringsManager::LocalisedStringsManager()
    {
        useSystemLanguage();
    }

    bool LocalisedStringsManager::loadPluginTranslations (const juce::String& code)
    {
        if (! pluginLanguages.contains (code))
            return false;

        int size = 0;
        // The table is the embedded resource named after the code with "_txt" appended, for
        // example "fr_txt".
        const auto* data = PluginTranslations::getNamedResource ((code + "_txt").toRawUTF8(), size);
        jassert (data != nullptr);
        addTranslations (juce::String::createStringFromData (data, size));
        return true;
    }
} // namespace cv::ravo
