/*
 * Resolves one level of symbolic link, and lets a scoped object swap in another resolver through a
 * process-wide atomic pointer that getShortcutResolver reads on each call.
 */
#include "ShortcutResolver.h"

#include <atomic>

namespace cv::pluginCore::platform
{
    namespace
    {
        std::atomic<const ShortcutResolver*> replacementResolver { nullptr };
    } // namespace

    std::optional<juce::File> SymbolicLinkResolver::getShortcutTarget (const juce::File& file) const
    {
        if (file == juce::File() || ! file.isSymbolicLink())
            return std::nullopt;

        // readlink, one level; JUCE gives the link itself back when the target can't be read.
        const auto target = file.getLinkedTarget();
        if (target == file)
            return std::nullopt;

        return target;
    }

    const ShortcutResolver& getShortcutResolver()
    {
        // Built on the first call, even when a replacement is in use.
        static const SymbolicLinkResolver symbolicLinks;

        if (const auto* replacement = replacementResolver.load())
            return *replacement;

        return symbolicLinks;
    }

    // Keeps whatever was installed before, so nested scopes on one thread restore in reverse
    // order.
    ScopedShortcutResolver::ScopedShortcutResolver (const ShortcutResolver& replacement)
        : previous (replacementResolver.exchange (&replacement))
    {
    }

    ScopedShortcutResolver::~ScopedShortcutResolver()
    {
        replacementResolver = previous;
    }
} // namespace cv::pluginCore::platform
