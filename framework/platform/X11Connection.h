#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore::platform
{
    /** The plug-in's own connection to the X server, shared by everything in the process.

        JUCE keeps its display connection to itself, so the few window queries the framework
        needs go through this one. The first user opens it, the last one closes it. Without an
        X server (or with no DISPLAY set) the connection is simply absent and callers treat
        what they asked as unknown.

        Message thread only, apart from getSharedInstance.
    */
    class X11Connection
    {
    public:
        ~X11Connection();

        static std::shared_ptr<X11Connection> getSharedInstance();

        /** The Xlib display (a ::Display*), or null when no X server could be reached. */
        void* getDisplay() const noexcept { return display; }

        /** While one exists, X errors raised by this thread's requests are swallowed and
            remembered instead of reaching the process's handler, which in some hosts ends the
            process. A window may vanish at any moment (a host destroys its own window before
            our editor), so every query runs inside one.
        */
        class ScopedErrorTrap
        {
        public:
            /** Traps do not nest; they live only for the span of one query. */
            explicit ScopedErrorTrap (X11Connection&);
            ~ScopedErrorTrap();

            /** Waits for the server to answer everything sent so far; true when an error came back. */
            bool hasFailed();

        private:
            X11Connection& connection;

            JUCE_DECLARE_NON_COPYABLE (ScopedErrorTrap)
        };

    private:
        X11Connection();

        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (X11Connection)
    };
} // namespace cv::pluginCore::platform
