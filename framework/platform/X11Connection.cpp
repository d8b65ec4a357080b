#include "X11Connection.h"

#include <X11/Xlib.h>

#include <atomic>

namespace cv::pluginCore::platform
{
    namespace
    {
        // Xlib's error handler is process-wide; only the message thread installs this one.
        std::atomic<bool> errorReceived { false };
        XErrorHandler previousHandler = nullptr;
        ::Display* trappedDisplay = nullptr;

        // Errors of other connections (JUCE's own) arriving meanwhile are ignored, as JUCE does.
        int recordError (::Display* d, XErrorEvent*)
        {
            if (d == trappedDisplay)
                errorReceived = true;

            return 0;
        }

        ::Display* asDisplay (void* d) noexcept { return static_cast<::Display*> (d); }

        /** Waits for the server to answer every request sent so far. A request that waits for its
            reply already has: its errors, and those of every request before it, have come back
            with the reply, and another round trip to the server would tell nothing new.
        */
        void syncIfUnanswered (void* d)
        {
            if (auto* display = asDisplay (d); display != nullptr && XNextRequest (display) - 1 > LastKnownRequestProcessed (display))
                XSync (display, False);
        }
    } // namespace

    X11Connection::X11Connection()
        : display (XOpenDisplay (nullptr))
    {
    }

    X11Connection::~X11Connection()
    {
        if (display != nullptr)
            XCloseDisplay (asDisplay (display));
    }

    std::shared_ptr<X11Connection> X11Connection::getSharedInstance()
    {
        static juce::SpinLock lock;
        static std::weak_ptr<X11Connection> instance;

        const juce::SpinLock::ScopedLockType sl (lock);

        if (auto existing = instance.lock())
            return existing;

        std::shared_ptr<X11Connection> created (new X11Connection());
        instance = created;
        return created;
    }

    //==============================================================================
    X11Connection::ScopedErrorTrap::ScopedErrorTrap (X11Connection& c)
        : connection (c)
    {
        syncIfUnanswered (connection.display);

        errorReceived = false;
        trappedDisplay = asDisplay (connection.display);
        previousHandler = XSetErrorHandler (recordError);
    }

    X11Connection::ScopedErrorTrap::~ScopedErrorTrap()
    {
        syncIfUnanswered (connection.display);

        XSetErrorHandler (previousHandler);
        previousHandler = nullptr;
        trappedDisplay = nullptr;
    }

    bool X11Connection::ScopedErrorTrap::hasFailed()
    {
        syncIfUnanswered (connection.display);

        return errorReceived;
    }
} // namespace cv::pluginCore::platform
