#pragma once

#include "ForegroundProcessQuery.h"
#include "X11Connection.h"

namespace cv::pluginCore::platform
{
    /** The foreground process on X11: the window manager names the active window on the root
        window (_NET_ACTIVE_WINDOW), and well-behaved clients put their process ID on their
        windows (_NET_WM_PID). Without a window manager, or for a window that does not say, the
        answer is unknown.
    */
    class X11ForegroundProcessQuery : public ForegroundProcessQuery
    {
    public:
        X11ForegroundProcessQuery();

        std::optional<ProcessId> getForegroundProcessId() override;
        ProcessId getCurrentProcessId() override;

    private:
        std::shared_ptr<X11Connection> connection;
        unsigned long activeWindowAtom = 0, processIdAtom = 0; // Xlib Atoms, looked up once they exist

        JUCE_DECLARE_NON_COPYABLE (X11ForegroundProcessQuery)
    };
} // namespace cv::pluginCore::platform
