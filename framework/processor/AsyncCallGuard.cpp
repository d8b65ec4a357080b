#include "AsyncCallGuard.h"

namespace cv::pluginCore
{
    AsyncCallGuard::AsyncCallGuard()
        : state (std::make_shared<State>())
    {
    }

    AsyncCallGuard::~AsyncCallGuard()
    {
        const juce::ScopedLock lock (state->lock);
        state->ownerAlive = false;
    }

    void AsyncCallGuard::callAsync (std::function<void()> function)
    {
        juce::MessageManager::callAsync ([shared = state, function = std::move (function)]
                                         {
            // Re-entrant: the call may itself destroy the owner on this thread.
            const juce::ScopedLock lock (shared->lock);

            if (shared->ownerAlive)
                function(); });
    }
} // namespace cv::pluginCore
