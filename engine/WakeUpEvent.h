#pragma once

#include <juce_core/juce_core.h>

#include <semaphore.h>

namespace cv::ravo
{
    /** An auto-reset event that the audio thread may signal: signal() takes no lock and never
    waits, unlike juce::WaitableEvent::signal(), which locks a mutex. It is a POSIX semaphore,
    whose sem_post is lock-free and async-signal-safe. Signals given while nobody waits
    collapse into one wake-up.
    */
    class WakeUpEvent
    {
    public:
        WakeUpEvent();
        ~WakeUpEvent();

        /** Wakes the waiting thread, or the next wait() at once. Real-time safe. */
        void signal() noexcept;

        /** Blocks until signalled, then consumes every signal given so far. */
        void wait() noexcept;

    private:
        sem_t semaphore;

        JUCE_DECLARE_NON_COPYABLE (WakeUpEvent)
    };
} // namespace cv::ravo
