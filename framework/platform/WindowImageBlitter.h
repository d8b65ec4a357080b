#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore::platform
{
    /** Puts the pixels of an opaque picture straight into the window of the component that
        shows it, past JUCE's repaint.

        JUCE's Linux windows clear every repainted pixel before painting it, even under an opaque
        component; for a picture that changes all over on every display refresh that costs as
        much as the picture itself. Where the component's pixels are the window's one to one,
        this copies the picture's changed pixels into an image the X server reads and hands that
        to the window through JUCE's own connection, in order with JUCE's painting. The parts that
        other components (buttons, say) paint over are repainted as usual, with them.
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
            busy,       // the window still reads the previous columns: try again on the next refresh
            unavailable // not possible here: the component must be repainted
        };

        /** Shows columns of an opaque picture stored as a ring (column x seen is stored column
            (x + start) % width) over the whole component. The picture must be as large as the
            component is in window pixels.
        */
        Result show (const juce::Image& picture, int start, juce::Range<int> columns);

    private:
        juce::Component& component;
        juce::Image windowImage;

        JUCE_DECLARE_NON_COPYABLE (WindowImageBlitter)
    };
} // namespace cv::pluginCore::platform
