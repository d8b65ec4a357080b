#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore::platform
{
    /** Puts the pixels of an opaque picture straight into the window of the component that
        shows it, past JUCE's repaint.

        JUCE's Linux windows clear every repainted pixel before painting it, even under an opaque
        component; for a picture that changes all over on every display refresh that costs as
        much as the picture itself. Where the component's pixels are the window's one to one,
        this keeps a copy of the picture on the X server, sends it only the columns drawn since
        the last call and has the server copy the changed area into the window, in order with
        JUCE's painting through JUCE's own connection. A scrolling picture, stored as a ring,
        then costs this process its new columns rather than all of it on every refresh. The
        parts that other components (buttons, say) paint over are repainted as usual, with them.
        Message thread only.
    */
    class WindowImageBlitter
    {
    public:
        explicit WindowImageBlitter (juce::Component& componentShowingTheImage);
        ~WindowImageBlitter();

        enum class Result
        {
            shown,      // the columns are in the window
            unavailable // not possible here: the component must be repainted
        };

        /** Shows columns of an opaque picture stored as a ring (column x seen is stored column
            (x + start) % width) over the whole component. The picture must be as large as the
            component is in window pixels. storedChanges holds the stored columns that changed
            since the last call, whatever that call returned (a range past the picture means all
            of them).
        */
        Result show (const juce::Image& picture, int start, juce::Range<int> seenColumns, juce::Range<int> storedChanges);

        /** The picture changed in ways show() was not told about: it is sent whole next time. */
        void forgetPicture() noexcept;

    private:
        struct ServerPicture;

        juce::Component& component;
        std::unique_ptr<ServerPicture> serverPicture;
        juce::Range<int> columnsNotSent;

        JUCE_DECLARE_NON_COPYABLE (WindowImageBlitter)
    };
} // namespace cv::pluginCore::platform
