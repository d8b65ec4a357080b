// Runs the tests on the thread that owns JUCE's message manager, as a host's message thread,
// with a private home folder so that no test reads or writes the user's real settings, and
// with no way out to the network.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>

#include <X11/Xlib.h>

namespace
{
    // Under Xvfb without a window manager JUCE provokes harmless X errors; outside a JUCE
    // application Xlib's default handler would end the process.
    int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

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

    /** Sends every web request of the process (the loaded plug-in's too) to a proxy that
        refuses it at once, except those to this machine, where tests serve the update service.
    */
    void keepWebRequestsOnThisMachine()
    {
        for (const auto* name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            setenv (name, "http://127.0.0.1:9", 1);

        for (const auto* name : { "no_proxy", "NO_PROXY" })
            setenv (name, "127.0.0.1,localhost", 1);
    }
} // namespace

int main (int argc, char** argv)
{
    const TemporaryHome home;
    keepWebRequestsOnThisMachine();

    XInitThreads();
    XSetErrorHandler (ignoreXErrors);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
