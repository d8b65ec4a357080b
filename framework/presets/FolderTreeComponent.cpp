#include "FolderTreeComponent.h"

namespace cv::pluginCore
{
    FolderTreeComponent::FolderTreeComponent (const juce::File& rootFolder, juce::TimeSliceThread& thread)
        : contentsList (&folderFilter, thread)
        , fileTree (contentsList)
    {
        // Folders only, hidden ones left out (the listing's default).
        contentsList.setDirectory (rootFolder, true, false);

        // Every row is a folder: no icon needed to tell them apart.
        fileTree.getProperties().set ("noFolderIcon", true);
        fileTree.addListener (this);
        addAndMakeVisible (fileTree);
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
