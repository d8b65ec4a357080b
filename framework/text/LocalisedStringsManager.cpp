/*
 * Chooses one of four built-in framework tables from the system's language, then lets the
 * plug-in's hook add its own entries while a selection runs. The merged table is installed as
 * JUCE's current mappings, with the framework table alone as a fallback that ignores letter case.
 */
#include "LocalisedStringsManager.h"

#include "framework/platform/SystemLanguage.h"

#include <FrameworkTranslations.h>

#include <memory>
#include <utility>

namespace cv::pluginCore
{
    namespace
    {
        const juce::StringArray frameworkLanguages { "en", "fr", "es", "pt" };

        juce::String loadFrameworkTable (const juce::String& code)
        {
            int size = 0;
            // The resource name is the code plus "_txt", for example "fr_txt"; setLanguage passes
            // only codes listed in frameworkLanguages.
            const auto* data = FrameworkTranslations::getNamedResource ((code + "_txt").toRawUTF8(), size);
            jassert (data != nullptr);
            return juce::String::createStringFromData (data, size);
        }
    } // namespace

    LocalisedStringsManager::LocalisedStringsManager()
    {
        useSystemLanguage();
    }

    bool LocalisedStringsManager::useSystemLanguage()
    {
        // Keeps only the part before the first hyphen, so "pt-BR" gives "pt".
        const auto language = platform::getSystemLanguage().getDisplayLanguage().upToFirstOccurrenceOf ("-", false, false);

        const std::pair<const char*, const char*> threeLetterCodes[] { { "eng", "en" }, { "fre", "fr" }, { "spa", "es" }, { "por", "pt" } };

        for (const auto& [threeLetters, twoLetters] : threeLetterCodes)
            if (language == threeLetters)
                return setLanguage (twoLetters);

        // Any other code goes through unchanged: setLanguage falls back to English, but the
        // plug-in's hook still sees the code.
        return setLanguage (language);
    }

    bool LocalisedStringsManager::setLanguage (const juce::String& code)
    {
        const auto hasTable = frameworkLanguages.contains (code);
        languageCode = hasTable ? code : juce::String ("en");
        const auto frameworkTable = loadFrameworkTable (languageCode);

        addedEntries.clear();
        // addTranslations collects entries only while this flag is set, so calls made outside a
        // selection are ignored.
        selecting = true;
        loadPluginTranslations (code);
        selecting = false;

        // Later entries of one text replace earlier ones, so the plug-in's entries win.
        auto mappings = std::make_unique<juce::LocalisedStrings> (frameworkTable + "\n" + addedEntries, false);
        // The true makes the fallback ignore letter case; it holds only framework texts, so a
        // plug-in entry is found only by its exact text.
        mappings->setFallback (new juce::LocalisedStrings (frameworkTable, true));
        // setCurrentMappings takes ownership of the object, hence release().
        juce::LocalisedStrings::setCurrentMappings (mappings.release());

        addedEntries.clear();
        return hasTable;
    }

    bool LocalisedStringsManager::loadPluginTranslations (const juce::String&)
    {
        return false;
    }

    void LocalisedStringsManager::addTranslations (const juce::String& table)
    {
        if (! selecting)
            return;

        // Only the entries: the language and countries lines stay the framework table's.
        juce::StringArray lines;
        lines.addLines (table);

        for (const auto& line : lines)
            if (line.trimStart().startsWithChar ('"'))
                addedEntries << line << '\n';
    }
} // namespace cv::pluginCore
