/*
 * Counts heap allocations, mutex locks and blocking waits made on a thread while an
 * AudioThreadProbe lives on it. It replaces the global operator new and delete and defines
 * pthread_mutex_lock, pthread_mutex_trylock, pthread_cond_wait and sem_wait so that each counts
 * and then forwards. The armed flag is thread-local and is set only by the probe's constructor and
 * destructor, so work on other threads is never counted. The counters are process-wide atomics,
 * zeroed by resetCounts and read by counts.
 */
#include "AudioThreadProbe.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>

namespace
{
    // This flag is per thread, so a probe on the audio thread ignores allocations and locks made
    // at the same moment by other threads.
    thread_local bool armed = false;
    // Relaxed ordering is enough: the counters are only summed here and read after the probed work
    // is done.
    std::atomic<std::uint64_t> allocations { 0 }, locks { 0 }, waits { 0 };

    template <typename Fn>
    Fn realFunction (const char* name)
    {
        // RTLD_NEXT finds the next definition after this one, the library's own, so the wrapper
        // can forward to it instead of calling itself.
        return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
    }

    void* countedAllocation (std::size_t size)
    {
        if (armed)
            allocations.fetch_add (1, std::memory_order_relaxed);

        // A zero-size request asks malloc for one byte, so new still returns a distinct non-null
        // pointer. When malloc returns null, bad_alloc is thrown, as a throwing operator new must
        // do.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
} // namespace

// Probes do not nest: destroying any probe on a thread disarms that thread, even if another probe
// is still alive there.
AudioThreadProbe::AudioThreadProbe() { armed = true; }
AudioThreadProbe::~AudioThreadProbe() { armed = false; }

AudioThreadProbe::Counts AudioThreadProbe::counts() noexcept
{
    return { allocations.load(), locks.load(), waits.load() };
}

void AudioThreadProbe::resetCounts() noexcept
{
    allocations = 0;
    locks = 0;
    waits = 0;
}

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
// Each replaced new here takes its memory from malloc, so every matching delete hands it to free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* m)
    {
        // The lookup is a function-local static, so it runs once, on the first call.
        static const auto real = realFunction<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
        if (armed)
            locks.fetch_add (1, std::memory_order_relaxed);
        return real (m);
    }

    int pthread_mutex_trylock (pthread_mutex_t* m)
    {
        static const auto real = realFunction<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
        if (armed)
            locks.fetch_add (1, std::memory_order_relaxed);
        return real (m);
    }

    int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m)
    {
        static const auto real = realFunction<int (*) (pthread_cond_t*, pthread_mutex_t*)> ("pthread_cond_wait");
        // A wait is counted before the real call, whether or not the call would have blocked.
        if (armed)
            waits.fetch_add (1, std::memory_order_relaxed);
        return real (c, m);
    }

    int sem_wait (sem_t* s)
    {
        static const auto real = realFunction<int (*) (sem_t*)> ("sem_wait");
        if (armed)
            waits.fetch_add (1, std::memory_order_relaxed);
        return real (s);
    }
}
