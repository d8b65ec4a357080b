#pragma once

// What a window manager or a host does to our windows, done from the tests through their own
// X connection. X11's headers stay in the source file: their macros clash with everything.

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::testing::x11
{
    /** Iconifies or restores the peer's window as a window manager does: it marks the window's
    state (WM_STATE) and unmaps or maps it. JUCE notices neither by itself.
*/
    void setIconified (juce::ComponentPeer&, bool iconified);

    /** A plain window of another "application", mapped on the screen: to embed our windows in,
        or to lie over them. The server fills it with its background, RRGGBB.
    */
    unsigned long createHostWindow (juce::Rectangle<int> bounds, juce::uint32 backgroundRgb = 0);
    void setHostWindowMapped (unsigned long window, bool mapped);
    void destroyHostWindow (unsigned long window);

    /** Moves the X server's pointer to this point of the screen, as a user's hand does: JUCE
        hears of it through the window system, not through a made-up mouse event.
    */
    void movePointerTo (juce::Point<int> screenPosition);

    /** What the X server shows of the peer's window, as the screen holds it (opaque RGB). */
    juce::Image grabWindow (juce::ComponentPeer&);

    /** What the screen shows in this area, whichever windows lie there (opaque RGB). */
    juce::Image grabScreen (juce::Rectangle<int> area);

    /** While it exists, counts the X errors that reach the process's error handler, as in a
        host whose handler would end the process; the handler before it comes back afterwards.
    */
    class ProcessErrorCounter
    {
    public:
        ProcessErrorCounter();
        ~ProcessErrorCounter();

        /** The errors so far, after waiting for every request sent on the tests' connection. */
        int getCount() const;

    private:
        void* previousHandler;

        JUCE_DECLARE_NON_COPYABLE (ProcessErrorCounter)
    };
} // namespace cv::testing::x11
