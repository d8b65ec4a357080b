#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::pluginCore::GuiUtils
{
    /** Calls a function on the message thread about every intervalMs, on the refreshes of the
        display that shows a component.

        The display's refresh wakes the message thread many times a second anyway. A poll that
        rides on it costs no wake-up of its own, where a juce::Timer adds a wake-up of JUCE's
        timer thread and of the message thread on every tick. Each poll comes on the refresh
        nearest to its due time: polls come every intervalMs on average, each at most half a
        refresh early or late.

        Polls run while the component is in a window; the first is due one interval after
        construction, or comes on the first refresh after that. The component may be deleted
        first: the polls then stop. Message thread only.
    */
    class RefreshPoller : private juce::ComponentListener
    {
    public:
        RefreshPoller (juce::Component& component, int intervalMs, std::function<void()> poll);
        ~RefreshPoller() override;

    private:
        void refreshed();
        void componentBeingDeleted (juce::Component&) override;

        juce::Component::SafePointer<juce::Component> component;
        const double intervalMs;
        std::function<void()> poll;
        double dueMs, lastRefreshMs = 0.0;
        juce::VBlankAttachment attachment;

        JUCE_DECLARE_NON_COPYABLE (RefreshPoller)
    };
} // namespace cv::pluginCore::GuiUtils
