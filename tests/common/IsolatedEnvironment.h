#pragma once

// A private home folder and no way out to the network, for programs that run the plug-in
// outside a host: the tests and the benchmark.

#include <cstdlib>
#include <filesystem>

namespace ravo::test
{
    /** A fresh home folder for the run, set before JUCE or the plug-in look anything up. */
    struct TemporaryHome
    {
        TemporaryHome()
        {
            char pattern[] = "/tmp/ravo-test-home-XXXXXX";
            if (mkdtemp (pattern) == nullptr)
                std::abort();

            folder = pattern;
            setenv ("HOME", pattern, 1);
            setenv ("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
            setenv ("XDG_DATA_HOME", (folder / ".local/share").c_str(), 1);
            setenv ("XDG_CACHE_HOME", (folder / ".cache").c_str(), 1);
            setenv ("XDG_DATA_DIRS", (folder / "share").c_str(), 1);
        }

        ~TemporaryHome()
        {
            std::error_code ignored;
            std::filesystem::remove_all (folder, ignored);
        }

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
