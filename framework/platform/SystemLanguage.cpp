/*
 * Derives a language tag such as "pt-BR" from the POSIX locale variables read through a lookup
 * function, and lets a scoped object swap in another source through a process-wide atomic pointer
 * that getSystemLanguage reads on each call.
 */
#include "SystemLanguage.h"

#include <atomic>

namespace cv::pluginCore::platform
{
    namespace
    {
        /** "fr_CA.UTF-8@euro" -> "fr-CA"; the untranslated locales and empty names give none. */
        juce::String languageTagOfLocale (const juce::String& locale)
        {
            const auto name = locale.upToFirstOccurrenceOf (".", false, false)
                                  .upToFirstOccurrenceOf ("@", false, false)
                                  .trim();

            // "C.UTF-8" also lands here once its code set is cut off; the caller then gives "en".
            if (name == "C" || name == "POSIX")
                return {};

            return name.replaceCharacter ('_', '-');
        }

        std::atomic<const SystemLanguage*> replacementLanguage { nullptr };
    } // namespace

    LocaleEnvironmentLanguage::LocaleEnvironmentLanguage()
        : LocaleEnvironmentLanguage ([] (const juce::String& name)
                                     { return juce::SystemStats::getEnvironmentVariable (name, {}); })
    {
    }

    LocaleEnvironmentLanguage::LocaleEnvironmentLanguage (EnvironmentLookup lookup)
        : getVariable (std::move (lookup))
    {
    }

    juce::String LocaleEnvironmentLanguage::getDisplayLanguage() const
    {
        auto locale = getVariable ("LANGUAGE");

        if (locale.isNotEmpty())
        {
            auto preferences = juce::StringArray::fromTokens (locale, ":", "");
            preferences.removeEmptyStrings();
            // An empty or separator-only list leaves an empty array, whose element 0 is an empty
            // String, so the next variables are asked: LANGUAGE="::" acts as unset,
            // LANGUAGE=":de:fr" gives "de".
            locale = preferences[0];
        }

        // Each is read only while nothing is found yet, so the first non-empty one wins.
        for (const auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
            if (locale.isEmpty())
                locale = getVariable (name);

        const auto tag = languageTagOfLocale (locale);
        return tag.isNotEmpty() ? tag : juce::String ("en");
    }

    const SystemLanguage& getSystemLanguage()
    {
        static const LocaleEnvironmentLanguage environment;

        if (const auto* replacement = replacementLanguage.load())
            return *replacement;

        return environment;
    }

    ScopedSystemLanguage::ScopedSystemLanguage (const SystemLanguage& replacement)
        : previous (replacementLanguage.exchange (&replacement))
    {
    }

    ScopedSystemLanguage::~ScopedSystemLanguage()
    {
        replacementLanguage = previous;
    }
} // namespace cv::pluginCore::platform
