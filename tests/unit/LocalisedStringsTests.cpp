// The system language on Linux, the framework's and the plug-in's text tables, and which
// texts the processor leaves in force.

#include "FakeSystemFolders.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "engine/LocalisedStringsManager.h"
#include "framework/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>

using cv::pluginCore::platform::LocaleEnvironmentLanguage;

namespace
{
    /** Stands for a system whose preferred language is the given tag while it lives. */
    class FixedSystemLanguage : public cv::pluginCore::platform::SystemLanguage
    {
    public:
        explicit FixedSystemLanguage (juce::String languageTag)
            : tag (std::move (languageTag))
        {
        }

        juce::String getDisplayLanguage() const override { return tag; }

    private:
        const juce::String tag;
        // Declared after tag, so it is built once tag holds its value and is destroyed before tag
        // goes; while it lives, the system is taken to prefer this object's tag.
        const cv::pluginCore::platform::ScopedSystemLanguage scope { *this };
    };

    /** Later tests see untranslated texts again, whatever a test installed. */
    class Translations : public testing::Test
    {
    protected:
        // The managers install their tables through juce::LocalisedStrings, which is shared by the
        // whole process and keeps them after the manager is destroyed, so without this reset one
        // test's language would leak into the next.
        void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    };

    /** The framework manager, noting the codes its hook receives. */
    class RecordingManager : public cv::pluginCore::LocalisedStringsManager
    {
    public:
        // Answers false, as a plug-in with no texts of its own would, so what the test sees comes
        // from the framework tables alone.
        bool loadPluginTranslations (const juce::String& code) override
        {
            hookCodes.add (code);
            return false;
        }

        juce::StringArray hookCodes;
    };

    // The literals hold accented UTF-8 bytes, which a plain juce::String built from const char*
    // would read as ASCII; fromUTF8 keeps both the looked-up key and the comparison exact.
    juce::String trans (const char* text) { return juce::translate (juce::String::fromUTF8 (text)); }
} // namespace

// LANGUAGE outranks LC_ALL, which outranks LC_MESSAGES, which outranks LANG. An empty variable is
// skipped, and so is an empty entry in LANGUAGE's colon list, so ":pt_BR:fr" gives "pt-BR". The
// underscore becomes a hyphen, and the encoding and modifier are dropped, so "sr_RS.UTF-8@latin"
// gives "sr-RS". A set but untranslated locale such as C or POSIX gives "en" and stops the search.
TEST (LocaleEnvironmentLanguage, FirstNonEmptyOfLanguageLcAllLcMessagesLang)
{
    const struct
    {
        std::map<juce::String, juce::String> environment;
        const char* expected;
    } cases[] {
        { {}, "en" },
        { { { "LANG", "fr_FR.UTF-8" } }, "fr-FR" },
        { { { "LANG", "pt_BR" } }, "pt-BR" },
        { { { "LANG", "de" } }, "de" },
        { { { "LANG", "FR" } }, "FR" }, // the letter case stays the system's
        { { { "LANG", "sr_RS.UTF-8@latin" } }, "sr-RS" },
        { { { "LC_MESSAGES", "es_ES.UTF-8" }, { "LANG", "fr_FR.UTF-8" } }, "es-ES" },
        { { { "LC_ALL", "it_IT.UTF-8" }, { "LC_MESSAGES", "es_ES.UTF-8" }, { "LANG", "fr_FR.UTF-8" } }, "it-IT" },
        { { { "LANGUAGE", "de:fr" }, { "LC_ALL", "it_IT.UTF-8" } }, "de" },
        { { { "LANGUAGE", ":pt_BR:fr" }, { "LANG", "en_US.UTF-8" } }, "pt-BR" },
        { { { "LANGUAGE", ":" }, { "LANG", "fr_CA.UTF-8" } }, "fr-CA" },
        { { { "LANGUAGE", "" }, { "LC_ALL", "" }, { "LANG", "es_MX.UTF-8" } }, "es-MX" },
        // The untranslated locales speak English and still outrank the later variables.
        { { { "LC_ALL", "C" }, { "LANG", "fr_FR.UTF-8" } }, "en" },
        { { { "LANG", "C.UTF-8" } }, "en" },
        { { { "LANG", "POSIX" } }, "en" },
    };

    for (const auto& c : cases)
    {
        // The lookup captures its own copy of the case's variables, so the language object reads a
        // map it owns. Names missing from the map read as empty, as unset variables do.
        const auto environment = c.environment;
        const LocaleEnvironmentLanguage language ([environment] (const juce::String& name)
                                                  {
                                                      const auto found = environment.find (name);
                                                      return found != environment.end() ? found->second : juce::String(); });

        // Lists the variables in the map's sorted order, only for the failure message.
        juce::String description;
        for (const auto& [name, value] : c.environment)
            description << name << "=" << value << " ";

        EXPECT_EQ (language.getDisplayLanguage(), juce::String (c.expected)) << description;
    }
}

TEST_F (Translations, SystemLanguageSelectsTheFrameworkTable)
{
    const struct
    {
        const char* systemLanguage;
        bool result;
        const char* languageCode;
        const char* hookCode;
        const char* close;
    } cases[] {
        { "en-US", true, "en", "en", "close" },
        { "fr-CA", true, "fr", "fr", "fermer" },
        { "es", true, "es", "es", "cerrar" },
        { "pt-BR", true, "pt", "pt", "fechar" },
        { "fre", true, "fr", "fr", "fermer" }, // three-letter codes reach the hook as two
        { "spa-ES", true, "es", "es", "cerrar" },
        { "por", true, "pt", "pt", "fechar" },
        { "eng", true, "en", "en", "close" },
        { "FR", false, "en", "FR", "close" }, // not recognised in capitals
        { "it-IT", false, "en", "it", "close" },
        { "ger", false, "en", "ger", "close" },
        { "", false, "en", "", "close" },
    };

    for (const auto& c : cases)
    {
        // Made before the manager, so the manager's own construction already sees this language.
        // It stays in force until the end of the iteration.
        const FixedSystemLanguage system (c.systemLanguage);
        RecordingManager manager; // the base selection runs the default hook

        EXPECT_EQ (manager.getLanguageCode(), juce::String (c.languageCode)) << c.systemLanguage;
        EXPECT_TRUE (manager.hookCodes.isEmpty()) << c.systemLanguage;

        // Three-letter codes and regions are reduced before the hook is called, so "spa-ES"
        // reaches it as "es". The hook gets the reduced code even when no framework table matches:
        // "it-IT" arrives as "it" and the manager stays on "en". A code in capitals is passed on
        // unchanged and is not recognised.
        EXPECT_EQ (manager.useSystemLanguage(), c.result) << c.systemLanguage;
        EXPECT_EQ (manager.getLanguageCode(), juce::String (c.languageCode)) << c.systemLanguage;
        EXPECT_EQ (manager.hookCodes, juce::StringArray (c.hookCode)) << c.systemLanguage;
        EXPECT_EQ (trans ("close"), juce::String (c.close)) << c.systemLanguage;
    }
}

TEST_F (Translations, FrameworkTablesAlone)
{
    const struct
    {
        const char* code;
        const char* text;
        const char* expected;
    } cases[] {
        { "en", "proceed to download page", "proceed to download page" },
        { "fr", "proceed to download page", "visiter la page de téléchargement" },
        { "fr", "Reveal in the explorer", "Afficher dans l'Explorateur" },
        { "fr", "User Presets", "Presets Utilisateur" },
        { "fr", "An update is available", "An update is available" }, // no entry
        { "fr", "CLOSE", "fermer" },                                  // found in any letter case
        { "es", "An update is available", "\xe2\x80\xaf"
                                          "Hay una actualización disponible" },
        { "es", "version", "versión" },
        { "es", "User Presets", "User Presets" },
        { "pt", "An update is available", "An update is available" },
        { "pt", "Save as", "Salvar como" },
        { "pt", "Show presets location", "Mostrar pasta preset" },
        { "de", "version", "version" }, // any other language: English
        { "de", "Save", "Save" },
        // Looked up but in no table.
        { "fr", "Pause", "Pause" },
        { "es", "Resume", "Resume" },
        { "pt", "Open online manual", "Open online manual" },
        { "fr", "Save as png", "Save as png" },
    };

    for (const auto& c : cases)
    {
        // A fresh manager for each case. setLanguage installs that language's table, so the lookup
        // shows one framework table by itself. A language with no table, such as "de", leaves
        // texts in English.
        cv::pluginCore::LocalisedStringsManager manager;
        manager.setLanguage (c.code);
        EXPECT_EQ (trans (c.text), juce::String::fromUTF8 (c.expected)) << c.code << ": " << c.text;
    }
}

// The plug-in manager adds its own texts to the framework table of the system language. Italian
// exists only in the plug-in's texts, so "close" becomes "chiudi" while "Close" and "version" stay
// English.
TEST_F (Translations, PluginTextsJoinTheFrameworkTables)
{
    const struct
    {
        const char* systemLanguage;
        const char* updateAvailable;
        const char* download;
        const char* close;
        const char* capitalClose; // the case-insensitive fallback holds the framework's texts
        const char* version;
    } cases[] {
        { "en-GB", "An update is available", "proceed to download page", "close", "close", "version" },
        { "fr-FR", "Une mise à jour est disponible", "page de téléchargement", "fermer", "fermer", "version" },
        { "es-ES", "Hay una actualización disponible", "página de descarga", "cerrar", "cerrar", "versión" },
        { "pt-BR", "Há uma atualização disponível", "página de download", "fechar", "fechar", "versão" },
        { "it-IT", "È disponibile un aggiornamento", "pagina di download", "chiudi", "close", "version" },
        { "de-DE", "An update is available", "proceed to download page", "close", "close", "version" },
    };

    for (const auto& c : cases)
    {
        const FixedSystemLanguage system (c.systemLanguage);
        cv::ravo::LocalisedStringsManager manager;

        EXPECT_EQ (trans ("An update is available"), juce::String::fromUTF8 (c.updateAvailable)) << c.systemLanguage;
        EXPECT_EQ (trans ("proceed to download page"), juce::String::fromUTF8 (c.download)) << c.systemLanguage;
        EXPECT_EQ (trans ("close"), juce::String::fromUTF8 (c.close)) << c.systemLanguage;
        EXPECT_EQ (trans ("Close"), juce::String::fromUTF8 (c.capitalClose)) << c.systemLanguage;
        EXPECT_EQ (trans ("version"), juce::String::fromUTF8 (c.version)) << c.systemLanguage;
    }

    const FixedSystemLanguage system ("en");
    cv::ravo::LocalisedStringsManager manager;
    // Only the exact lower-case code finds the plug-in's texts, and German has none, so "IT" and
    // "de" both answer false.
    EXPECT_TRUE (manager.loadPluginTranslations ("it"));
    EXPECT_FALSE (manager.loadPluginTranslations ("IT"));
    EXPECT_FALSE (manager.loadPluginTranslations ("de"));
}

TEST_F (Translations, ProcessorShowsTheTextsOfTheSystemLanguage)
{
    const ravo::test::FakeSystemFolders folders;

    // The fixed language lives only while the processor is built. The texts checked below are the
    // ones the processor chose at construction, and they stay in force after the language scope
    // has ended.
    const auto makeProcessor = [] (const char* systemLanguage)
    {
        const FixedSystemLanguage system (systemLanguage);
        return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
    };

    const struct
    {
        const char* systemLanguage;
        const char* updateAvailable;
        const char* download;
        const char* close;
    } cases[] {
        { "en-US", "An update is available", "proceed to download page", "close" },
        { "fr-FR", "Une mise à jour est disponible", "page de téléchargement", "fermer" },
        { "es-ES", "Hay una actualización disponible", "página de descarga", "cerrar" },
        { "pt-BR", "Há uma atualização disponível", "página de download", "fechar" },
        { "it-IT", "È disponibile un aggiornamento", "pagina di download", "chiudi" },
        { "nl-NL", "An update is available", "proceed to download page", "close" },
    };

    for (const auto& c : cases)
    {
        const auto processor = makeProcessor (c.systemLanguage);

        EXPECT_EQ (trans ("An update is available"), juce::String::fromUTF8 (c.updateAvailable)) << c.systemLanguage;
        EXPECT_EQ (trans ("proceed to download page"), juce::String::fromUTF8 (c.download)) << c.systemLanguage;
        EXPECT_EQ (trans ("close"), juce::String::fromUTF8 (c.close)) << c.systemLanguage;
        // "Pause" is looked up but is in no table, so it stays English in every language.
        EXPECT_EQ (trans ("Pause"), "Pause") << c.systemLanguage;
    }

    // The processor made last decides, and its texts stay when it goes.
    const auto french = makeProcessor ("fr-FR");
    // The French processor still lives, yet the Italian one, made later, has replaced its texts.
    // Destroying the Italian processor at once leaves the Italian texts installed.
    makeProcessor ("it-IT").reset();
    EXPECT_EQ (trans ("close"), "chiudi");
}
