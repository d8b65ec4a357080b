#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Deletes the temporary files that juce::TemporaryFile names after target (beside it, hidden
        or not) and that a writer killed before it could rename them left behind. Returns how
        many went.

        A temporary file is taken only when no process holds an flock on it. That alone keeps
        the files of writers that lock their temporary file while they write it; writers that do
        not (juce::XmlElement::writeTo, juce::PropertiesFile) must create, write and rename theirs
        while holding target's FileWriteLock, and this must be called under that lock too.
        Only regular files are deleted; nothing is followed through a link.
    */
    int removeStaleTemporaryFiles (const juce::File& target);

    /** True for a name that juce::TemporaryFile gives the temporary files of target. */
    bool isTemporaryFileName (const juce::String& name, const juce::File& target);
} // namespace cv::pluginCore
