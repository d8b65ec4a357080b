/*
 * Keeps one DirectoryContentsList per open folder, each built with the root listing's filter and
 * time-slice thread, and sends every change message, from the root or from a folder listing, to
 * the single Listener. When the root listing moves to another folder, all folder listings are
 * dropped before the listener hears of it. Any other root change refreshes every open folder
 * listing.
 */
#include "DirectoryScanner.h"

namespace cv::pluginCore
{
    DirectoryScanner::DirectoryScanner (juce::DirectoryContentsList& rootList, Listener& l)
        : root (rootList)
        , listener (l)
        , lastRootFolder (rootList.getDirectory())
    {
        root.addChangeListener (this);
    }

    DirectoryScanner::~DirectoryScanner()
    {
        root.removeChangeListener (this);
    }

    void DirectoryScanner::open (const juce::File& folder)
    {
        // operator[] adds an empty entry for a folder not yet open, so opening the same folder
        // again reuses its listing and only re-reads it.
        auto& list = contentsLists[folder];

        if (list == nullptr)
        {
            list = std::make_unique<juce::DirectoryContentsList> (root.getFilter(), root.getTimeSliceThread());
            list->addChangeListener (this);
        }

        list->setDirectory (folder, true, true);
        list->refresh();
    }

    void DirectoryScanner::close (const juce::File& folder)
    {
        contentsLists.erase (folder);
    }

    bool DirectoryScanner::isStillLoading() const
    {
        return root.isStillLoading()
               || std::any_of (contentsLists.begin(), contentsLists.end(), [] (const auto& entry)
                               { return entry.second->isStillLoading(); });
    }

    void DirectoryScanner::changeListenerCallback (juce::ChangeBroadcaster* source)
    {
        if (source == &root)
        {
            if (root.getDirectory() != lastRootFolder)
            {
                lastRootFolder = root.getDirectory();
                contentsLists.clear();
                listener.rootFolderChanged();
            }
            else
            {
                for (auto& entry : contentsLists)
                    entry.second->refresh();
            }

            listener.folderContentsChanged (root);
            return;
        }

        // A message from a listing that close() has already erased matches no entry and is
        // ignored.
        for (const auto& entry : contentsLists)
        {
            if (entry.second.get() == source)
            {
                listener.folderContentsChanged (*entry.second);
                return;
            }
        }
    }
} // namespace cv::pluginCore
