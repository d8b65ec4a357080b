#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace cv::pluginCore
{
    /** Keeps one listing per open folder of a file tree, beside the tree's own root listing.

        The listings fill on the root listing's time-slice thread; their changes arrive here as
        change messages on the message thread. Message thread only.
    */
    class DirectoryScanner : private juce::ChangeListener
    {
    public:
        struct Listener
        {
            virtual ~Listener() = default;

            /** The root listing now shows another folder: every folder listing was dropped. */
            virtual void rootFolderChanged() = 0;

            /** A listing (the root one or a folder's) has new contents. */
            virtual void folderContentsChanged (const juce::DirectoryContentsList&) = 0;
        };

        DirectoryScanner (juce::DirectoryContentsList& rootList, Listener&);
        ~DirectoryScanner() override;

        /** Lists the folder's files and folders (as far as the root listing's filter lets them
            through), starting a fresh listing.
        */
        void open (const juce::File& folder);

        /** Drops the folder's listing. */
        void close (const juce::File& folder);

        /** Whether the root listing or any folder listing is still reading its folder. */
        bool isStillLoading() const;

    private:
        void changeListenerCallback (juce::ChangeBroadcaster*) override;

        juce::DirectoryContentsList& root;
        Listener& listener;
        juce::File lastRootFolder;
        std::map<juce::File, std::unique_ptr<juce::DirectoryContentsList>> contentsLists;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryScanner)
    };
} // namespace cv::pluginCore
