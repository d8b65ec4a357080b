#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cv::pluginCore::platform
{
    /** Whether a native window can be seen: what the visibility observer polls, since neither
        a host hiding its window nor a minimise reaches any component callback.
        Tests replace it to steer the observer.
    */
    class WindowVisibilityQuery
    {
    public:
        virtual ~WindowVisibilityQuery() = default;

        /** True when the window is on screen and not minimised; when the system cannot tell,
            the window counts as showing unless JUCE knows it is minimised.
        */
        virtual bool isWindowShowing (juce::ComponentPeer&) = 0;

        /** The query for this system's windowing layer. */
        static std::unique_ptr<WindowVisibilityQuery> createDefault();
    };
} // namespace cv::pluginCore::platform
