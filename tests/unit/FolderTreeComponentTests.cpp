// The file and folder trees: folders read only when opened and never on the message thread,
// open/close buttons only where there is something to open, the order of siblings, the folder
// picker's callback, folders that change on disk while shown, and a file's icon looked for once.

#include "EditorTestHelpers.h"
#include "ScratchFolder.h"
#include "framework/platform/ShortcutResolver.h"
#include "framework/presets/FileListTreeItem.h"
#include "framework/presets/FolderTreeComponent.h"

#include <gtest/gtest.h>

using cv::pluginCore::FileListTreeItem;
using cv::pluginCore::FileTreeComponent;
using cv::pluginCore::FolderTreeComponent;
using cv::testing::runFor;
using cv::testing::runUntil;

namespace
{
    /** The names of the item's sub-items, in order, separated by commas. */
    juce::String namesBelow (juce::TreeViewItem* item)
    {
        juce::StringArray names;

        if (item != nullptr)
            for (int i = 0; i < item->getNumSubItems(); ++i)
                if (auto* child = dynamic_cast<FileListTreeItem*> (item->getSubItem (i)))
                    names.add (child->getFile().getFileName());

        return names.joinIntoString (", ");
    }

    FileListTreeItem* childNamed (juce::TreeViewItem* item, const juce::String& name)
    {
        if (item != nullptr)
            for (int i = 0; i < item->getNumSubItems(); ++i)
                if (auto* child = dynamic_cast<FileListTreeItem*> (item->getSubItem (i)); child != nullptr && child->getFile().getFileName() == name)
                    return child;

        return nullptr;
    }

    /** A temporary root folder:
        Alpha/Inner/Deeper, Bass (empty), Chords (one file), Drums (only a link to Alpha), and a
        loose file; plus the thread the listings are read on.
    */
    struct FolderTrees : ::testing::Test
    {
        FolderTrees()
        {
            root.getChildFile ("Alpha/Inner/Deeper").createDirectory();
            root.getChildFile ("Bass").createDirectory();
            EXPECT_TRUE (root.getChildFile ("Chords/Only.cvpreset").create());
            root.getChildFile ("Drums").createDirectory();
            EXPECT_TRUE (root.getChildFile ("Alpha").createSymbolicLink (root.getChildFile ("Drums/link"), true));
            EXPECT_TRUE (root.getChildFile ("loose.cvpreset").create());
            thread.startThread();
        }

        ~FolderTrees() override { thread.stopThread (5000); }

        /** Lets the listings and the sub-folder checks finish. */
        static bool settle (const std::function<bool()>& condition)
        {
            const auto met = runUntil (condition, 5000);
            runFor (100);
            return met;
        }

        const ravo::test::ScratchFolder scratch { "ravo-tree-" };
        const juce::File& root = scratch.get();
        juce::TimeSliceThread thread { "tree listings" };
    };

    struct Picks : FolderTreeComponent::Listener
    {
        void folderSelected (FolderTreeComponent&, const juce::File& folder) override { folders.add (folder); }
        juce::Array<juce::File> folders;
    };
} // namespace

//==============================================================================
TEST_F (FolderTrees, FoldersAreListedSortedAndReadOnlyWhenOpened)
{
    FolderTreeComponent tree (root, thread);
    auto* top = tree.getFileTree().getRootItem();

    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Alpha, Bass, Chords, Drums"; }));
    EXPECT_EQ (namesBelow (top), "Alpha, Bass, Chords, Drums") << "folders only";

    // Alpha holds Inner, which holds Deeper: nothing below Alpha is read before it opens.
    auto* alpha = childNamed (top, "Alpha");
    ASSERT_NE (alpha, nullptr);
    EXPECT_EQ (alpha->getNumSubItems(), 0);

    alpha->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (alpha) == "Inner"; }));
    EXPECT_EQ (childNamed (alpha, "Inner")->getNumSubItems(), 0);

    // Closed, the folder forgets its items; opened again, it reads them afresh, once.
    alpha->setOpen (false);
    EXPECT_EQ (alpha->getNumSubItems(), 0);
    alpha->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return alpha->getNumSubItems() > 0; }));
    EXPECT_EQ (namesBelow (alpha), "Inner");
}

TEST_F (FolderTrees, OnlyFoldersHoldingFoldersOfferToOpen)
{
    FolderTreeComponent tree (root, thread);
    auto* top = tree.getFileTree().getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Alpha, Bass, Chords, Drums"; }));

    // The first question starts the look on the listing thread; the answer comes a little later.
    for (const auto* name : { "Alpha", "Bass", "Chords", "Drums" })
        childNamed (top, name)->mightContainSubItems();
    ASSERT_TRUE (settle ([&]
                         { return childNamed (top, "Alpha")->mightContainSubItems() && childNamed (top, "Drums")->mightContainSubItems(); }));

    EXPECT_FALSE (childNamed (top, "Bass")->mightContainSubItems()) << "empty";
    EXPECT_FALSE (childNamed (top, "Chords")->mightContainSubItems()) << "files only";

    // A tree that lists files shows every item as a leaf.
    juce::DirectoryContentsList everything (nullptr, thread);
    everything.setDirectory (root, true, true);
    FileTreeComponent fileTree (everything);
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (fileTree.getRootItem()) == "Alpha, Bass, Chords, Drums, loose.cvpreset"; }));
    EXPECT_FALSE (childNamed (fileTree.getRootItem(), "Alpha")->mightContainSubItems());

    // A folder the filter turns down has nothing to open either.
    const juce::WildcardFileFilter onlyKeep ("*", "Keep*", "kept folders");
    juce::DirectoryContentsList filtered (&onlyKeep, thread);
    filtered.setDirectory (root.getChildFile ("Alpha"), true, false);
    FileTreeComponent filteredTree (filtered);
    filteredTree.getRootItem()->mightContainSubItems();
    runFor (100);
    EXPECT_FALSE (filteredTree.getRootItem()->mightContainSubItems());
}

TEST_F (FolderTrees, TheTopLevelIsTheRootListingsOwn)
{
    // Folders only and no filter: the files beside them stay out, however often the root is read.
    juce::DirectoryContentsList folders (nullptr, thread);
    folders.setDirectory (root, true, false);
    FileTreeComponent tree (folders);
    ASSERT_TRUE (settle ([&]
                         { return ! folders.isStillLoading() && tree.getRootItem()->getNumSubItems() == 4; }));
    EXPECT_EQ (namesBelow (tree.getRootItem()), "Alpha, Bass, Chords, Drums");

    tree.refresh();
    ASSERT_TRUE (settle ([&]
                         { return ! folders.isStillLoading(); }));
    EXPECT_EQ (namesBelow (tree.getRootItem()), "Alpha, Bass, Chords, Drums");

    // Closed and opened again, the hidden root fills at once from its listing.
    tree.getRootItem()->setOpen (false);
    tree.getRootItem()->setOpen (true);
    EXPECT_EQ (namesBelow (tree.getRootItem()), "Alpha, Bass, Chords, Drums");
}

TEST_F (FolderTrees, SiblingsSortByTheirPathInCapitalsThenByTheExactPath)
{
    const auto folder = root.getChildFile ("Names");
    for (const auto* name : { "b", "C", "a", "B", "Track 10", "Track 2" })
        EXPECT_TRUE (folder.getChildFile (name).create());

    juce::DirectoryContentsList files (nullptr, thread);
    files.setDirectory (folder, true, true);
    FileTreeComponent tree (files);

    ASSERT_TRUE (settle ([&]
                         { return tree.getRootItem()->getNumSubItems() == 6 && ! files.isStillLoading(); }));
    EXPECT_EQ (namesBelow (tree.getRootItem()), "a, B, b, C, Track 10, Track 2");
}

TEST_F (FolderTrees, PickingAFolderOpensItAndTellsTheListenersEachTime)
{
    FolderTreeComponent tree (root, thread);
    Picks picks;
    tree.addListener (&picks);
    auto* top = tree.getFileTree().getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Alpha, Bass, Chords, Drums"; }));

    auto* alpha = childNamed (top, "Alpha");
    alpha->setSelected (true, true);
    EXPECT_EQ (picks.folders, juce::Array<juce::File> ({ root.getChildFile ("Alpha") }));
    EXPECT_TRUE (alpha->isOpen());
    EXPECT_EQ (tree.getSelectedFolder(), root.getChildFile ("Alpha"));
    EXPECT_TRUE (settle ([&]
                         { return namesBelow (alpha) == "Inner"; }));

    childNamed (top, "Bass")->setSelected (true, true);
    alpha->setSelected (true, true);
    EXPECT_EQ (picks.folders, juce::Array<juce::File> ({ root.getChildFile ("Alpha"), root.getChildFile ("Bass"), root.getChildFile ("Alpha") }));

    // Clearing the selection picks nothing; a folder gone from disk since it was listed neither.
    tree.getFileTree().deselectAllFiles();
    ASSERT_TRUE (root.getChildFile ("Chords").deleteRecursively());
    childNamed (top, "Chords")->setSelected (true, true);
    EXPECT_EQ (picks.folders.size(), 3);
    EXPECT_EQ (tree.getSelectedFolder(), root.getChildFile ("Alpha"));

    tree.removeListener (&picks);
}

TEST_F (FolderTrees, FoldersDeletedOrRenamedWhileShownDropOutOnTheNextRead)
{
    FolderTreeComponent tree (root, thread);
    auto& fileTree = tree.getFileTree();
    auto* top = fileTree.getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Alpha, Bass, Chords, Drums"; }));

    auto* alpha = childNamed (top, "Alpha");
    alpha->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return alpha->getNumSubItems() == 1; }));
    childNamed (alpha, "Inner")->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return childNamed (alpha, "Inner")->getNumSubItems() == 1; }));

    ASSERT_TRUE (root.getChildFile ("Alpha").moveFileTo (root.getChildFile ("Zeta")));
    ASSERT_TRUE (root.getChildFile ("Bass").deleteRecursively());
    fileTree.refresh();

    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Chords, Drums, Zeta"; }));
    EXPECT_EQ (childNamed (top, "Zeta")->getNumSubItems(), 0);
    EXPECT_FALSE (childNamed (top, "Zeta")->isOpen());

    // The whole root gone: an empty tree.
    ASSERT_TRUE (root.deleteRecursively());
    fileTree.refresh();
    EXPECT_TRUE (settle ([&]
                         { return top->getNumSubItems() == 0; }));

    // Showing another root starts a new tree.
    root.getChildFile ("Other/Sub").createDirectory();
    tree.getContentsList().setDirectory (root.getChildFile ("Other"), true, false);
    EXPECT_TRUE (settle ([&]
                         { return namesBelow (fileTree.getRootItem()) == "Sub"; }));
}

TEST_F (FolderTrees, ASelectionWaitsForItsItemWithNothingElseSelected)
{
    FolderTreeComponent tree (root, thread);
    auto& fileTree = tree.getFileTree();
    auto* top = fileTree.getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "Alpha, Bass, Chords, Drums"; }));

    childNamed (top, "Bass")->setSelected (true, true);
    const auto inner = root.getChildFile ("Alpha/Inner");
    fileTree.setSelectedFile (inner);
    EXPECT_TRUE (settle ([&]
                         { return fileTree.getNumSelectedFiles() == 0; }))
        << "Inner is not listed until Alpha opens";

    childNamed (top, "Alpha")->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return fileTree.getSelectedFile (0) == inner; }));
    EXPECT_EQ (fileTree.getNumSelectedFiles(), 1);

    // Never listed: nothing stays selected, until the user picks another item, which ends the wait.
    fileTree.setSelectedFile (root.getChildFile ("Missing"));
    EXPECT_TRUE (settle ([&]
                         { return fileTree.getNumSelectedFiles() == 0; }));

    childNamed (top, "Bass")->setSelected (true, true);
    fileTree.refresh();
    runFor (200);
    EXPECT_EQ (fileTree.getSelectedFile (0), root.getChildFile ("Bass"));
}

TEST_F (FolderTrees, ALinkToItsOwnFolderOpensOneLevelAtATime)
{
    const auto loop = root.getChildFile ("Loop");
    loop.createDirectory();
    ASSERT_TRUE (loop.createSymbolicLink (loop.getChildFile ("back"), true));

    FolderTreeComponent tree (loop, thread);
    auto* top = tree.getFileTree().getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (top) == "back"; }));

    auto* back = childNamed (top, "back");
    back->mightContainSubItems();
    ASSERT_TRUE (settle ([&]
                         { return back->mightContainSubItems(); }));

    back->setOpen (true);
    ASSERT_TRUE (settle ([&]
                         { return namesBelow (back) == "back"; }));
    EXPECT_EQ (childNamed (back, "back")->getNumSubItems(), 0);
}

TEST_F (FolderTrees, LookingForSubFoldersStaysOffTheMessageThreadAndStopsWithTheTree)
{
    /** Counts where entries are looked at, slowly, as on a busy network drive. */
    struct CountingResolver : cv::pluginCore::platform::ShortcutResolver
    {
        std::optional<juce::File> getShortcutTarget (const juce::File&) const override
        {
            (juce::MessageManager::existsAndIsCurrentThread() ? onMessageThread : elsewhere)++;
            juce::Thread::sleep (delayMs);
            return std::nullopt;
        }

        mutable std::atomic<int> onMessageThread { 0 }, elsewhere { 0 };
        int delayMs = 0;
    };

    const auto many = root.getChildFile ("Many");
    for (int i = 0; i < 400; ++i)
        EXPECT_TRUE (many.getChildFile ("file " + juce::String (i)).create());

    CountingResolver resolver;
    const cv::pluginCore::platform::ScopedShortcutResolver scope (resolver);

    {
        FolderTreeComponent tree (root, thread);
        auto* top = tree.getFileTree().getRootItem();
        ASSERT_TRUE (settle ([&]
                             { return childNamed (top, "Many") != nullptr; }));

        EXPECT_FALSE (childNamed (top, "Many")->mightContainSubItems());
        EXPECT_TRUE (settle ([&]
                             { return resolver.elsewhere >= 400; }));
        EXPECT_FALSE (childNamed (top, "Many")->mightContainSubItems());
        EXPECT_EQ (resolver.onMessageThread, 0);
    }

    // A look that would take seconds ends with its tree.
    resolver.elsewhere = 0;
    resolver.delayMs = 5;
    {
        FolderTreeComponent tree (root, thread);
        auto* top = tree.getFileTree().getRootItem();
        ASSERT_TRUE (runUntil ([&]
                               { return childNamed (top, "Many") != nullptr; }));
        childNamed (top, "Many")->mightContainSubItems();
        ASSERT_TRUE (runUntil ([&]
                               { return resolver.elsewhere > 5; }));
    }

    const auto looked = resolver.elsewhere.load();
    runFor (100);
    EXPECT_EQ (resolver.elsewhere, looked) << "nothing is looked at after the tree is gone";
    EXPECT_LT (looked, 200);
    EXPECT_EQ (resolver.onMessageThread, 0);
}

TEST_F (FolderTrees, AFileWithoutAnIconIsAskedForOneOnlyOnce)
{
    juce::DirectoryContentsList list (nullptr, thread);
    list.setDirectory (root, true, true);
    FileTreeComponent tree (list);
    auto* top = tree.getRootItem();
    ASSERT_TRUE (settle ([&]
                         { return childNamed (top, "loose.cvpreset") != nullptr && ! list.isStillLoading(); }));
    auto* item = childNamed (top, "loose.cvpreset");

    // The listing stays a client of its thread; whatever else asks for a slice leaves again.
    const auto listingOnly = thread.getNumClients();
    juce::Image row (juce::Image::ARGB, 300, tree.getItemHeight(), true);
    juce::Graphics g (row);

    // The first paint sends for the system's icon, which this system never gives.
    item->paintItem (g, row.getWidth(), row.getHeight());
    ASSERT_TRUE (settle ([&]
                         { return thread.getNumClients() == listingOnly; }));

    // With the thread stopped, a request from any later paint would stay queued.
    thread.stopThread (5000);

    for (int i = 0; i < 3; ++i)
        item->paintItem (g, row.getWidth(), row.getHeight());

    EXPECT_EQ (thread.getNumClients(), listingOnly);
}
