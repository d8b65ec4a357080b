#pragma once

#include "common/IsolatedEnvironment.h"

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace ravo::test
{
    /** A new folder of the test's own in the run's temporary folder, made atomically so that no
        other test or process can have picked the same one, and removed with all it holds when
        this goes, whether the test passed or not.
    */
    class ScratchFolder
    {
    public:
        explicit ScratchFolder (const juce::String& prefix = "ravo-")
            : folder (makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName().toStdString(), prefix.toStdString()).string())
        {
            if (! folder.isDirectory())
                throw std::runtime_error ("no scratch folder could be made in the temporary folder");
        }

        ~ScratchFolder() { removeFolder (folder.getFullPathName().toStdString()); }

        const juce::File& get() const noexcept { return folder; }

    private:
        const juce::File folder;

        JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
    };
} // namespace ravo::test
