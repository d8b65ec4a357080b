#pragma once

#include "TableLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::pluginCore
{
    /** A table of one folder's files for a preset browser: a row per entry of a
        juce::DirectoryContentsList, a label per cell, and a right-click menu that reveals a file
        in the system's file manager. A click, a double click, Return or a selection change picks
        the row's file.

        Subclasses give the columns (createHeader) and the texts (getCellText). Message thread
        only; the list fills on its own time-slice thread and the table follows its change
        messages.
    */
    class FileTableComponent : public juce::Component
        , public juce::TableListBoxModel
        , public juce::DirectoryContentsDisplayComponent
        , private juce::ChangeListener
    {
    public:
        /** Offered by looks and feels that draw the rows' backgrounds themselves. */
        struct LookAndFeelMethods
        {
            virtual ~LookAndFeelMethods() = default;

            virtual void drawFileTableRowBackground (FileTableComponent&, juce::Graphics&, int row, int width, int height, bool isSelected) = 0;
        };

        explicit FileTableComponent (juce::DirectoryContentsList& listToShow);
        ~FileTableComponent() override;

        /** Called with the file of the row the user picked; an empty File for a row that no
            longer names one (the selection gone, the list changed).
        */
        std::function<void (const juce::File&)> onFileChosen;

        /** Shows a file in the system's file manager (tests replace it). */
        std::function<void (const juce::File&)> revealFile = [] (const juce::File& file)
        { file.revealToUser(); };

        juce::TableListBox& getTable() noexcept { return table; }
        juce::PopupMenu& getContextMenu() noexcept { return contextMenu; }

        //==============================================================================
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        /** The columns: their IDs, titles and widths. */
        virtual std::unique_ptr<juce::TableHeaderComponent> createHeader() = 0;

        /** The text of one cell. */
        virtual juce::String getCellText (const juce::File&, juce::DirectoryContentsList::FileInfo, int columnId) = 0;

        //==============================================================================
        int getNumRows() override;
        void paintRowBackground (juce::Graphics&, int row, int width, int height, bool rowIsSelected) override;
        void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
        juce::Component* refreshComponentForCell (int row, int columnId, bool isRowSelected, juce::Component* existingComponentToUpdate) override;
        void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
        void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
        void selectedRowsChanged (int lastRowSelected) override;
        void returnKeyPressed (int lastRowSelected) override;

        //==============================================================================
        int getNumSelectedFiles() const override;
        juce::File getSelectedFile (int index) const override;
        void deselectAllFiles() override;
        void scrollToTop() override;
        /** Once the list has finished loading, selects the file's row (when it has one). */
        void setSelectedFile (const juce::File&) override;

    private:
        void changeListenerCallback (juce::ChangeBroadcaster*) override;
        void fileChosen (int row);
        void showContextMenu (int row);
        TableLabel* findCellLabel (const juce::MouseEvent&) const;

        juce::TableListBox table;
        juce::PopupMenu contextMenu;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileTableComponent)
    };
} // namespace cv::pluginCore
