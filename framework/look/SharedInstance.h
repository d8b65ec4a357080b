#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore
{
    /** The process-wide instance of T: made on first use, shared by every caller while anyone
        holds it, destroyed with its last holder. A later call makes a new one.
        Callable from any thread; the spin lock only covers the look-up and the creation.
    */
    template <typename T>
    std::shared_ptr<T> getOrCreateSharedInstance()
    {
        struct Holder
        {
            juce::SpinLock lock;
            std::weak_ptr<T> instance;
        };

        static Holder holder;

        const juce::SpinLock::ScopedLockType sl (holder.lock);

        if (auto existing = holder.instance.lock())
            return existing;

        // Not make_shared: the weak pointer would keep the object's memory until the next creation.
        std::shared_ptr<T> created (new T());
        holder.instance = created;
        return created;
    }
} // namespace cv::pluginCore
