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

        /** Waits for the server only while a request sent has not been answered: a request with
            a reply brings its error first, so a trap around those costs no extra round trip.
        */
        void syncIfUnanswered (::Display* d)
        {
            if (d != nullptr && LastKnownRequestProcessed (d) != NextRequest (d) - 1)
                XSync (d, False);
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
        syncIfUnanswered (asDisplay (connection.display));

        errorReceived = false;
        trappedDisplay = asDisplay (connection.display);
        previousHandler = XSetErrorHandler (recordError);
    }

    X11Connection::ScopedErrorTrap::~ScopedErrorTrap()
    {
        syncIfUnanswered (asDisplay (connection.display));

        XSetErrorHandler (previousHandler);
        previousHandler = nullptr;
        trappedDisplay = nullptr;
    }

    bool X11Connection::ScopedErrorTrap::hasFailed()
    {
        syncIfUnanswered (asDisplay (connection.display));

        return errorReceived;
    }
} // namespace cv::pluginCore::platform
