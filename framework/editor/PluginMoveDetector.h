#pragma once

#include "framework/gui/RefreshPoller.h"
#include "framework/platform/ForegroundProcessQuery.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** Watches, from inside the host's window, what the editor cannot learn by itself: that
        another application came to the front, that the host window moved, and that the editor
        now shows at an even pixel scale of 2 or more ("retina").

        Polls on the message thread every 59 ms, on the display's refresh while the editor is in
        a window (see RefreshPoller). Moves and scale are only examined while a window of this
        process is in front.
    */
    class PluginMoveDetector
    {
    public:
        struct Listener
        {
            virtual ~Listener() = default;

            virtual void pluginWindowMoved (PluginMoveDetector&) {}
            virtual void hostFocusChanged (PluginMoveDetector&, bool /*otherApplicationInFront*/) {}
            virtual void retinaDisplayChanged (PluginMoveDetector&, bool /*isRetina*/) {}
        };

        /** Checks once at once, then every 59 ms. */
        explicit PluginMoveDetector (juce::Component& editorToWatch,
                                     std::unique_ptr<platform::ForegroundProcessQuery> foregroundQuery = platform::ForegroundProcessQuery::createDefault());

        /** Tells the listener the current retina state at once (even when it is already
            registered), then registers it.
        */
        void addListener (Listener*);
        void removeListener (Listener*);

        bool isRetina() const noexcept { return retina; }

        /** One check: focus, then move, then scale. */
        void check();

        static constexpr int checkIntervalMs = 59;

    private:
        bool isShownAtEvenScale() const;

        juce::ListenerList<Listener> listeners;
        juce::Component::SafePointer<juce::Component> editor;
        juce::Component::SafePointer<juce::Component> topLevelWindow;
        juce::Point<float> lastScreenPosition;
        bool hostInFront = false;
        bool retina = false;
        std::unique_ptr<platform::ForegroundProcessQuery> foreground;
        GuiUtils::RefreshPoller poller;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginMoveDetector)
    };
} // namespace cv::pluginCore
