#include "XdgLinkOpener.h"

#include <cerrno>
#include <dlfcn.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace cv::pluginCore::platform
{
    namespace
    {
        /** Keeps the library that holds this code loaded until the process ends: a thread still
            waiting in it must not lose its code when the host lets the plug-in go.
        */
        void keepThisLibraryLoaded()
        {
            static const auto kept = []
            {
                Dl_info info {};

                return dladdr (reinterpret_cast<void*> (&keepThisLibraryLoaded), &info) != 0
                       && info.dli_fname != nullptr
                       && dlopen (info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
            }();

            juce::ignoreUnused (kept);
        }

        void waitFor (pid_t child)
        {
            int status = 0;

            while (waitpid (child, &status, 0) < 0 && errno == EINTR)
                continue;
        }

        /** Waits for the child on a thread of its own, so that it leaves no defunct entry in the
            host's process table, while the message thread goes on at once. Only this child is
            waited for: the host's other children are the host's.
        */
        void reapWhenItEnds (pid_t child)
        {
            keepThisLibraryLoaded();
            juce::Thread::launch (juce::Thread::Priority::low, [child]
                                  { waitFor (child); });
        }
    } // namespace

    std::unique_ptr<LinkOpener> LinkOpener::createDefault()
    {
        return std::make_unique<XdgLinkOpener>();
    }

    bool XdgLinkOpener::open (const juce::URL& url)
    {
        auto address = url.toString (true).toStdString();

        posix_spawnattr_t attributes;
        posix_spawnattr_init (&attributes);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

        auto started = false;

        for (const auto* program : { "xdg-open", "x-www-browser" })
        {
            char* const arguments[] = { const_cast<char*> (program), address.data(), nullptr };
            pid_t child = 0;

            if (posix_spawnp (&child, program, nullptr, &attributes, arguments, environ) == 0)
            {
                reapWhenItEnds (child);
                started = true;
                break;
            }
        }

        posix_spawnattr_destroy (&attributes);
        return started;
    }
} // namespace cv::pluginCore::platform
