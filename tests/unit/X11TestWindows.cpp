/*
 * Carries out window-manager and host actions, and reads back the screen, on the X display of the
 * shared X11Connection. Each action ends with XSync so the server has handled it before the test
 * goes on. Grabs read a window or a root area with XGetImage and copy it pixel by pixel into an
 * opaque juce::Image. ProcessErrorCounter installs a process-wide Xlib error handler that counts
 * into a file-level counter, and it restores the previous handler when it goes.
 */
#include "X11TestWindows.h"

#include "framework/platform/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace cv::testing::x11
{
    namespace
    {
        ::Display* display()
        {
            // The static holds the shared instance for the rest of the process, so the returned
            // display pointer stays valid.
            static auto connection = pluginCore::platform::X11Connection::getSharedInstance();
            return static_cast<::Display*> (connection->getDisplay());
        }

        int errorsSeenByTheProcess = 0;

        int countError (::Display*, XErrorEvent*)
        {
            // Counting and returning keeps the error away from the default Xlib handler, which
            // ends the process.
            ++errorsSeenByTheProcess;
            return 0;
        }

        ::Window windowOf (juce::ComponentPeer& peer)
        {
            // On X11 the peer's native handle carries the Window id in its pointer value.
            return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
        }
    } // namespace

    void setIconified (juce::ComponentPeer& peer, bool iconified)
    {
        auto* d = display();
        const auto wmState = XInternAtom (d, "WM_STATE", False);
        // WM_STATE holds two 32-bit items, the state and an icon window (0 here). Xlib takes
        // format-32 data as an array of long.
        const long state[] = { iconified ? IconicState : NormalState, 0 };
        XChangeProperty (d, windowOf (peer), wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (state), 2);

        if (iconified)
            XUnmapWindow (d, windowOf (peer));
        else
            XMapWindow (d, windowOf (peer));

        XSync (d, False);
    }

    unsigned long createHostWindow (juce::Rectangle<int> bounds, juce::uint32 backgroundRgb)
    {
        auto* d = display();
        const auto window = XCreateSimpleWindow (d, DefaultRootWindow (d), bounds.getX(), bounds.getY(), (unsigned) bounds.getWidth(), (unsigned) bounds.getHeight(), 0, 0, backgroundRgb);
        XMapWindow (d, window);
        XSync (d, False);
        return window;
    }

    void setHostWindowMapped (unsigned long window, bool mapped)
    {
        auto* d = display();

        if (mapped)
            XMapWindow (d, window);
        else
            XUnmapWindow (d, window);

        XSync (d, False);
    }

    void destroyHostWindow (unsigned long window)
    {
        auto* d = display();
        XDestroyWindow (d, window);
        XSync (d, False);
    }

    void movePointerTo (juce::Point<int> screenPosition)
    {
        auto* d = display();
        XWarpPointer (d, None, DefaultRootWindow (d), 0, 0, 0, 0, screenPosition.x, screenPosition.y);
        XSync (d, False);
    }

    namespace
    {
        juce::Image grab (::Window window, juce::Rectangle<int> area)
        {
            // XGetImage can fail, for example for an area outside the window. An empty image then
            // comes back, and the callers' isValid checks catch it.
            auto* pixels = XGetImage (display(), window, area.getX(), area.getY(), (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);
            if (pixels == nullptr)
                return {};

            juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    result.setPixelAt (x, y, juce::Colour ((juce::uint32) XGetPixel (pixels, x, y) | 0xff000000u));

            XDestroyImage (pixels);
            return result;
        }
    } // namespace

    juce::Image grabWindow (juce::ComponentPeer& peer)
    {
        auto* d = display();
        // Syncing first makes the server finish the drawing requests already sent on this
        // connection before the read.
        XSync (d, False);

        XWindowAttributes attributes {};
        if (XGetWindowAttributes (d, windowOf (peer), &attributes) == 0)
            return {};

        // The area starts at the window's own origin and covers its current width and height.
        return grab (windowOf (peer), { attributes.width, attributes.height });
    }

    juce::Image grabScreen (juce::Rectangle<int> area)
    {
        auto* d = display();
        XSync (d, False);
        return grab (DefaultRootWindow (d), area);
    }

    ProcessErrorCounter::ProcessErrorCounter()
        : previousHandler (reinterpret_cast<void*> (XSetErrorHandler (countError)))
    {
        // Counts start from zero for each counter.
        errorsSeenByTheProcess = 0;
    }

    ProcessErrorCounter::~ProcessErrorCounter()
    {
        // Syncing before restoring the previous handler means errors of requests already sent are
        // counted here and never reach that handler.
        XSync (display(), False);
        XSetErrorHandler (reinterpret_cast<XErrorHandler> (previousHandler));
    }

    int ProcessErrorCounter::getCount() const
    {
        // Waits for every sent request, so the errors they cause have arrived before the count is
        // read.
        XSync (display(), False);
        return errorsSeenByTheProcess;
    }
} // namespace cv::testing::x11
