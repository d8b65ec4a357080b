#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** Lets folders through and no files: the opened folders of a folder tree list their
        entries through it.
    */
    class FolderTreeFileFilter : public juce::FileFilter
    {
    public:
        /** The description is the filter's name, as JUCE's file filters carry one. */
        explicit FolderTreeFileFilter (const juce::String& description = "Folders");

        bool isFileSuitable (const juce::File&) const override { return false; }
        bool isDirectorySuitable (const juce::File&) const override { return true; }
    };
} // namespace cv::pluginCore
