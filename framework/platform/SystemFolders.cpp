/*
 * Finds the XDG configuration and shared data folders from environment variables read through a
 * lookup function, and lets a scoped object swap in other folders through a process-wide atomic
 * pointer that getSystemFolders reads on each call. Values that are not absolute paths are
 * dropped, and the data folders fall back to the standard pair when none is usable.
 */
#include "SystemFolders.h"

#include <atomic>

namespace cv::pluginCore::platform
{
    namespace
    {
        /** An absolute folder path as a File; anything else (unset, empty, relative) gives none. */
        juce::File absoluteFolder (const juce::String& path)
        {
            // juce::File::isAbsolutePath also accepts a leading '~'; such paths are turned away
            // too.
            return juce::File::isAbsolutePath (path) && ! path.startsWithChar ('~') ? juce::File (path) : juce::File();
        }

        std::atomic<const SystemFolders*> replacementFolders { nullptr };
    } // namespace

    XdgSystemFolders::XdgSystemFolders()
        : XdgSystemFolders ([] (const juce::String& name)
                            { return juce::SystemStats::getEnvironmentVariable (name, {}); })
    {
    }

    XdgSystemFolders::XdgSystemFolders (EnvironmentLookup lookup)
        : getVariable (std::move (lookup))
    {
    }

    juce::File XdgSystemFolders::getUserConfigFolder() const
    {
        // An unset or relative XDG_CONFIG_HOME falls through: HOME=/home/a then gives
        // /home/a/.config.
        if (const auto configHome = absoluteFolder (getVariable ("XDG_CONFIG_HOME")); configHome != juce::File())
            return configHome;

        if (const auto home = absoluteFolder (getVariable ("HOME")); home != juce::File())
            return home.getChildFile (".config");

        return {};
    }

    juce::Array<juce::File> XdgSystemFolders::getSystemDataFolders() const
    {
        juce::Array<juce::File> folders;

        for (const auto& path : juce::StringArray::fromTokens (getVariable ("XDG_DATA_DIRS"), ":", ""))
            if (const auto folder = absoluteFolder (path); folder != juce::File())
                folders.addIfNotAlreadyThere (folder);

        // Also taken when the variable is set but none of its entries is absolute, as with
        // "share:~/x".
        if (folders.isEmpty())
            folders.addArray ({ juce::File ("/usr/local/share"), juce::File ("/usr/share") });

        return folders;
    }

    const SystemFolders& getSystemFolders()
    {
        static const XdgSystemFolders xdg;

        if (const auto* replacement = replacementFolders.load())
            return *replacement;

        return xdg;
    }

    ScopedSystemFolders::ScopedSystemFolders (const SystemFolders& replacement)
        : previous (replacementFolders.exchange (&replacement))
    {
    }

    ScopedSystemFolders::~ScopedSystemFolders()
    {
        replacementFolders = previous;
    }
} // namespace cv::pluginCore::platform
