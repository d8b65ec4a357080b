#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Installs the framework's text table for the system language as JUCE's current
        translation mappings (what TRANS reads), and lets a plug-in add its own texts through
        loadPluginTranslations().

        The framework speaks English, French, Spanish and Brazilian Portuguese, and falls back to
        English for any other language. A lookup tries the exact text first, then the text in any
        letter case; a text without an entry is shown as it is.

        Every construction selects anew; the mappings are process-wide, so the manager made last
        decides, and they stay installed after the manager goes.
    */
    class LocalisedStringsManager
    {
    public:
        /** Selects the system language. */
        LocalisedStringsManager();
        virtual ~LocalisedStringsManager() = default;

        /** Selects the language the system prefers (its code without the region, "pt" for
            "pt-BR"; the three-letter codes "eng", "fre", "spa" and "por" count as their
            two-letter ones). Returns false when the framework has no table for it.
        */
        bool useSystemLanguage();

        /** Installs the table of "en", "fr", "es" or "pt" (the letter case matters), or the English
            one for any other code and returns false; loadPluginTranslations() gets the code as
            passed in, so a plug-in may speak languages the framework lacks.
        */
        bool setLanguage (const juce::String& code);

        /** The framework table in force: "en", "fr", "es" or "pt"; empty before the first selection. */
        const juce::String& getLanguageCode() const noexcept { return languageCode; }

        /** The plug-in's hook, called by setLanguage() while the new mappings are made; add texts
            with addTranslations(). The default adds nothing and returns false.
        */
        virtual bool loadPluginTranslations (const juce::String& code);

    protected:
        /** For loadPluginTranslations(): adds the entries of a table in JUCE's translation-file
            format to the mappings being made; an entry for a key already there replaces its text.
            The case-insensitive fallback keeps the framework's texts. Outside a selection it does
            nothing.
        */
        void addTranslations (const juce::String& table);

    private:
        juce::String languageCode;

        // The plug-in's entries gather here and join the framework's before anything is
        // installed: JUCE guards only the swap of the current mappings, so mappings that TRANS
        // may be reading on another thread are never changed in place.
        juce::String addedEntries;
        bool selecting = false;

        JUCE_DECLARE_NON_COPYABLE (LocalisedStringsManager)
    };
} // namespace cv::pluginCore
