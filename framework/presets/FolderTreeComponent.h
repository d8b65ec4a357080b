#pragma once

#include "FileTreeComponent.h"
#include "FolderTreeFileFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** A folder picker for a preset browser: the folders below a root folder as a tree; picking
        one opens it and tells the listeners.

        The folders are read on the given time-slice thread, which the owner runs and which must
        outlive this component. Message thread only.
    */
    class FolderTreeComponent : public juce::Component
        , private juce::FileBrowserListener
    {
    public:
        struct Listener
        {
            virtual ~Listener() = default;
            virtual void folderSelected (FolderTreeComponent&, const juce::File& folder) = 0;
        };

        FolderTreeComponent (const juce::File& rootFolder, juce::TimeSliceThread&);
        ~FolderTreeComponent() override;

        void addListener (Listener* l) { listeners.add (l); }
        void removeListener (Listener* l) { listeners.remove (l); }

        /** The folder picked last (an empty File before the first). */
        const juce::File& getSelectedFolder() const noexcept { return selectedFolder; }

        FileTreeComponent& getFileTree() noexcept { return fileTree; }
        juce::DirectoryContentsList& getContentsList() noexcept { return contentsList; }

        void resized() override;

    private:
        void selectionChanged() override;
        void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
        void fileDoubleClicked (const juce::File&) override {}
        void browserRootChanged (const juce::File&) override {}

        juce::ListenerList<Listener> listeners;
        FolderTreeFileFilter folderFilter;
        juce::DirectoryContentsList contentsList;
        juce::File selectedFolder;
        FileTreeComponent fileTree;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderTreeComponent)
    };
} // namespace cv::pluginCore
