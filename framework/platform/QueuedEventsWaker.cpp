// JUCE's X11 window system, as JUCE's own X11 components use it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "QueuedEventsWaker.h"

namespace cv::pluginCore::platform
{
    QueuedEventsWaker::QueuedEventsWaker (juce::Component& c)
        : component (c)
    {
    }

    void QueuedEventsWaker::wakeIfEventsWait()
    {
        auto* peer = component.getPeer();
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

        if (peer == nullptr || system == nullptr || system->getDisplay() == nullptr)
            return;

        auto* display = system->getDisplay();
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        // What Xlib has already read; asking reads nothing more.
        if (XEventsQueued (display, QueuedAlready) == 0)
            return;

        // Sent to the window's own client, ours, and handled by nobody (its type is no atom);
        // coming back through the socket, it makes the loop take the whole queue.
        XEvent wake {};
        wake.xclient.type = ClientMessage;
        wake.xclient.window = (::Window) peer->getNativeHandle();
        wake.xclient.message_type = None;
        wake.xclient.format = 32;
        XSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
        XFlush (display);
    }
} // namespace cv::pluginCore::platform
