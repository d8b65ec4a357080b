#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace cv::pluginCore::platform
{
    /** What the preset folder search needs from the system's shortcuts: on Linux a shortcut is a
        symbolic link. Tests replace it to stand in for links the filesystem cannot make.
    */
    class ShortcutResolver
    {
    public:
        virtual ~ShortcutResolver() = default;

        /** The entry a shortcut points at, one level only (it may itself be a shortcut, or missing),
            or nothing when the file is no shortcut or its target cannot be read.
        */
        virtual std::optional<juce::File> getShortcutTarget (const juce::File& file) const = 0;
    };

    /** Symbolic links: a relative target is taken from the link's own folder. */
    class SymbolicLinkResolver : public ShortcutResolver
    {
    public:
        std::optional<juce::File> getShortcutTarget (const juce::File& file) const override;
    };

    /** The resolver in use: symbolic links unless a ScopedShortcutResolver has replaced it. */
    const ShortcutResolver& getShortcutResolver();

    /** Replaces the resolver in use for its lifetime (tests). Not to be nested across threads. */
    class ScopedShortcutResolver
    {
    public:
        explicit ScopedShortcutResolver (const ShortcutResolver& replacement);
        ~ScopedShortcutResolver();

    private:
        const ShortcutResolver* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedShortcutResolver)
    };
} // namespace cv::pluginCore::platform
