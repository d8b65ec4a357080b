#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

namespace cv::pluginCore
{
    class FileTreeComponent;

    /** One file or folder of a FileTreeComponent.

        Its system icon, and whether a folder holds any sub-folder (which decides its open/close
        button in a tree of folders), are found on the listing's time-slice thread, so that a
        huge or slow folder never holds up the message thread. The icon is looked for once: a
        file without one stays without.
    */
    class FileListTreeItem : public juce::TreeViewItem
        , private juce::TimeSliceClient
        , private juce::AsyncUpdater
    {
    public:
        FileListTreeItem (const juce::File&, FileTreeComponent& owner, juce::TimeSliceThread&);
        ~FileListTreeItem() override;

        const juce::File& getFile() const noexcept { return file; }

        /** Whether the listing showed a folder here. */
        bool isFolder() const noexcept { return folder; }

        /** Takes what the folder's listing says about the file, and looks for sub-folders anew. */
        void update (const juce::DirectoryContentsList::FileInfo&);

        /** Called with the file when the item opens (true) or closes (false). */
        std::function<void (const juce::File&, bool isNowOpen)> onOpennessChanged;

        /** Never in a tree that lists files; in a tree of folders, only for a folder that the
            filter accepts and that holds a sub-folder (or a link to one). Until the time-slice
            thread has looked, the item offers no button.
        */
        bool mightContainSubItems() override;
        juce::String getUniqueName() const override;
        void itemOpennessChanged (bool isNowOpen) override;
        int getItemHeight() const override;
        void paintItem (juce::Graphics&, int width, int height) override;
        void itemClicked (const juce::MouseEvent&) override;
        void itemDoubleClicked (const juce::MouseEvent&) override;
        void itemSelectionChanged (bool isNowSelected) override;
        juce::String getAccessibilityName() override;
        juce::var getDragSourceDescription() override;

    private:
        int useTimeSlice() override;
        void handleAsyncUpdate() override;
        void fetchIcon (bool onlyIfCached);
        void lookForSubFolders();

        const juce::File file;
        FileTreeComponent& owner;
        bool folder = false;
        juce::TimeSliceThread& thread;
        juce::CriticalSection iconLock;
        juce::Image icon;
        juce::String sizeText, timeText;

        bool iconLookDue = true;                         // message thread
        bool subFolderLookDue = true;                    // message thread
        std::atomic<bool> subFolderLookWanted { false }; // handed to the time-slice thread
        std::atomic<bool> hasSubFolders { false };
        std::atomic<bool> stopLooking { false };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileListTreeItem)
    };
} // namespace cv::pluginCore
