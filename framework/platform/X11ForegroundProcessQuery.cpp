#include "X11ForegroundProcessQuery.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace cv::pluginCore::platform
{
    namespace
    {
        /** The first 32-bit item of a window property (Xlib hands format-32 items over as longs). */
        std::optional<unsigned long> readCardinalProperty (::Display* display, ::Window window, Atom property, Atom type)
        {
            if (property == None)
                return std::nullopt;

            Atom actualType = None;
            int actualFormat = 0;
            unsigned long numItems = 0, bytesAfter = 0;
            unsigned char* data = nullptr;

            const auto status = XGetWindowProperty (display, window, property, 0, 1, False, type, &actualType, &actualFormat, &numItems, &bytesAfter, &data);

            std::optional<unsigned long> result;

            if (status == Success && data != nullptr && actualType == type && actualFormat == 32 && numItems > 0)
                result = *reinterpret_cast<unsigned long*> (data);

            if (data != nullptr)
                XFree (data);

            return result;
        }
    } // namespace

    std::unique_ptr<ForegroundProcessQuery> ForegroundProcessQuery::createDefault()
    {
        return std::make_unique<X11ForegroundProcessQuery>();
    }

    X11ForegroundProcessQuery::X11ForegroundProcessQuery()
        : connection (X11Connection::getSharedInstance())
    {
    }

    std::optional<ForegroundProcessQuery::ProcessId> X11ForegroundProcessQuery::getForegroundProcessId()
    {
        auto* display = static_cast<::Display*> (connection->getDisplay());

        if (display == nullptr)
            return std::nullopt;

        X11Connection::ScopedErrorTrap trap (*connection);

        // Only look the names up: a server where nobody ever set these properties has no such
        // atoms yet, and a window manager that starts later creates them.
        if (activeWindowAtom == None)
            activeWindowAtom = XInternAtom (display, "_NET_ACTIVE_WINDOW", True);

        if (processIdAtom == None)
            processIdAtom = XInternAtom (display, "_NET_WM_PID", True);

        const auto activeWindow = readCardinalProperty (display, DefaultRootWindow (display), activeWindowAtom, XA_WINDOW);

        if (! activeWindow.has_value() || *activeWindow == None)
            return std::nullopt;

        // The active window may be destroyed between the two requests: the trap catches that.
        const auto pid = readCardinalProperty (display, static_cast<::Window> (*activeWindow), processIdAtom, XA_CARDINAL);

        if (trap.hasFailed() || ! pid.has_value() || *pid == 0)
            return std::nullopt;

        return static_cast<ProcessId> (*pid);
    }

    ForegroundProcessQuery::ProcessId X11ForegroundProcessQuery::getCurrentProcessId()
    {
        return static_cast<ProcessId> (getpid());
    }
} // namespace cv::pluginCore::platform
