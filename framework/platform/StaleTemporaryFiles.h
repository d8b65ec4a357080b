#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Deletes the temporary files that juce::TemporaryFile (target, optionFlags) names after
        target, which a writer killed before it could rename them left behind. Only the names
        that those flags give (hidden, or not) are taken: a user may well name a file of theirs
        like the other kind. Returns how many went.

        A temporary file is taken only when no process holds an flock on it. That alone keeps
        the files of writers that lock their temporary file while they write it
        (LockedTemporaryFile); writers that do not (juce::XmlElement::writeTo,
        juce::PropertiesFile) must create, write and rename theirs while holding target's
        FileWriteLock, and this must be called under that lock too. Only regular files are
        deleted; nothing is followed through a link.
    */
    int removeStaleTemporaryFiles (const juce::File& target, int optionFlags);

    /** True for a name that juce::TemporaryFile (target, optionFlags) may give a temporary file. */
    bool isTemporaryFileName (const juce::String& name, const juce::File& target, int optionFlags);
} // namespace cv::pluginCore
