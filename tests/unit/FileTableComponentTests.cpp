// The file table: rows and cell texts from the listing, the header's height, picking a file with
// the mouse, the keys and the selection, the right-click menu, and the rows' backgrounds.

#include "EditorTestHelpers.h"
#include "FileTableTestHelpers.h"
#include "ImageTestHelpers.h"
#include "PluginLookAndFeelTestHelpers.h"
#include "ScratchFolder.h"
#include "framework/presets/FileTableComponent.h"

#include <gtest/gtest.h>

using cv::pluginCore::FileTableComponent;
using ravo::test::LookAndFeelEditor;
using ravo::test::PresetFileTable;

namespace
{
    struct FileTables : ::testing::Test
    {
        FileTables()
        {
            for (const auto* name : { "Bass", "Keys", "Pad" })
                EXPECT_TRUE (folder.getChildFile (juce::String (name) + ".cvpreset").replaceWithText (name));

            thread.startThread();
            list.setDirectory (folder, false, true);
            EXPECT_TRUE (cv::testing::runUntil ([this]
                                                { return ! list.isStillLoading() && table.getNumRows() == 3; }));

            table.onFileChosen = [this] (const juce::File& file)
            { chosen.add (file == juce::File() ? "(none)" : file.getFileNameWithoutExtension()); };
        }

        ~FileTables() override
        {
            list.clear();
            thread.stopThread (5000);
        }

        juce::File file (const juce::String& name) const { return folder.getChildFile (name + ".cvpreset"); }

        const ravo::test::ScratchFolder scratch { "ravo-table-" };
        const juce::File& folder = scratch.get();
        juce::TimeSliceThread thread { "table listing" };
        juce::DirectoryContentsList list { nullptr, thread };
        PresetFileTable table { list };
        juce::StringArray chosen;
    };

    /** The cell label the table shows for a row and column. */
    juce::Label* cellLabel (FileTableComponent& table, int row, int column)
    {
        return dynamic_cast<juce::Label*> (table.getTable().getCellComponent (column, row));
    }
} // namespace

//==============================================================================
TEST_F (FileTables, ShowsOneRowPerFileWithTheSubclassTextsAndAHeaderATenthHigh)
{
    table.setSize (400, 300);
    EXPECT_EQ (table.getTable().getHeaderHeight(), 30);
    EXPECT_EQ (table.getTable().getHeader().getNumColumns (true), 3);

    ASSERT_NE (cellLabel (table, 1, PresetFileTable::nameColumn), nullptr);
    EXPECT_EQ (cellLabel (table, 0, PresetFileTable::nameColumn)->getText(), "Bass");
    EXPECT_EQ (cellLabel (table, 1, PresetFileTable::nameColumn)->getText(), "Keys");
    EXPECT_EQ (cellLabel (table, 2, PresetFileTable::sizeColumn)->getText(), "3 B");

    // Cells are plain text at 0.7 of their height, and can't be edited.
    auto* label = cellLabel (table, 0, PresetFileTable::nameColumn);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), (float) label->getHeight() * 0.7f);
    EXPECT_FALSE (label->isEditable());

    // A row past the listing shows nothing rather than a stale name.
    std::unique_ptr<juce::Component> stale (table.refreshComponentForCell (7, PresetFileTable::nameColumn, false, nullptr));
    EXPECT_EQ (dynamic_cast<juce::Label*> (stale.get())->getText(), "");

    // A file added and a file deleted: the table follows the listing.
    ASSERT_TRUE (file ("Keys").deleteFile());
    ASSERT_TRUE (file ("Arp").replaceWithText ("Arp"));
    list.refresh();
    ASSERT_TRUE (cv::testing::runUntil ([this]
                                        { return ! list.isStillLoading() && cellLabel (table, 0, 1) != nullptr && cellLabel (table, 0, 1)->getText() == "Arp"; }));
    EXPECT_EQ (table.getNumRows(), 3);
    EXPECT_EQ (cellLabel (table, 2, PresetFileTable::nameColumn)->getText(), "Pad");

    // A new size gives a new header, a tenth of the height.
    table.setSize (400, 500);
    EXPECT_EQ (table.getTable().getHeaderHeight(), 50);
}

TEST_F (FileTables, KeysAndSelectionPickFilesAndNoRowPicksNothing)
{
    table.setSize (400, 300);

    table.getTable().selectRow (2);
    EXPECT_EQ (chosen.joinIntoString (", "), "Pad");
    EXPECT_EQ (table.getSelectedFile (0), file ("Pad"));
    EXPECT_EQ (table.getNumSelectedFiles(), 1);

    table.getTable().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    table.getTable().keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (chosen.joinIntoString (", "), "Pad, Pad, Keys");

    // The selection gone, or a row that no longer names a file: an empty File.
    chosen.clear();
    table.deselectAllFiles();
    table.returnKeyPressed (9);
    EXPECT_EQ (chosen.joinIntoString (", "), "(none), (none)");
    EXPECT_EQ (table.getSelectedFile (0), juce::File());
}

TEST_F (FileTables, SetSelectedFileWaitsForTheListingThenFindsTheRow)
{
    table.setSize (400, 300);

    // The listing thread held, so that the listing stays unfinished.
    thread.stopThread (5000);
    list.refresh();
    ASSERT_TRUE (list.isStillLoading());
    table.setSelectedFile (file ("Keys"));
    EXPECT_EQ (table.getNumSelectedFiles(), 0) << "nothing while the listing runs";

    thread.startThread();
    ASSERT_TRUE (cv::testing::runUntil ([this]
                                        { return ! list.isStillLoading(); }));
    table.setSelectedFile (file ("Keys"));
    EXPECT_EQ (table.getSelectedFile (0), file ("Keys"));

    table.setSelectedFile (file ("Nothing"));
    EXPECT_EQ (table.getSelectedFile (0), file ("Keys"));
}

TEST_F (FileTables, ClicksOnCellsPickTheirRowAndARightClickOffersToRevealIt)
{
    CV_SKIP_WITHOUT_SCREEN();

    cv::ravo::PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 500, 400);
    editor.addAndMakeVisible (table);
    table.setBounds (20, 20, 400, 300);
    editor.show();

    juce::Array<juce::File> revealed;
    table.revealFile = [&] (const juce::File& f)
    { revealed.add (f); };

    const auto clickCell = [&] (int row, juce::ModifierKeys button)
    {
        auto* label = cellLabel (table, row, PresetFileTable::nameColumn);
        ASSERT_NE (label, nullptr);
        editor.mouseTo (*label, { 10, 5 }, button);
        editor.mouseTo (*label, { 10, 5 });
    };

    // Not selected yet: once through the selection, once from the click; selected: once.
    clickCell (1, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (chosen.joinIntoString (", "), "Keys, Keys");
    EXPECT_TRUE (table.getTable().isRowSelected (1));

    LookAndFeelEditor::pump (600); // no double click
    chosen.clear();
    clickCell (1, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (chosen.joinIntoString (", "), "Keys");

    // A double click on another row: selected by the first click, picked by each click and by
    // the double click.
    LookAndFeelEditor::pump (600);
    chosen.clear();
    clickCell (0, juce::ModifierKeys::leftButtonModifier);
    clickCell (0, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (chosen.joinIntoString (", "), "Bass, Bass, Bass, Bass");

    // A right click picks nothing and opens a one-item menu at the mouse.
    chosen.clear();
    clickCell (2, juce::ModifierKeys::rightButtonModifier);
    LookAndFeelEditor::pump (50);
    EXPECT_TRUE (chosen.isEmpty());

    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (table.getContextMenu()); it.next();)
        items.add (it.getItem().text);
    EXPECT_EQ (items.joinIntoString (", "), "Reveal in the explorer");

    // Dismissed, it does nothing; chosen, it reveals that row's file.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    LookAndFeelEditor::pump (50);
    EXPECT_TRUE (revealed.isEmpty());

    juce::PopupMenu::MenuItemIterator it (table.getContextMenu());
    ASSERT_TRUE (it.next());
    it.getItem().action();
    EXPECT_EQ (revealed, juce::Array<juce::File> ({ file ("Pad") }));

    editor.removeChildComponent (&table);
}

//==============================================================================
TEST_F (FileTables, RowBackgroundsAreFlatWithARoundedBrighterSelectionUnlessTheLookDrawsThem)
{
    juce::LookAndFeel_V4 plain;
    table.setLookAndFeel (&plain);
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff404040));

    const auto row = [this] (bool selected)
    {
        return ravo::test::render (200, 20, [&] (juce::Graphics& g)
                                   { table.paintRowBackground (g, 0, 200, 20, selected); });
    };

    const auto unselected = row (false);
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 100, 10 }, std::pair { 199, 19 } })
        ravo::test::expectColourNear (unselected.getPixelAt (x, y), 0xff404040, 0);

    // 0x40 brightened by 0.1: 255 - (255 - 64) / 1.1 = 81.4.
    const auto selected = row (true);
    ravo::test::expectColourNear (selected.getPixelAt (100, 10), 0xff515151, 1);
    ravo::test::expectColourNear (selected.getPixelAt (0, 0), 0xff404040, 2); // the corner's rounding of height / 4

    /** Draws rows itself, and says which. */
    struct OwnRows : juce::LookAndFeel_V4
        , FileTableComponent::LookAndFeelMethods
    {
        void drawFileTableRowBackground (FileTableComponent&, juce::Graphics& g, int rowNumber, int width, int height, bool isSelected) override
        {
            calls.add (juce::String (rowNumber) + " " + juce::String (width) + "x" + juce::String (height) + (isSelected ? " selected" : ""));
            g.fillAll (juce::Colours::red);
        }

        juce::StringArray calls;
    };

    OwnRows own;
    table.setLookAndFeel (&own);
    EXPECT_EQ (row (true).getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (own.calls.joinIntoString (", "), "0 200x20 selected");

    table.setLookAndFeel (nullptr);
}
