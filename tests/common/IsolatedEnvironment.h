#pragma once

// A private home and temporary folder and no way out to the network, for programs that run the
// plug-in outside a host: the tests, the fuzz targets and the benchmark.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ravo::test
{
    /** The environment variables that put a program's home, settings, data and cache in that
        folder, as names and values.
    */
    inline std::vector<std::pair<std::string, std::string>> homeVariables (const std::filesystem::path& folder)
    {
        return { { "HOME", folder },
                 { "XDG_CONFIG_HOME", folder / ".config" },
                 { "XDG_DATA_HOME", folder / ".local/share" },
                 { "XDG_CACHE_HOME", folder / ".cache" },
                 { "XDG_DATA_DIRS", folder / "share" } };
    }

    /** A new folder in parent, named prefix and six random characters, made atomically: no
        other process or test can get the same one. Empty when it could not be made.
    */
    inline std::filesystem::path makeUniqueFolder (const std::filesystem::path& parent, const std::string& prefix)
    {
        auto pattern = (parent / (prefix + "XXXXXX")).string();
        return mkdtemp (pattern.data()) != nullptr ? std::filesystem::path (pattern) : std::filesystem::path();
    }

    /** Removes the folder and all it holds, also what a test made read-only; links are removed,
        never followed.
    */
    inline void removeFolder (const std::filesystem::path& folder)
    {
        namespace fs = std::filesystem;
        std::error_code ignored;

        // Emptying a folder needs write permission on it.
        fs::permissions (folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator entry (folder, ignored), end; entry != end; entry.increment (ignored))
            if (entry->is_directory (ignored) && ! entry->is_symlink (ignored))
                fs::permissions (entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);

        fs::remove_all (folder, ignored);
    }

    /** A folder of the run's own, made before JUCE or the plug-in look anything up and removed
        at the end: home/ is the run's home and tmp/ its temporary folder (TMPDIR, which JUCE's
        tempDirectory follows). So two runs at once, or a run and its child processes, never
        pick the same folder by name. A child run's folder lies in its parent's tmp/, and a run
        killed midway leaves this one folder.
    */
    struct PrivateRunFolder
    {
        PrivateRunFolder()
        {
            const auto* parent = std::getenv ("TMPDIR");
            folder = makeUniqueFolder (std::filesystem::absolute (parent != nullptr && *parent != 0 ? parent : "/tmp"), "ravo-run-");

            std::error_code error;
            if (folder.empty() || ! std::filesystem::create_directory (home(), error) || ! std::filesystem::create_directory (temporary(), error))
                std::abort();

            for (const auto& [name, value] : homeVariables (home()))
                setenv (name.c_str(), value.c_str(), 1);

            setenv ("TMPDIR", temporary().c_str(), 1);
        }

        ~PrivateRunFolder() { removeFolder (folder); }

        std::filesystem::path home() const { return folder / "home"; }
        std::filesystem::path temporary() const { return folder / "tmp"; }

        std::filesystem::path folder;
    };

    /** Sends every web request of the process (a loaded plug-in's too) to a proxy that refuses
        it at once, except those to this machine, where tests serve the update service.
    */
    inline void keepWebRequestsOnThisMachine()
    {
        for (const auto* name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            setenv (name, "http://127.0.0.1:9", 1);

        for (const auto* name : { "no_proxy", "NO_PROXY" })
            setenv (name, "127.0.0.1,localhost", 1);
    }
} // namespace ravo::test
