#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace cv::pluginCore
{
    /** Posts calls to the message thread that run only while their owner lives, whichever thread
        destroys the owner.

        A host may destroy a processor on its own thread while a message it posted is queued or
        running; juce::WeakReference and juce::AsyncUpdater are not safe against that. Each call
        posted here shares a small state with the guard: the guard's destructor marks it gone
        under the lock that a running call holds, so a call runs completely before the owner
        goes, or not at all.

        Make the guard the owner's last member, so that it goes first and no call sees a
        half-destroyed owner.
    */
    class AsyncCallGuard
    {
    public:
        AsyncCallGuard();
        /** Waits for a call running on the message thread, and drops the calls still queued. */
        ~AsyncCallGuard();

        /** Posts the function to the message thread. Allocates: not for the audio thread. */
        void callAsync (std::function<void()> function);

    private:
        struct State
        {
            juce::CriticalSection lock;
            bool ownerAlive = true;
        };

        std::shared_ptr<State> state;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AsyncCallGuard)
    };
} // namespace cv::pluginCore
