#include "FolderTreeComponent.h"

namespace cv::pluginCore
{
    FolderTreeComponent::FolderTreeComponent (const juce::File& rootFolder, juce::TimeSliceThread& thread)
        : contentsList (&folderFilter, thread)
        , fileTree (listFolders (contentsList, rootFolder))
    {
        // Every row is a folder: no icon needed to tell them apart.
        fileTree.getProperties().set ("noFolderIcon", true);
        fileTree.addListener (this);
        addAndMakeVisible (fileTree);
    }

    juce::DirectoryContentsList& FolderTreeComponent::listFolders (juce::DirectoryContentsList& list, const juce::File& folder)
    {
        // Folders only, hidden ones left out (the listing's default). Set before the tree is made,
        // so that the tree builds its top once and keeps it.
        list.setDirectory (folder, true, false);
        return list;
    }

    FolderTreeComponent::~FolderTreeComponent()
    {
        fileTree.removeListener (this);
    }

    void FolderTreeComponent::resized()
    {
        fileTree.setBounds (getLocalBounds().reduced (1));
    }

    void FolderTreeComponent::selectionChanged()
    {
        const auto folder = fileTree.getSelectedFile (0);

        // A folder deleted or renamed since it was listed is no pick.
        if (folder == juce::File() || ! folder.exists())
            return;

        if (auto* item = fileTree.getSelectedItem (0))
            item->setOpen (true);

        selectedFolder = folder;
        listeners.call ([this, &folder] (Listener& l)
                        { l.folderSelected (*this, folder); });
    }
} // namespace cv::pluginCore
