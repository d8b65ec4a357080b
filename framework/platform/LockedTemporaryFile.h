#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** A new, empty, hidden temporary file beside a target, named as juce::TemporaryFile names
        it with useHiddenFile, that this object holds an flock on for as long as it lives: removeStaleTemporaryFiles
        leaves it alone while its writer lives, and takes it once a killed writer left it.
        The file is deleted with this object unless it has replaced the target.
    */
    class LockedTemporaryFile
    {
    public:
        explicit LockedTemporaryFile (const juce::File& target);
        ~LockedTemporaryFile();

        /** Failed, with the system's reason, when no file could be made. */
        const juce::Result& getStatus() const noexcept { return status; }

        const juce::File& getFile() const noexcept { return file; }

        /** Renames the temporary file over the target, in one step. */
        bool overwriteTarget();

    private:
        const juce::File target;
        juce::File file;
        juce::Result status = juce::Result::ok();
        int descriptor = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockedTemporaryFile)
    };
} // namespace cv::pluginCore
