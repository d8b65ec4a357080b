/*
 * Shows one folder's listing as a table in which each cell is a TableLabel, and turns clicks,
 * Return and selection changes into onFileChosen calls with the row's file. The component is the
 * table's model and also listens to every label's mouse events, because a label takes the click
 * before the table can select its row. Whenever the DirectoryContentsList broadcasts a change, the
 * table re-reads its rows, so row numbers index the list as it is then. Subclasses give the header
 * and the cell texts.
 */
#include "FileTableComponent.h"

namespace cv::pluginCore
{
    FileTableComponent::FileTableComponent (juce::DirectoryContentsList& listToShow)
        : juce::DirectoryContentsDisplayComponent (listToShow)
    {
        // The component is its own table model, so the table's row and cell callbacks come back
        // here.
        table.setModel (this);
        table.setRowHeight (22);
        addAndMakeVisible (table);
        // Balanced by the removal in the destructor, so that the list never calls into a deleted
        // table.
        directoryContentsList.addChangeListener (this);
    }

    FileTableComponent::~FileTableComponent()
    {
        directoryContentsList.removeChangeListener (this);
    }

    //==============================================================================
    TableLabel* FileTableComponent::findCellLabel (const juce::MouseEvent& e) const
    {
        // The labels forward their mouse events here through the listener added in
        // refreshComponentForCell, so eventComponent tells a cell click apart from a click on the
        // component itself.
        auto* label = dynamic_cast<TableLabel*> (e.eventComponent);
        return label != nullptr && table.isParentOf (label) ? label : nullptr;
    }

    void FileTableComponent::mouseDown (const juce::MouseEvent& e)
    {
        auto* label = findCellLabel (e);
        if (label == nullptr)
            return;

        // A popup click only opens the menu: the row is neither selected nor picked.
        if (e.mods.isPopupMenu())
        {
            showContextMenu (label->row);
            return;
        }

        // The label takes the click, so the row is selected here.
        if (label->row != table.getSelectedRow (0))
            table.selectRow (label->row);

        // selectRow can also reach selectedRowsChanged, so onFileChosen may hear the same file
        // more than once.
        fileChosen (label->row);
    }

    void FileTableComponent::mouseDoubleClick (const juce::MouseEvent& e)
    {
        // A double click counts as one more pick of the row.
        if (findCellLabel (e) != nullptr && ! e.mods.isPopupMenu())
            mouseDown (e);
    }

    void FileTableComponent::showContextMenu (int row)
    {
        contextMenu.clear();
        // The file is read when the menu is built, so a list change before the item is chosen
        // cannot shift it to another row. The SafePointer covers a component deleted while the
        // async menu is open.
        contextMenu.addItem (TRANS ("Reveal in the explorer"), [self = juce::Component::SafePointer<FileTableComponent> (this), file = directoryContentsList.getFile (row)]
                             {
                                 // getFile gives an empty File for a row outside the list.
                                 if (self != nullptr && file != juce::File())
                                     self->revealFile (file); });

        // The table's look, wherever it comes from (a parent's look reaches it without notice).
        contextMenu.setLookAndFeel (&getLookAndFeel());
        // The menu item height is three quarters of the row height: with rows of 24 pixels, menu
        // items are 18.
        contextMenu.showMenuAsync (juce::PopupMenu::Options()
                                       .withMousePosition()
                                       .withStandardItemHeight (juce::roundToInt ((float) table.getRowHeight() * 0.75f)));
    }

    void FileTableComponent::paint (juce::Graphics& g)
    {
        g.fillAll (findColour (juce::ListBox::backgroundColourId));
    }

    void FileTableComponent::resized()
    {
        table.setBounds (getLocalBounds());
        // The header is rebuilt on every resize, so a subclass can size its columns to the new
        // width.
        table.setHeader (createHeader());
        // The header is a tenth of the component's height, truncated: 215 pixels gives 21.
        table.setHeaderHeight ((int) ((float) getHeight() * 0.1f));
    }

    //==============================================================================
    int FileTableComponent::getNumRows()
    {
        return directoryContentsList.getNumFiles();
    }

    void FileTableComponent::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected)
    {
        // A look and feel with LookAndFeelMethods draws the whole background; otherwise a selected
        // row is a brighter rounded rectangle with a corner radius of a quarter of its height (5.5
        // for 22 pixels).
        if (auto* methods = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
        {
            methods->drawFileTableRowBackground (*this, g, row, width, height, rowIsSelected);
            return;
        }

        const auto background = findColour (juce::ListBox::backgroundColourId);
        g.setColour (background);
        g.fillRect (0, 0, width, height);

        if (rowIsSelected)
        {
            g.setColour (background.brighter (0.1f));
            g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, (float) height * 0.25f);
        }
    }

    juce::Component* FileTableComponent::refreshComponentForCell (int row, int columnId, bool, juce::Component* existingComponentToUpdate)
    {
        // Any component passed back that is not a TableLabel is deleted, because the table keeps
        // whatever this method returns.
        auto* label = dynamic_cast<TableLabel*> (existingComponentToUpdate);

        if (label == nullptr)
        {
            delete existingComponentToUpdate;
            label = new TableLabel();
            // Added only when the label is created, so a recycled label never gets a second
            // listener.
            label->addMouseListener (this, false);
        }

        // The table recycles cell components across rows, so the row and column are set on every
        // call.
        label->row = row;
        label->column = columnId;

        juce::DirectoryContentsList::FileInfo info;
        // getFileInfo fails for a row the list no longer has, and the cell is then left empty.
        const auto text = directoryContentsList.getFileInfo (row, info)
                              ? getCellText (directoryContentsList.getDirectory().getChildFile (info.filename), info, columnId)
                              : juce::String();
        label->setText (text, juce::dontSendNotification);

        return label;
    }

    void FileTableComponent::cellClicked (int row, int, const juce::MouseEvent&) { fileChosen (row); }

    void FileTableComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&) { fileChosen (row); }

    void FileTableComponent::selectedRowsChanged (int lastRowSelected) { fileChosen (lastRowSelected); }

    void FileTableComponent::returnKeyPressed (int lastRowSelected) { fileChosen (lastRowSelected); }

    void FileTableComponent::fileChosen (int row)
    {
        // A row of -1 (selection cleared) or past the end gives an empty File.
        if (onFileChosen != nullptr)
            onFileChosen (directoryContentsList.getFile (row));
    }

    //==============================================================================
    int FileTableComponent::getNumSelectedFiles() const
    {
        return table.getNumSelectedRows();
    }

    juce::File FileTableComponent::getSelectedFile (int index) const
    {
        // An index beyond the selection gives row -1, and so an empty File.
        return directoryContentsList.getFile (table.getSelectedRow (index));
    }

    void FileTableComponent::deselectAllFiles()
    {
        table.deselectAllRows();
    }

    void FileTableComponent::scrollToTop()
    {
        table.getVerticalScrollBar().setCurrentRangeStart (0);
    }

    void FileTableComponent::setSelectedFile (const juce::File& file)
    {
        // Nothing is kept for later: a call made while the list is loading is dropped.
        if (directoryContentsList.isStillLoading())
            return;

        for (int row = directoryContentsList.getNumFiles(); --row >= 0;)
        {
            if (directoryContentsList.getFile (row) == file)
            {
                // The list's change message arrives asynchronously, so the table may not know this
                // row yet; selectRow ignores rows beyond the count the table last read.
                table.updateContent();
                table.selectRow (row);
                return;
            }
        }
    }

    void FileTableComponent::changeListenerCallback (juce::ChangeBroadcaster*)
    {
        // Re-reads the row count and refreshes the visible cells, which calls
        // refreshComponentForCell again.
        table.updateContent();
    }
} // namespace cv::pluginCore
