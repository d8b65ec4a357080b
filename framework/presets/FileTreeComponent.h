#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cv::pluginCore
{
    class FileListTreeItem;

    /** A tree of the files and folders of a juce::DirectoryContentsList that reads a folder
        only when it is opened, on the listing's time-slice thread.

        As JUCE's own file tree, except that in a tree of folders alone only a folder that
        holds sub-folders offers an open/close button (in a tree that lists files, none does),
        and that rows are painted across the indentation margin.

        Message thread only. A folder deleted or renamed while shown drops out (or comes back
        under its new name) when its parent's listing is refreshed.
    */
    class FileTreeComponent : public juce::TreeView
        , public juce::DirectoryContentsDisplayComponent
    {
    public:
        explicit FileTreeComponent (juce::DirectoryContentsList& listToShow);
        ~FileTreeComponent() override;

        int getNumSelectedFiles() const override;
        /** The file of the index-th selected item, depth first; an empty File when there is none. */
        juce::File getSelectedFile (int index = 0) const override;
        void deselectAllFiles() override;
        void scrollToTop() override;

        /** Selects the file's item, at once or once it exists (when its folder is opened); while
            it does not and no listing is still loading, nothing is selected. Selecting another
            item meanwhile ends the wait.
        */
        void setSelectedFile (const juce::File&) override;

        /** Reads the root folder and every open folder again. */
        void refresh();

        void setDragAndDropDescription (const juce::String& description) { dragAndDropDescription = description; }
        const juce::String& getDragAndDropDescription() const noexcept { return dragAndDropDescription; }

        void setItemHeight (int newHeight);
        int getItemHeight() const noexcept { return itemHeight; }

    private:
        class Controller;
        friend class FileListTreeItem;

        void itemSelectionChanged (FileListTreeItem&, bool isNowSelected);

        juce::String dragAndDropDescription;
        int itemHeight = 22;
        std::unique_ptr<Controller> controller;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileTreeComponent)
    };
} // namespace cv::pluginCore
