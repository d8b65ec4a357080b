#include "WakeUpEvent.h"

#include <cerrno>

namespace cv::ravo
{
    WakeUpEvent::WakeUpEvent()
    {
        [[maybe_unused]] const auto result = sem_init (&semaphore, 0, 0);
        jassert (result == 0);
    }

    WakeUpEvent::~WakeUpEvent()
    {
        sem_destroy (&semaphore);
    }

    void WakeUpEvent::signal() noexcept
    {
        sem_post (&semaphore);
    }

    void WakeUpEvent::wait() noexcept
    {
        while (sem_wait (&semaphore) != 0 && errno == EINTR)
        {
        }

        // Signals given so far are answered by the work that follows this wake-up.
        while (sem_trywait (&semaphore) == 0)
        {
        }
    }
} // namespace cv::ravo
