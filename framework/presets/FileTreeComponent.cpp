/*
 * Keeps a TreeView of FileListTreeItems in step with folder listings. The private Controller owns
 * a DirectoryScanner built on the component's DirectoryContentsList. It answers the scanner's
 * reports of a new root folder and of changed folder listings by making, updating, removing and
 * sorting items, and it keeps a map from each file to its item. Opening an item asks the scanner
 * to open that folder; closing it closes the folder's listing and drops its sub-items. A selection
 * asked for before its item exists waits in the controller until a listing brings the item.
 */
#include "FileTreeComponent.h"

#include "DirectoryScanner.h"
#include "FileListTreeItem.h"

#include <map>
#include <optional>
#include <set>

namespace cv::pluginCore
{
    /** Builds the tree's items from the listings: one item per listed entry, the sub-items of
        each open folder from that folder's own listing.
    */
    class FileTreeComponent::Controller : private DirectoryScanner::Listener
    {
    public:
        explicit Controller (FileTreeComponent& tree)
            : owner (tree)
            , scanner (tree.directoryContentsList, *this)
        {
            // The root listing may already hold entries before the controller listens, so they are
            // read at once.
            rootFolderChanged();
            folderContentsChanged (owner.directoryContentsList);
        }

        ~Controller() override
        {
            // The items' callbacks capture the controller, so every item goes before the map and
            // the scanner do.
            owner.deleteRootItem();
        }

        void setSelectedFile (const juce::File& file)
        {
            // Stored even when the item exists; resolvePendingSelection clears the wait at once in
            // that case.
            pendingSelection = file;
            resolvePendingSelection();
        }

        /** Another item picked meanwhile (by the user) ends a selection still waiting. */
        void itemSelected (const FileListTreeItem& item)
        {
            if (pendingSelection.has_value() && item.getFile() != *pendingSelection)
                pendingSelection.reset();
        }

    private:
        void rootFolderChanged() override
        {
            // A new root invalidates every item, so the tree and the map are rebuilt from scratch,
            // with the new root as the map's only entry.
            owner.deleteRootItem();
            itemForFile.clear();
            owner.setRootItem (makeItem (owner.directoryContentsList.getDirectory()).release());
        }

        void folderContentsChanged (const juce::DirectoryContentsList& list) override
        {
            // A listing whose folder has no item (closed or forgotten meanwhile) is ignored.
            const auto found = itemForFile.find (list.getDirectory());
            if (found == itemForFile.end())
                return;

            auto& parent = *found->second;

            // Asked first: a listing that was complete before its entries were read stays complete.
            const auto stillLoading = list.isStillLoading();
            std::set<juce::File> listed;

            juce::DirectoryContentsList::FileInfo info;
            for (int i = 0; list.getFileInfo (i, info); ++i)
            {
                const auto file = list.getDirectory().getChildFile (info.filename);
                listed.insert (file);

                // An existing item is reused, so its openness and selection survive a refresh.
                auto* item = findItem (file);
                if (item == nullptr)
                {
                    item = makeItem (file).release();
                    parent.addSubItem (item);
                }

                // Re-opening an open sub-folder re-reads its listing as well, which is how a
                // refresh reaches every open folder.
                if (item->isOpen() && info.isDirectory)
                    scanner.open (file);

                item->update (info);
            }

            // A partly read listing would remove entries that are merely not read yet, so removal
            // waits for a complete one.
            if (stillLoading)
                return;

            // The loop walks backwards so that removing an item does not shift the indices still
            // to visit.
            for (int i = parent.getNumSubItems(); --i >= 0;)
            {
                if (auto* item = dynamic_cast<FileListTreeItem*> (parent.getSubItem (i)); item != nullptr && listed.count (item->getFile()) == 0)
                {
                    forgetBranch (*item);
                    // The map entry goes before removeSubItem deletes the item, while getFile is
                    // still valid.
                    itemForFile.erase (item->getFile());
                    parent.removeSubItem (i);
                }
            }

            SiblingOrder order;
            parent.sortSubItems (order);
            // A newly listed item may be the selection still waiting.
            resolvePendingSelection();
        }

        std::unique_ptr<FileListTreeItem> makeItem (const juce::File& file)
        {
            auto item = std::make_unique<FileListTreeItem> (file, owner, owner.directoryContentsList.getTimeSliceThread());

            // The captured raw pointer stays valid because the tree deletes its items before the
            // controller goes.
            item->onOpennessChanged = [this, raw = item.get()] (const juce::File& folder, bool isNowOpen)
            {
                if (isNowOpen)
                {
                    // The root's folder has a listing already: a second one would read it twice
                    // and, with other type flags, fight the first over the items.
                    if (raw == owner.getRootItem())
                        folderContentsChanged (owner.directoryContentsList);
                    else
                        scanner.open (folder);

                    return;
                }

                // Opened again, the folder is read afresh.
                forgetBranch (*raw);
                // The children's map entries were erased in forgetBranch, so deleting them here
                // leaves no dangling pointers in the map.
                raw->clearSubItems();
            };

            // A later item for the same file replaces the earlier entry.
            itemForFile[file] = item.get();
            return item;
        }

        FileListTreeItem* findItem (const juce::File& file) const
        {
            const auto found = itemForFile.find (file);
            return found != itemForFile.end() ? found->second : nullptr;
        }

        /** Closes the item's folder and those of its descendants, and forgets the descendants. */
        void forgetBranch (FileListTreeItem& item)
        {
            // The folder is closed first, then each descendant in turn, depth first.
            scanner.close (item.getFile());

            for (int i = 0; i < item.getNumSubItems(); ++i)
            {
                if (auto* child = dynamic_cast<FileListTreeItem*> (item.getSubItem (i)))
                {
                    forgetBranch (*child);
                    itemForFile.erase (child->getFile());
                }
            }
        }

        void resolvePendingSelection()
        {
            if (! pendingSelection.has_value())
                return;

            if (auto* item = findItem (*pendingSelection))
            {
                pendingSelection.reset();
                // Passing true deselects every other item, so only this one is selected.
                item->setSelected (true, true);
                return;
            }

            // Until the item shows up (its folder opened), nothing else looks selected.
            if (! scanner.isStillLoading())
                owner.clearSelectedItems();
        }

        /** The order of siblings: by full path, as the system's own file browser sorts them. */
        struct SiblingOrder
        {
            static int compareElements (juce::TreeViewItem* first, juce::TreeViewItem* second)
            {
                const auto* a = dynamic_cast<FileListTreeItem*> (first);
                const auto* b = dynamic_cast<FileListTreeItem*> (second);

                // Items of another type compare as equal.
                if (a == nullptr || b == nullptr)
                    return 0;

                const auto& pathA = a->getFile().getFullPathName();
                const auto& pathB = b->getFile().getFullPathName();

#if JUCE_WINDOWS
                // On Windows, folders come first, then case-insensitive order.
                if (a->isFolder() != b->isFolder())
                    return a->isFolder() ? -1 : 1;

                return pathA.toLowerCase().compare (pathB.toLowerCase());
#elif JUCE_LINUX || JUCE_BSD
                // Case-insensitive first, and case-sensitive only to break ties: "A" and "a" are
                // equal in upper case, and then "A" (65) sorts before "a" (97).
                const auto order = pathA.toUpperCase().compare (pathB.toUpperCase());
                return order != 0 ? order : pathA.compare (pathB);
#else
                return pathA.toLowerCase().compare (pathB.toLowerCase());
#endif
            }
        };

        FileTreeComponent& owner;
        // The pointers are owned by the tree, not by the map.
        std::map<juce::File, FileListTreeItem*> itemForFile;
        DirectoryScanner scanner;
        std::optional<juce::File> pendingSelection;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller)
    };

    //==============================================================================
    FileTreeComponent::FileTreeComponent (juce::DirectoryContentsList& listToShow)
        : juce::DirectoryContentsDisplayComponent (listToShow)
    {
        // controller is the last member, so it is destroyed first, while the tree is still whole.
        controller = std::make_unique<Controller> (*this);
        // The root folder itself is hidden: its entries form the top level.
        setRootItemVisible (false);
    }

    FileTreeComponent::~FileTreeComponent() = default;

    int FileTreeComponent::getNumSelectedFiles() const
    {
        return getNumSelectedItems();
    }

    juce::File FileTreeComponent::getSelectedFile (int index) const
    {
        if (const auto* item = dynamic_cast<const FileListTreeItem*> (getSelectedItem (index)))
            return item->getFile();

        // An empty File for an index with no selected item, or for an item of another type.
        return {};
    }

    void FileTreeComponent::deselectAllFiles()
    {
        clearSelectedItems();
    }

    void FileTreeComponent::scrollToTop()
    {
        getViewport()->getVerticalScrollBar().setCurrentRangeStart (0);
    }

    void FileTreeComponent::setSelectedFile (const juce::File& file)
    {
        controller->setSelectedFile (file);
    }

    void FileTreeComponent::itemSelectionChanged (FileListTreeItem& item, bool isNowSelected)
    {
        if (isNowSelected)
            controller->itemSelected (item);

        // Listeners hear deselections as well as selections.
        sendSelectionChangeMessage();
    }

    void FileTreeComponent::refresh()
    {
        directoryContentsList.refresh();

        // A listing whose folder is gone empties without a word: say it, so the items go too.
        if (! directoryContentsList.isStillLoading())
            directoryContentsList.sendChangeMessage();
    }

    void FileTreeComponent::setItemHeight (int newHeight)
    {
        // An unchanged height leaves the tree alone.
        if (itemHeight == newHeight)
            return;

        itemHeight = newHeight;

        // Makes the tree lay its rows out again with the new height.
        if (auto* root = getRootItem())
            root->treeHasChanged();
    }
} // namespace cv::pluginCore
