#pragma once

#include "LinkOpener.h"

namespace cv::pluginCore::platform
{
    /** Opens addresses with the desktop's "xdg-open", else the system's "x-www-browser", found
        on the PATH, in a session of their own.

        The address is the program's one argument, never read by a shell. The host is left with
        no child to wait for: a short-lived child of its own starts the browser and ends at once,
        and is waited for there and then; the browser, orphaned, is the system's to reap.
    */
    class XdgLinkOpener : public LinkOpener
    {
    public:
        bool open (const juce::URL&) override;
    };
} // namespace cv::pluginCore::platform
