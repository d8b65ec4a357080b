#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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

        /** Calls wake when the thread is asked to exit, so that a wait on an event ends. */
        class OnThreadExit : private juce::Thread::Listener
        {
        public:
            OnThreadExit (juce::Thread& threadToWatch, std::function<void()> wakeFunction)
                : thread (threadToWatch)
                , wake (std::move (wakeFunction))
            {
                thread.addListener (this);
            }

            ~OnThreadExit() override { thread.removeListener (this); }

        private:
            void exitSignalSent() override { wake(); }

            juce::Thread& thread;
            std::function<void()> wake;

            JUCE_DECLARE_NON_COPYABLE (OnThreadExit)
        };

    private:
        sem_t semaphore;

        JUCE_DECLARE_NON_COPYABLE (WakeUpEvent)
    };
} // namespace cv::ravo
