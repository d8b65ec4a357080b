#pragma once

#include "LinkOpener.h"

namespace cv::pluginCore::platform
{
    /** Opens addresses with the desktop's "xdg-open", else the system's "x-www-browser", found
        on the PATH, in a session of their own.

        The address is the program's one argument, never read by a shell. The program is started
        without copying the host's memory, and waited for on a short thread of its own, so that
        the host is left with no defunct child and its message thread never waits for it.
    */
    class XdgLinkOpener : public LinkOpener
    {
    public:
        bool open (const juce::URL&) override;
    };
} // namespace cv::pluginCore::platform
