// The plug-in's own X connection: an error trap keeps the errors of its requests from the
// process's handler and reports them, whether a request waits for a reply or not.

#include "EditorTestHelpers.h"
#include "X11TestWindows.h"

#include "framework/platform/X11Connection.h"

#include <X11/Xlib.h>

namespace
{
    using cv::pluginCore::platform::X11Connection;

    TEST (X11Connection, ATrapKeepsTheErrorsOfItsRequestsAndReportsThem)
    {
        CV_SKIP_WITHOUT_SCREEN();

        auto connection = X11Connection::getSharedInstance();
        auto* display = static_cast<::Display*> (connection->getDisplay());

        const auto gone = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow (display, gone);
        XSync (display, False);

        const cv::testing::x11::ProcessErrorCounter errorsSeenByTheProcess;
        XWindowAttributes attributes {};

        {
            X11Connection::ScopedErrorTrap trap (*connection);
            EXPECT_EQ (XGetWindowAttributes (display, gone, &attributes), 0);
            EXPECT_TRUE (trap.hasFailed());
        }

        // A request without a reply: its error is waited for.
        {
            X11Connection::ScopedErrorTrap trap (*connection);
            XMapWindow (display, gone);
            EXPECT_TRUE (trap.hasFailed());
        }

        // Nobody asks, and the error still stays inside the trap.
        {
            X11Connection::ScopedErrorTrap trap (*connection);
            XMapWindow (display, gone);
        }

        // An error of a request sent before the trap is the process's; the query inside fails nothing.
        XMapWindow (display, gone);

        {
            X11Connection::ScopedErrorTrap trap (*connection);
            EXPECT_NE (XGetWindowAttributes (display, DefaultRootWindow (display), &attributes), 0);
            EXPECT_FALSE (trap.hasFailed());
        }

        XSync (display, False);
        EXPECT_EQ (errorsSeenByTheProcess.getCount(), 1);
    }
} // namespace
