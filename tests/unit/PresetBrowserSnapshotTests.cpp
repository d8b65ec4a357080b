// Pictures of the preset browser's parts in the plug-in look and feel, kept in
// out/test-artefacts/ for people to look at: the presets bar with its menu open, a folder tree
// with a folder open and one selected, and a file table with a row selected.

#include "EditorTestHelpers.h"
#include "FakeSystemFolders.h"
#include "FileTableTestHelpers.h"
#include "MinimalProcessor.h"
#include "PluginLookAndFeelTestHelpers.h"
#include "ScratchFolder.h"
#include "TestArtefacts.h"
#include "framework/presets/FileListTreeItem.h"
#include "framework/presets/FolderTreeComponent.h"
#include "framework/presets/PresetFile.h"
#include "framework/presets/PresetsBar.h"

#include <gtest/gtest.h>

using ravo::test::LookAndFeelEditor;

namespace
{
    /** A folder of preset folders, some nested, and the thread that lists them. */
    struct PresetFolders
    {
        // The seven paths hold only four distinct top-level names (Bass, Keys, Leads, Pads),
        // because each `createDirectory` also makes the missing parents. Keys gets two children
        // (Vintage and Modern), and Vintage gets one (Rhodes). The tree test below waits for
        // exactly these counts.
        PresetFolders()
        {
            for (const auto* path : { "Bass/Sub", "Bass/Reese", "Keys/Vintage/Rhodes", "Keys/Modern", "Leads", "Pads/Evolving", "Pads/Warm" })
                root.getChildFile (path).createDirectory();

            // The folder tree and the directory list both read folders on this thread. It is
            // started here so that listing can begin as soon as a component is given it.
            thread.startThread();
        }

        // The destructor body runs before any member is destroyed, so the thread stops while the
        // scratch folder it may still be reading is in place.
        ~PresetFolders() { thread.stopThread (5000); }

        // `root` refers into `scratch`. Members initialise in declaration order, so `scratch` must
        // stay declared before `root`.
        const ravo::test::ScratchFolder scratch { "ravo-presets-" };
        const juce::File& root = scratch.get();
        juce::TimeSliceThread thread { "listing" };
    };
} // namespace

TEST (PresetBrowserSnapshot, PresetsBarWithItsMenuOpen)
{
    CV_SKIP_WITHOUT_SCREEN();

    ravo::test::FakeSystemFolders folders;
    // This presets folder under the fake root is made before the processor below is constructed.
    folders.root.getChildFile ("data/Corvel/Ravo/presets").createDirectory();
    ravo::test::MinimalProcessor processor (cv::pluginCore::PresetLocations ("Corvel", "Ravo"));
    auto& manager = processor.getPresetsManager();
    const auto& locations = manager.getLocations();

    // Writes the processor's current state as a preset at the given path, creating its folder
    // first. It returns the file so a caller can keep it, as `current` does.
    const auto preset = [&] (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (cv::pluginCore::writePresetXml (*processor.createStateXml (false), file));
        return file;
    };

    // Five user presets, two of them inside a Bells sub-folder, so the menu has a nested entry.
    for (const auto* name : { "Deep Bass", "Track 2", "Track 10", "Bells/Glass", "Bells/Tubular" })
        preset (locations.userPresetsFolder.getChildFile (juce::String (name) + ".cvpreset"));
    preset (locations.initPresetFile);
    const auto current = preset (locations.factoryPresetsFolder.getChildFile ("Wide Pad.cvpreset"));
    preset (locations.factoryPresetsFolder.getChildFile ("Lead/Saw Lead.cvpreset"));

    // Loading the factory preset and then moving gain makes it the current preset with unsaved
    // edits. The wait below expects this to show as a trailing star on the button.
    manager.loadPreset (current);
    processor.getParameterTree().getParameter ("gain")->setValueNotifyingHost (0.8f);

    cv::ravo::PluginLookAndFeel lookAndFeel;
    // The look and feel is given the same width as the editor made on the next line.
    lookAndFeel.setEditorWidth (560); // as the editor base does for its width
    LookAndFeelEditor editor (lookAndFeel, 560, 480);
    cv::pluginCore::PresetsBar bar (manager);
    editor.addAndMakeVisible (bar);
    bar.setBounds (130, 20, 300, 30);
    editor.show();

    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return bar.getPresetButton().getButtonText() == "Wide Pad*"; }));

    // Open menus close when no window of the process has the focus.
    editor.setWantsKeyboardFocus (true);
    // Focus is taken before the click; without it the menu would close again before its picture is
    // taken.
    editor.grabKeyboardFocus();

    // The menu window is added to the editor as a new child, so a rise in the child count shows
    // that the menu has opened.
    const auto childrenBefore = editor.getNumChildComponents();
    bar.getPresetButton().triggerClick();
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return editor.getNumChildComponents() > childrenBefore; }));
    // Extra event pumping lets the open menu paint before the picture is taken.
    LookAndFeelEditor::pump (100);

    // The menu opens inside the editor, so the editor's picture holds it.
    auto* menuWindow = editor.getChildComponent (editor.getNumChildComponents() - 1);
    // The menu may overlap the bar's bottom edge by at most one pixel.
    EXPECT_GE (menuWindow->getY(), bar.getBottom() - 1);
    EXPECT_GE (menuWindow->getWidth(), bar.getPresetButton().getWidth());

    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    EXPECT_TRUE (ravo::test::writeArtefact (picture, "presets-bar-menu.png"));

    // The menus are closed before the editor and bar go out of scope at the end of the test.
    juce::PopupMenu::dismissAllActiveMenus();
    LookAndFeelEditor::pump (50);
}

TEST (PresetBrowserSnapshot, FolderTreeWithAFolderOpenAndOneSelected)
{
    CV_SKIP_WITHOUT_SCREEN();

    PresetFolders presets;
    cv::ravo::PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 320, 300);
    cv::pluginCore::FolderTreeComponent tree (presets.root, presets.thread);
    editor.addAndMakeVisible (tree);
    tree.setBounds (10, 10, 300, 280);
    editor.show();

    auto* top = tree.getFileTree().getRootItem();
    // Finds a direct child item whose folder name matches, or gives nullptr when there is none.
    const auto item = [] (juce::TreeViewItem* parent, const juce::String& name) -> juce::TreeViewItem*
    {
        for (int i = 0; i < parent->getNumSubItems(); ++i)
            if (auto* child = dynamic_cast<cv::pluginCore::FileListTreeItem*> (parent->getSubItem (i)); child->getFile().getFileName() == name)
                return child;
        return nullptr;
    };

    // The four top-level folders Bass, Keys, Leads and Pads arrive from the listing thread.
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return top->getNumSubItems() == 4; }));
    item (top, "Keys")->setSelected (true, true); // picking opens it
    // Keys lists Vintage and Modern once it has been opened.
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return item (top, "Keys")->getNumSubItems() == 2; }));
    // Vintage holds only Rhodes, so it shows one child when open.
    item (item (top, "Keys"), "Vintage")->setOpen (true);
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return item (item (top, "Keys"), "Vintage")->getNumSubItems() == 1; }));

    // The open/close buttons appear once the folders have been looked into.
    LookAndFeelEditor::pump (300);
    // The repaint after the pump makes the buttons, which appeared in the meantime, part of the
    // picture.
    editor.repaint();
    LookAndFeelEditor::pump (50);

    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    EXPECT_TRUE (ravo::test::writeArtefact (picture, "folder-tree.png"));
}

TEST (PresetBrowserSnapshot, FileTableWithARowSelected)
{
    CV_SKIP_WITHOUT_SCREEN();

    PresetFolders presets;
    const auto folder = presets.root.getChildFile ("Keys");
    // Each file holds 97 characters per letter of its name, so the sizes differ. For example,
    // "Wurli" gives 485 bytes and "Organ Drawbars" gives 1358.
    for (const auto* name : { "Electric Piano", "Organ Drawbars", "Soft Rhodes", "Stage Grand", "Wurli" })
        EXPECT_TRUE (folder.getChildFile (juce::String (name) + ".cvpreset").replaceWithText (juce::String::repeatedString ("x", (int) std::strlen (name) * 97)));

    // There is no file filter. The list shares the presets' thread for its scanning.
    juce::DirectoryContentsList list (nullptr, presets.thread);
    // The flags ask for files only, not sub-folders, so the five presets are the table's rows.
    list.setDirectory (folder, false, true);

    cv::ravo::PluginLookAndFeel lookAndFeel;
    LookAndFeelEditor editor (lookAndFeel, 440, 260);
    ravo::test::PresetFileTable table (list);
    editor.addAndMakeVisible (table);
    table.setBounds (10, 10, 420, 240);
    editor.show();

    // Both conditions are needed: the list must have finished loading and the table must show all
    // five rows.
    ASSERT_TRUE (cv::testing::runUntil ([&]
                                        { return ! list.isStillLoading() && table.getNumRows() == 5; }));
    table.setSelectedFile (folder.getChildFile ("Soft Rhodes.cvpreset"));
    LookAndFeelEditor::pump (50);

    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    EXPECT_TRUE (ravo::test::writeArtefact (picture, "file-table.png"));
}
