#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore::platform
{
    /** Has JUCE handle the X events that wait unseen in its connection's queue.

        JUCE's loop (or the host's, for a plug-in) waits until its X connection's socket can be
        read and then handles every event queued. A call that waits for the server's answer
        (JUCE makes several while it closes a window) reads whatever arrived meanwhile into
        Xlib's queue, out of the socket: the Expose of the area that a closed dialog uncovers
        then waits there, the dialog still showing, until another event comes in, when the
        mouse moves say. Checked on every display refresh, this then runs JUCE's own handler
        of the connection, as the loop would, in a message of its own. Message thread only.
    */
    class QueuedEventsWaker
    {
    public:
        explicit QueuedEventsWaker (juce::Component& componentInTheWindow);

        /** Has the waiting events handled; costs a look at the queue's length otherwise. */
        void wakeIfEventsWait();

    private:
        juce::Component& component;

        JUCE_DECLARE_NON_COPYABLE (QueuedEventsWaker)
    };
} // namespace cv::pluginCore::platform
