/*
 * A tree row for one file or folder. It paints through the look-and-feel's file-browser row and
 * passes clicks, selection and openness on to its FileTreeComponent. The slow work runs on the
 * shared time-slice thread: fetching the system icon and searching for subfolders. The message
 * thread reads the results in paintItem and mightContainSubItems, with the icon guarded by
 * iconLock and the subfolder flags exchanged atomically. Each new result triggers an async update
 * that repaints the whole tree.
 */
#include "FileListTreeItem.h"

#include "FileTreeComponent.h"
#include "PresetFolderSearch.h"

namespace juce
{
    // The system's icon for a file, from JUCE's native layer (an empty image where there is none).
    Image juce_createIconForFile (const File&);
} // namespace juce

namespace cv::pluginCore
{
    FileListTreeItem::FileListTreeItem (const juce::File& f, FileTreeComponent& tree, juce::TimeSliceThread& t)
        : file (f)
        , owner (tree)
        , thread (t)
    {
        setDrawsInLeftMargin (true);
    }

    FileListTreeItem::~FileListTreeItem()
    {
        // Waits for a running time slice, which the flag cuts short.
        stopLooking = true;
        thread.removeTimeSliceClient (this);
    }

    void FileListTreeItem::update (const juce::DirectoryContentsList::FileInfo& info)
    {
        folder = info.isDirectory;
        sizeText = juce::File::descriptionOfSizeInBytes (info.fileSize);
        timeText = info.modificationTime.formatted ("%d %b '%y %H:%M");
        // Each update from the listing allows one fresh subfolder search, which starts the next
        // time the tree calls mightContainSubItems.
        subFolderLookDue = true;
        repaintItem();
    }

    //==============================================================================
    bool FileListTreeItem::mightContainSubItems()
    {
        const auto& list = owner.directoryContentsList;

        // A folder the filter rejects never shows an expander and never starts a search.
        if (const auto* filter = list.getFilter(); filter != nullptr && ! filter->isDirectorySuitable (file))
            return false;

        // While the root listing is still finding files, this returns false without using up the
        // pending search, so a later call can still start it.
        if (list.isFindingFiles())
            return false;

        if (std::exchange (subFolderLookDue, false))
        {
            subFolderLookWanted = true;
            thread.addTimeSliceClient (this);
        }

        // Until the search finishes, the tree sees the last result the search stored.
        return hasSubFolders;
    }

    juce::String FileListTreeItem::getUniqueName() const { return file.getFullPathName(); }

    void FileListTreeItem::itemOpennessChanged (bool isNowOpen)
    {
        if (onOpennessChanged != nullptr)
            onOpennessChanged (file, isNowOpen);
    }

    int FileListTreeItem::getItemHeight() const { return owner.getItemHeight(); }

    void FileListTreeItem::paintItem (juce::Graphics& g, int width, int height)
    {
        // JUCE's CriticalSection is re-entrant, so fetchIcon can take the lock again on this
        // thread. Holding it here stops the thread from replacing the icon while the row is being
        // drawn.
        const juce::ScopedLock lock (iconLock);

        // A default File with no path gets no icon lookup.
        if (file != juce::File())
        {
            // With onlyIfCached set, only JUCE's image cache is read, so painting never calls into
            // the system's icon layer.
            fetchIcon (true);

            // Many systems have no icon to give: the thread is asked once, not on every paint.
            if (icon.isNull() && std::exchange (iconLookDue, false))
                thread.addTimeSliceClient (this);
        }

        owner.getLookAndFeel().drawFileBrowserRow (g, width, height, file, file.getFileName(), &icon, sizeText, timeText, folder, isSelected(), getIndexInParent(), owner);
    }

    void FileListTreeItem::itemClicked (const juce::MouseEvent& e)
    {
        owner.sendMouseClickMessage (file, e);
    }

    void FileListTreeItem::itemDoubleClicked (const juce::MouseEvent& e)
    {
        juce::TreeViewItem::itemDoubleClicked (e);
        owner.sendDoubleClickMessage (file);
    }

    void FileListTreeItem::itemSelectionChanged (bool isNowSelected)
    {
        owner.itemSelectionChanged (*this, isNowSelected);
    }

    juce::String FileListTreeItem::getAccessibilityName() { return file.getFileName(); }

    juce::var FileListTreeItem::getDragSourceDescription() { return owner.getDragAndDropDescription(); }

    //==============================================================================
    int FileListTreeItem::useTimeSlice()
    {
        // Once an icon is held this returns at once, so the repeated slices that a subfolder
        // search needs cost nothing here.
        fetchIcon (false);

        if (subFolderLookWanted.exchange (false))
            lookForSubFolders();

        // Asked again meanwhile: a client that returns -1 is dropped even when just added again.
        return subFolderLookWanted ? 0 : -1;
    }

    void FileListTreeItem::lookForSubFolders()
    {
        const auto found = containsFiles (file, juce::File::findDirectories, true, "*", &stopLooking);

        // A search cut short by the destructor stores nothing. A repaint follows only when the
        // answer flips, for example from false to true after a folder gains its first subfolder.
        if (! stopLooking && hasSubFolders.exchange (found) != found)
            triggerAsyncUpdate();
    }

    void FileListTreeItem::fetchIcon (bool onlyIfCached)
    {
        {
            const juce::ScopedLock lock (iconLock);
            if (icon.isValid())
                return;
        }

        // The key under which JUCE's own file lists cache icons too.
        const auto hashCode = (juce::int64) (file.getFullPathName() + "_iconCacheSalt").hashCode();
        auto image = juce::ImageCache::getFromHashCode (hashCode);

        if (image.isNull() && ! onlyIfCached)
        {
            image = juce::juce_createIconForFile (file);

            if (image.isValid())
                juce::ImageCache::addImageToCache (image, hashCode);
        }

        if (image.isValid())
        {
            {
                const juce::ScopedLock lock (iconLock);
                icon = image;
            }

            // This may run on the time-slice thread, so the repaint is deferred to the message
            // thread.
            triggerAsyncUpdate();
        }
    }

    void FileListTreeItem::handleAsyncUpdate()
    {
        // The whole tree is repainted, since a new expander or icon can change how neighbouring
        // rows look.
        owner.repaint();
    }
} // namespace cv::pluginCore
