// JUCE's X11 window system, as JUCE's own X11 components use it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "QueuedEventsWaker.h"

namespace juce
{
    // JUCE 7's own entry to its loop, by which its VST3 wrapper hands on the host's word that a
    // socket can be read; its header stays inside juce_events.
    struct LinuxEventLoopInternal
    {
        static void invokeEventLoopCallbackForFd (int);
    };
} // namespace juce

namespace cv::pluginCore::platform
{
    QueuedEventsWaker::QueuedEventsWaker (juce::Component& c)
        : component (c)
    {
    }

    void QueuedEventsWaker::wakeIfEventsWait()
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

        if (component.getPeer() == nullptr || system == nullptr || system->getDisplay() == nullptr)
            return;

        auto* display = system->getDisplay();
        int socket = -1;

        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;

            // What Xlib has already read; asking reads nothing more.
            if (XEventsQueued (display, QueuedAlready) == 0)
                return;

            socket = ConnectionNumber (display);
        }

        // Later, not from inside the refresh, whose window the events may close. A socket that
        // JUCE no longer watches by then has no handler, and nothing happens.
        juce::MessageManager::callAsync ([socket]
                                         { juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (socket); });
    }
} // namespace cv::pluginCore::platform
