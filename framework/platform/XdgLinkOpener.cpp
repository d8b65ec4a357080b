#include "XdgLinkOpener.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cv::pluginCore::platform
{
    std::unique_ptr<LinkOpener> LinkOpener::createDefault()
    {
        return std::make_unique<XdgLinkOpener>();
    }

    bool XdgLinkOpener::open (const juce::URL& url)
    {
        // Everything the child needs is made before it exists: a child forked from a process
        // with other threads may only make calls that are safe in a signal handler until it
        // starts a program.
        std::string address = url.toString (true).toStdString();
        char xdgOpen[] = "xdg-open";
        char systemBrowser[] = "x-www-browser";
        char* const commands[][3] = { { xdgOpen, address.data(), nullptr },
                                      { systemBrowser, address.data(), nullptr } };

        posix_spawnattr_t attributes;
        posix_spawnattr_init (&attributes);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

        const auto child = fork();

        if (child == 0)
        {
            for (const auto& command : commands)
            {
                pid_t browser = 0;

                if (posix_spawnp (&browser, command[0], nullptr, &attributes, command, environ) == 0)
                    _exit (0);
            }

            _exit (127);
        }

        posix_spawnattr_destroy (&attributes);

        if (child < 0)
            return false;

        // The child ends as soon as the browser has started.
        int status = 0;

        while (waitpid (child, &status, 0) < 0)
            if (errno != EINTR)
                return false;

        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }
} // namespace cv::pluginCore::platform
