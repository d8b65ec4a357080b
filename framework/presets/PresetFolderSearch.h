#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace cv::pluginCore
{
    /** The target of a shortcut (on Linux a symbolic link), one level only; any other file, and a
        shortcut whose target can't be read, comes back as it is.
    */
    juce::File resolveShortcut (const juce::File& file);

    /** The path with every symbolic link and "." or ".." step resolved, or an empty File when it
        can't be (a missing entry, a link to nothing).
    */
    juce::File getRealPath (const juce::File& file);

    /** Whether the folder (or the folder a shortcut points at) holds a matching entry.

        whatToLookFor takes juce::File::TypesOfFileToFind bits. When looking for files by a
        wildcard other than "*", every entry (hidden ones too) is followed through its shortcut
        and matched by the wildcard's extension, so a folder named with it counts as well;
        recursive searches descend into linked folders, each real folder once. Looking for
        findDirectories alone checks one level for any folder or link to one. Anything else is a
        plain directory search. Shortcuts that lead nowhere are ignored.

        A search on another thread may be given a flag that, once raised, ends it early (with
        false) between two entries.
    */
    bool containsFiles (const juce::File& folder,
                        int whatToLookFor,
                        bool recursive,
                        const juce::String& wildcard,
                        const std::atomic<bool>* shouldStop = nullptr);
} // namespace cv::pluginCore
