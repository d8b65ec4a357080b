#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace cv::pluginCore::platform
{
    /** The user-interface language the user prefers, as the system names it.

        The translation manager asks only this interface, so tests can stand for any language.
    */
    class SystemLanguage
    {
    public:
        virtual ~SystemLanguage() = default;

        /** The first preferred language as a tag such as "fr-CA", "pt-BR" or "de", with the
            letter case the system uses; "en" when the system names none.
        */
        virtual juce::String getDisplayLanguage() const = 0;
    };

    /** The language of the POSIX locale environment: the first non-empty one of LANGUAGE
        (a ':'-separated list of preferences, of which the first non-empty entry counts), LC_ALL,
        LC_MESSAGES and LANG. Locale names ("pt_BR.UTF-8", "sr_RS@latin") lose their code set and
        modifier and become tags ("pt-BR", "sr-RS"); "C" and "POSIX" stand for the untranslated
        system, which speaks English.
    */
    class LocaleEnvironmentLanguage : public SystemLanguage
    {
    public:
        using EnvironmentLookup = std::function<juce::String (const juce::String& name)>;

        /** Reads the process environment. */
        LocaleEnvironmentLanguage();
        /** Reads the variables through the given lookup instead of the environment. */
        explicit LocaleEnvironmentLanguage (EnvironmentLookup);

        juce::String getDisplayLanguage() const override;

    private:
        EnvironmentLookup getVariable;
    };

    /** The language source in use: the locale environment unless a ScopedSystemLanguage has
        replaced it.
    */
    const SystemLanguage& getSystemLanguage();

    /** Replaces the language source for its lifetime (tests). Not to be nested across threads. */
    class ScopedSystemLanguage
    {
    public:
        explicit ScopedSystemLanguage (const SystemLanguage& replacement);
        ~ScopedSystemLanguage();

    private:
        const SystemLanguage* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedSystemLanguage)
    };
} // namespace cv::pluginCore::platform
