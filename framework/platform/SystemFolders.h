#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace cv::pluginCore::platform
{
    /** Where this platform keeps per-user configuration and read-only shared data.

        The plug-in asks only this interface for those places, so tests can point it anywhere.
        An implementation returns empty Files when it cannot tell, never a guess.
    */
    class SystemFolders
    {
    public:
        virtual ~SystemFolders() = default;

        /** The user's configuration folder (writable), or an empty File when unknown. */
        virtual juce::File getUserConfigFolder() const = 0;

        /** The shared data folders to search, most important first (read-only to us). */
        virtual juce::Array<juce::File> getSystemDataFolders() const = 0;
    };

    /** The freedesktop.org (XDG) base directories: XDG_CONFIG_HOME, else $HOME/.config, for the
        configuration; XDG_DATA_DIRS, else /usr/local/share and /usr/share, for shared data.
        Relative paths in these variables are ignored, as the XDG convention asks.
    */
    class XdgSystemFolders : public SystemFolders
    {
    public:
        using EnvironmentLookup = std::function<juce::String (const juce::String& name)>;

        /** Reads the process environment. */
        XdgSystemFolders();
        /** Reads the variables through the given lookup instead of the environment. */
        explicit XdgSystemFolders (EnvironmentLookup);

        juce::File getUserConfigFolder() const override;
        juce::Array<juce::File> getSystemDataFolders() const override;

    private:
        EnvironmentLookup getVariable;
    };

    /** The folders in use: the XDG ones unless a ScopedSystemFolders has replaced them. */
    const SystemFolders& getSystemFolders();

    /** Replaces the folders in use for its lifetime (tests). Not to be nested across threads. */
    class ScopedSystemFolders
    {
    public:
        explicit ScopedSystemFolders (const SystemFolders& replacement);
        ~ScopedSystemFolders();

    private:
        const SystemFolders* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedSystemFolders)
    };
} // namespace cv::pluginCore::platform
