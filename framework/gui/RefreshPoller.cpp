#include "RefreshPoller.h"

namespace cv::pluginCore::GuiUtils
{
    RefreshPoller::RefreshPoller (juce::Component& c, int interval, std::function<void()> pollFunction)
        : component (&c)
        , intervalMs ((double) interval)
        , poll (std::move (pollFunction))
        , dueMs (juce::Time::getMillisecondCounterHiRes() + intervalMs)
        , attachment (&c, [this]
                      { refreshed(); })
    {
        jassert (interval > 0 && poll != nullptr);
        c.addComponentListener (this);
    }

    RefreshPoller::~RefreshPoller()
    {
        if (component != nullptr)
            component->removeComponentListener (this);
    }

    void RefreshPoller::componentBeingDeleted (juce::Component&)
    {
        // The attachment lets go of the component while it still exists.
        attachment = {};
    }

    void RefreshPoller::refreshed()
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        const auto halfRefresh = lastRefreshMs > 0.0 ? juce::jmin (0.5 * (now - lastRefreshMs), 0.5 * intervalMs) : 0.0;
        lastRefreshMs = now;

        if (now + halfRefresh < dueMs)
            return;

        // Keeping to the schedule holds the average interval; after a long gap without refreshes
        // (no window for a while) it starts afresh.
        dueMs = now - dueMs > intervalMs ? now + intervalMs : dueMs + intervalMs;
        poll();
    }
} // namespace cv::pluginCore::GuiUtils
