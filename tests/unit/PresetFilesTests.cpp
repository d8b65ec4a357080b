// Preset files: what a save writes, what a load restores and refuses, the save dialog's rules,
// and which files and folders count as presets (through symbolic links too).

#include "FakeSystemFolders.h"
#include "MinimalProcessor.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/platform/ShortcutResolver.h"
#include "framework/presets/PresetFile.h"
#include "framework/presets/PresetFolderSearch.h"

#include <gtest/gtest.h>

#include <unistd.h>

using cv::pluginCore::PresetsManager;

namespace
{
    /** What the listeners heard, in order: "dirty", "clean" or "loaded <file name>". */
    struct EventLog : PresetsManager::Listener
    {
        // Listener callbacks record each event as text, so a test can compare the whole sequence
        // with one string array.
        void presetChanged (PresetsManager&, const juce::File& preset) override { events.add ("loaded " + preset.getFileName()); }
        void presetDirtyStateChanged (PresetsManager&, bool isDirty) override { events.add (isDirty ? "dirty" : "clean"); }

        juce::StringArray events;
    };

    struct PresetFiles : ::testing::Test
    {
        // The listener is removed in the destructor body, which runs before `log` is destroyed.
        PresetFiles() { manager.addListener (&log); }
        ~PresetFiles() override { manager.removeListener (&log); }

        juce::AudioProcessorParameter& gain() { return *processor.getParameterTree().getParameter ("gain"); }

        juce::File userFolder() const { return manager.getLocations().userPresetsFolder; }

        /** A preset saved with the given gain, then the gain moved elsewhere; the log starts empty. */
        juce::File savedPreset (const juce::String& name, float gainValue)
        {
            const auto file = userFolder().getChildFile (name);
            gain().setValueNotifyingHost (gainValue);
            manager.savePreset (file, false);
            gain().setValueNotifyingHost (gainValue < 0.5f ? 0.9f : 0.1f);
            // Clearing here hides the save's and the edit's events, so each test sees only what
            // its own action causes.
            log.events.clear();
            return file;
        }

        // Declared first so the fake folders exist before the processor is constructed.
        ravo::test::FakeSystemFolders folders;
        ravo::test::MinimalProcessor processor { cv::pluginCore::PresetLocations ("Corvel", "Ravo") };
        PresetsManager& manager = processor.getPresetsManager();
        EventLog log;
    };

    // Creates the parent folder and writes the text. With no text given it writes "x".
    juce::File makeFile (const juce::File& file, const juce::String& text = "x")
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    // Overwrites any existing link and returns the link's path, not the target's.
    juce::File makeLink (const juce::File& link, const juce::File& target)
    {
        link.getParentDirectory().createDirectory();
        EXPECT_TRUE (target.createSymbolicLink (link, true));
        return link;
    }
} // namespace

//==============================================================================
TEST_F (PresetFiles, SaveThenLoadRoundTripsParametersAndDataButKeepsFreeze)
{
    // The full plug-in processor is used rather than the minimal one, so its own parameters, data
    // tree and editor size take part.
    auto source = std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> (dynamic_cast<cv::ravo::AudioPluginAudioProcessor*> (createPluginFilter()));
    // Normalised values set on the source. Freeze is set to 1 so the load can show that it is not
    // taken from the file.
    const std::pair<const char*, float> values[] { { "mode", 0.0f }, { "fftSize", 5.0f / 9.0f }, { "hiDPI", 1.0f }, { "freeze", 1.0f }, { "drawMode", 1.0f }, { "floor", 0.5f }, { "freqScale", 0.0f }, { "colourMap", 12.0f / 127.0f } };
    for (const auto& [id, value] : values)
        source->getParameterTree().getParameter (id)->setValueNotifyingHost (value);
    source->getDataTree().setProperty ("note", "kept", nullptr);
    // The editor size is set only so the file can be checked for its absence.
    source->setEditorSize (1200, 660);

    const auto file = source->getPresetsManager().getLocations().userPresetsFolder.getChildFile ("Round.cvpreset");
    source->getPresetsManager().savePreset (file, false);

    // The state without host data, as JUCE writes XML files.
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Ravo version=\"1.0.1\">\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_NE (xml->getChildByName ("PARAMS"), nullptr);
    EXPECT_NE (xml->getChildByName ("Data"), nullptr);
    // Settings and the last preset name are host-side state and must not be written into a preset.
    for (const auto* absent : { "Settings", "lastPreset" })
        EXPECT_EQ (xml->getChildByName (absent), nullptr) << absent;
    for (const auto* absent : { "pluginEditorWidth", "pluginEditorHeight", "lockedParams" })
        EXPECT_FALSE (xml->hasAttribute (absent)) << absent;

    // Freeze keeps the target's own value in both directions: off stays off, and on stays on.
    for (const auto freezeBefore : { false, true })
    {
        auto target = std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> (dynamic_cast<cv::ravo::AudioPluginAudioProcessor*> (createPluginFilter()));
        auto* freeze = target->getParameterTree().getParameter ("freeze");
        freeze->setValueNotifyingHost (freezeBefore ? 1.0f : 0.0f);
        target->getPresetsManager().loadPreset (file);

        for (const auto& [id, value] : values)
        {
            const auto expected = juce::String (id) == "freeze" ? (freezeBefore ? 1.0f : 0.0f) : value;
            EXPECT_NEAR (target->getParameterTree().getParameter (id)->getValue(), expected, 1.0e-6f) << id;
        }

        EXPECT_EQ (target->getDataTree()["note"].toString(), "kept");
        // A width of -1 means no editor size was set, so the preset supplied none.
        EXPECT_EQ (target->getEditorWidth(), -1) << "no editor size comes from a preset";
        EXPECT_EQ (target->getPresetsManager().getCurrentPreset(), file);
        EXPECT_FALSE (target->getPresetsManager().isDirty());
    }
}

TEST_F (PresetFiles, LoadingAndSavingClearTheDirtyFlagAndTellListenersOnce)
{
    struct Case
    {
        const char* name;
        bool dirtyBefore;
        std::function<void (PresetsManager&, const juce::File&)> action;
        juce::StringArray expected;
    };

    // A save with reload set produces both events: first "clean", then "loaded". A plain save, or
    // a save of the current preset, produces only "clean". Nothing is heard when the state is
    // already clean and nothing is loaded.
    const Case cases[] {
        { "load, dirty", true, [] (auto& m, auto& f)
          { m.loadPreset (f); },
          { "clean", "loaded A.cvpreset" } },
        { "load, clean", false, [] (auto& m, auto& f)
          { m.loadPreset (f); },
          { "loaded A.cvpreset" } },
        { "save, dirty", true, [] (auto& m, auto& f)
          { m.savePreset (f, false); },
          { "clean" } },
        { "save, clean", false, [] (auto& m, auto& f)
          { m.savePreset (f, false); },
          {} },
        { "save and reload, dirty", true, [] (auto& m, auto& f)
          { m.savePreset (f, true); },
          { "clean", "loaded A.cvpreset" } },
        { "save current, dirty", true, [] (auto& m, auto&)
          { m.saveCurrentPreset(); },
          { "clean" } },
    };

    for (const auto& c : cases)
    {
        // Each case rewrites the same file and moves gain, so every case starts dirty on
        // A.cvpreset.
        const auto file = savedPreset ("A.cvpreset", 0.25f); // gain now 0.9, dirty
        if (! c.dirtyBefore)
        {
            // Becoming clean emits its own event, so the log is cleared again after it.
            manager.setDirty (false);
            log.events.clear();
        }

        c.action (manager, file);

        // The comparison is on the exact list, so order and duplicates both count.
        EXPECT_EQ (log.events, c.expected) << c.name;
        EXPECT_FALSE (manager.isDirty()) << c.name;
        EXPECT_EQ (manager.getCurrentPreset(), file) << c.name;
    }

    // After a load, the next edit makes the preset dirty again.
    manager.loadPreset (savedPreset ("A.cvpreset", 0.25f));
    EXPECT_FLOAT_EQ (gain().getValue(), 0.25f);
    log.events.clear();
    // A single edit after a load reports "dirty" once.
    gain().setValueNotifyingHost (0.6f);
    EXPECT_EQ (log.events, juce::StringArray ("dirty"));
}

TEST_F (PresetFiles, FilesThatAreNotOurPresetsChangeNothing)
{
    // Starting state for every case: gain at 0.75, dirty, with Good.cvpreset as the current
    // preset, and an empty log.
    const auto good = savedPreset ("Good.cvpreset", 0.25f);
    manager.loadPreset (good);
    gain().setValueNotifyingHost (0.75f); // dirty again
    log.events.clear();

    const auto folder = userFolder();
    const auto goodText = good.loadFileAsString();
    const auto rootTag = processor.getStateRootTag();
    // A comment of `maxPresetFileSize` characters is put before the root element. The file is then
    // larger than the limit while its XML is otherwise unchanged.
    const auto padded = goodText.replace ("<" + rootTag, "<!-- " + juce::String::repeatedString ("x", (int) cv::pluginCore::maxPresetFileSize) + " -->\r\n<" + rootTag);
    // The replacements below rely on the root tag appearing as the start of an element with
    // attributes.
    ASSERT_TRUE (goodText.contains ("<" + rootTag + " "));

    juce::MemoryBlock badUtf8;
    // Sixty bytes of the good text come first, followed by three bytes that the case treats as
    // invalid UTF-8.
    badUtf8.append (goodText.toRawUTF8(), 60);
    badUtf8.append ("\xc3\x28\xff", 3);

    // Each case builds a file that must be refused. The loop checks that gain, the current preset,
    // the dirty flag and the log are all untouched.
    const std::pair<const char*, std::function<juce::File()>> cases[] {
        { "missing", [&]
          { return folder.getChildFile ("Missing.cvpreset"); } },
        { "empty path", []
          { return juce::File(); } },
        { "empty", [&]
          { return makeFile (folder.getChildFile ("Empty.cvpreset"), {}); } },
        { "not XML", [&]
          { return makeFile (folder.getChildFile ("Text.cvpreset"), "gain = 0.1"); } },
        { "truncated", [&]
          { return makeFile (folder.getChildFile ("Cut.cvpreset"), goodText.substring (0, goodText.length() - 20)); } },
        { "another plug-in's", [&]
          { return makeFile (folder.getChildFile ("Other.cvpreset"), goodText.replace (rootTag, "OtherPlugin")); } },
        { "oversized", [&]
          { return makeFile (folder.getChildFile ("Huge.cvpreset"), padded); } },
        { "invalid UTF-8", [&]
          { auto f = folder.getChildFile ("Bytes.cvpreset"); EXPECT_TRUE (f.replaceWithData (badUtf8.getData(), badUtf8.getSize())); return f; } },
        { "entity bomb", [&]
          { return makeFile (folder.getChildFile ("Bomb.cvpreset"), "<!DOCTYPE a [<!ENTITY a \"&a;\">]><" + rootTag + ">&a;</" + rootTag + ">"); } },
        { "repeated attribute", [&]
          { return makeFile (folder.getChildFile ("Twice.cvpreset"), goodText.replace ("id=\"gain\"", "id=\"gain\" id=\"hold\"")); } },
        { "a folder", [&]
          { auto f = folder.getChildFile ("Folder.cvpreset"); f.createDirectory(); return f; } },
        { "a device", [&]
          { return makeLink (folder.getChildFile ("Zero.cvpreset"), juce::File ("/dev/zero")); } },
    };

    // Cases run in order against the same state, so a refusal that changed anything would also
    // spoil the later cases.
    for (const auto& [name, makePreset] : cases)
    {
        manager.loadPreset (makePreset());

        EXPECT_FLOAT_EQ (gain().getValue(), 0.75f) << name;
        EXPECT_EQ (manager.getCurrentPreset(), good) << name;
        EXPECT_TRUE (manager.isDirty()) << name;
        EXPECT_TRUE (log.events.isEmpty()) << name;
    }

    // A byte-order mark, as some editors add, is no damage.
    juce::MemoryBlock marked ("\xef\xbb\xbf", 3);
    // The full good text follows the three marker bytes, so only the marker separates this file
    // from the good one.
    marked.append (goodText.toRawUTF8(), goodText.getNumBytesAsUTF8());
    const auto markedFile = folder.getChildFile ("Marked.cvpreset");
    ASSERT_TRUE (markedFile.replaceWithData (marked.getData(), marked.getSize()));
    manager.loadPreset (markedFile);
    // The good preset's gain of 0.25 shows that the marked file was accepted.
    EXPECT_FLOAT_EQ (gain().getValue(), 0.25f);
}

TEST_F (PresetFiles, SavesThatCannotHappenChangeNothing)
{
    // Gain is now 0.9 and the manager is dirty, with Current.cvpreset as its preset.
    const auto current = savedPreset ("Current.cvpreset", 0.25f); // dirty now

    // A write that fails keeps the preset and the flag: the edits are not safe anywhere.
    manager.savePreset (userFolder().getChildFile ("No such folder/New.cvpreset"), false);
    // An empty file with reload set must neither write nor load anything.
    manager.savePreset ({}, true);
    EXPECT_EQ (manager.getCurrentPreset(), current);
    EXPECT_TRUE (manager.isDirty());
    EXPECT_TRUE (log.events.isEmpty());

    // Saving over a current preset that has been deleted does not bring it back.
    ASSERT_TRUE (current.deleteFile());
    // With its file deleted, the current preset is not written again, and the dirty flag stays
    // set.
    manager.saveCurrentPreset();
    EXPECT_FALSE (current.exists());
    EXPECT_TRUE (manager.isDirty());

    // ... and one that became a folder is left alone too.
    current.createDirectory();
    // A folder now sits at the preset's path. The save neither replaces it nor emits any event.
    manager.saveCurrentPreset();
    EXPECT_TRUE (current.isDirectory());
    EXPECT_TRUE (log.events.isEmpty());
}

//==============================================================================
TEST_F (PresetFiles, SaveAsTakesTheChosenFileAndRemembersFoldersInsideTheUserFolder)
{
    // Counts dialog launches and records the last flags passed, so each case can be checked.
    int launches = 0, launchedFlags = 0;
    juce::Array<juce::File> answer;
    // Replaces the real dialog: it records the call and at once hands back the case's answer, so
    // `savePresetAs` completes within the call.
    manager.launchSaveDialog = [&] (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::Array<juce::File>&)> onClosed)
    {
        juce::ignoreUnused (chooser);
        ++launches;
        launchedFlags = browserFlags;
        onClosed (answer);
    };

    const auto bass = userFolder().getChildFile ("Bass");
    const auto elsewhere = folders.root.getChildFile ("elsewhere");
    bass.createDirectory();
    elsewhere.createDirectory();
    makeFile (bass.getChildFile ("Old.cvpreset"), "old");

    struct Case
    {
        const char* name;
        juce::Array<juce::File> chosen;
        juce::File startFolderAfter;
    };

    // Only a save into a folder inside the user folder changes the remembered start folder. The
    // save "elsewhere" still writes its file, but the start folder stays Bass. Cancelling or an
    // empty answer leaves the start folder at the user folder, as it begins.
    const Case cases[] {
        { "cancelled", {}, userFolder() },
        { "an empty answer", { juce::File() }, userFolder() },
        { "into a sub-folder", { bass.getChildFile ("Deep.cvpreset") }, bass },
        { "elsewhere", { elsewhere.getChildFile ("Out.cvpreset") }, bass },
        { "over an existing file", { bass.getChildFile ("Old.cvpreset") }, bass },
        { "a name without the extension", { userFolder().getChildFile ("Lead") }, userFolder() },
    };

    for (const auto& c : cases)
    {
        // Gain toggles between 0.3 and 0.7, so each dialog opens on unsaved edits.
        gain().setValueNotifyingHost (gain().getValue() < 0.5f ? 0.7f : 0.3f); // an edit before each dialog
        const auto presetBefore = manager.getCurrentPreset();
        log.events.clear();
        answer = c.chosen;

        manager.savePresetAs();

        // Every launch passes the same fixed flag value.
        EXPECT_EQ (launchedFlags, 134) << c.name;
        EXPECT_EQ (manager.getSaveStartFolder(), c.startFolderAfter) << c.name;

        // With no answer, or an empty file, nothing is saved or loaded and the current preset
        // stays as it was.
        if (c.chosen.isEmpty() || c.chosen[0] == juce::File())
        {
            EXPECT_EQ (manager.getCurrentPreset(), presetBefore) << c.name;
            EXPECT_TRUE (log.events.isEmpty()) << c.name;
            continue;
        }

        // The preset extension is added when missing. For example, "Lead" is written as
        // Lead.cvpreset.
        const auto file = c.chosen[0].withFileExtension (".cvpreset");
        EXPECT_TRUE (file.loadFileAsString().contains ("<" + processor.getStateRootTag() + " ")) << c.name;
        EXPECT_EQ (manager.getCurrentPreset(), file) << c.name;
        // A successful save-as is heard as "clean" followed by the load of the new file.
        EXPECT_EQ (log.events.joinIntoString ("|"), "clean|loaded " + file.getFileName()) << c.name;
    }

    EXPECT_EQ (launches, (int) std::size (cases));
    EXPECT_FALSE (userFolder().getChildFile ("Lead").exists()) << "a name typed without the extension gets it";

    // The remembered folder has gone: back to the user presets folder.
    answer = { bass.getChildFile ("Again.cvpreset") };
    // Saving into Bass remembers it. Deleting Bass afterwards makes the start folder fall back to
    // the user presets folder.
    manager.savePresetAs();
    ASSERT_TRUE (bass.deleteRecursively());
    EXPECT_EQ (manager.getSaveStartFolder(), userFolder());
}

//==============================================================================
TEST_F (PresetFiles, PresetFilesAreVisibleFilesWithTheExtension)
{
    const auto folder = folders.root.getChildFile ("files");
    const auto plain = makeFile (folder.getChildFile ("Plain.cvpreset"));

    // A link to a preset counts. A hidden file, a wrong extension, a name that is only "cvpreset",
    // a broken link, a missing file and an empty path do not.
    const std::pair<juce::File, bool> cases[] {
        { plain, true },
        { makeLink (folder.getChildFile ("Linked.cvpreset"), plain), true },
        { makeFile (folder.getChildFile (".Hidden.cvpreset")), false },
        { makeFile (folder.getChildFile ("Other.txt")), false },
        { makeFile (folder.getChildFile ("cvpreset")), false },
        { makeLink (folder.getChildFile ("Broken.cvpreset"), folder.getChildFile ("gone.cvpreset")), false },
        { folder.getChildFile ("Missing.cvpreset"), false },
        { juce::File(), false },
    };

    folder.getChildFile ("Folder.cvpreset").createDirectory();
    // A folder does not count as a preset file, even with the extension.
    EXPECT_FALSE (manager.isPresetFile (folder.getChildFile ("Folder.cvpreset")));

    for (const auto& [file, expected] : cases)
        EXPECT_EQ (manager.isPresetFile (file), expected) << file.getFileName();
}

TEST_F (PresetFiles, FoldersContainPresetsAtAnyDepthThroughLinksButNotBrokenOnes)
{
    const auto root = folders.root.getChildFile ("search");
    // This folder lies outside the search root and holds Far.cvpreset, which only the links below
    // reach.
    const auto elsewhere = makeFile (folders.root.getChildFile ("elsewhere/Far.cvpreset")).getParentDirectory();

    // A hidden preset counts here, unlike in `isPresetFile`. The deep case climbs four parents
    // from Deep.cvpreset (c, b, a, deep), so the search must go several levels down. A folder
    // whose only child is a sub-folder named with the extension also counts.
    const std::pair<const char*, std::function<juce::File()>> withPresets[] {
        { "only a hidden preset", [&]
          { return makeFile (root.getChildFile ("hidden/.Secret.cvpreset")).getParentDirectory(); } },
        { "several levels down", [&]
          { return makeFile (root.getChildFile ("deep/a/b/c/Deep.cvpreset")).getParentDirectory().getParentDirectory().getParentDirectory().getParentDirectory(); } },
        { "a sub-folder named like a preset", [&]
          { auto f = root.getChildFile ("named/Sub.cvpreset"); f.createDirectory(); return f.getParentDirectory(); } },
        { "a link to a folder of presets", [&]
          { return makeLink (root.getChildFile ("linking/Far"), elsewhere).getParentDirectory(); } },
        { "a link to a preset", [&]
          { return makeLink (root.getChildFile ("fileLink/Any"), elsewhere.getChildFile ("Far.cvpreset")).getParentDirectory(); } },
        { "itself a link", [&]
          { return makeLink (root.getChildFile ("selfLink"), elsewhere); } },
    };

    // A preset name on a broken link does not count. The loop case returns "loop", whose
    // descendant links back to it, so the search must end without finding a preset. A file or a
    // missing path is not a folder with presets.
    const std::pair<const char*, std::function<juce::File()>> withoutPresets[] {
        { "other files", [&]
          { return makeFile (root.getChildFile ("texts/a/Notes.txt")).getParentDirectory().getParentDirectory(); } },
        { "a broken link", [&]
          { return makeLink (root.getChildFile ("broken/Gone.cvpreset"), root.getChildFile ("nowhere/Gone.cvpreset")).getParentDirectory(); } },
        { "a link back to its ancestor", [&]
          { return makeLink (root.getChildFile ("loop/a/b/up"), root.getChildFile ("loop")).getParentDirectory().getParentDirectory().getParentDirectory(); } },
        { "a file", [&]
          { return makeFile (root.getChildFile ("File.cvpreset")); } },
        { "missing", [&]
          { return root.getChildFile ("missing"); } },
    };

    for (const auto& [name, makeFolder] : withPresets)
        EXPECT_TRUE (manager.containsPresets (makeFolder())) << name;

    for (const auto& [name, makeFolder] : withoutPresets)
        EXPECT_FALSE (manager.containsPresets (makeFolder())) << name;
}

TEST_F (PresetFiles, FolderSearchesForFoldersAndPlainPatterns)
{
    using cv::pluginCore::containsFiles;
    const auto root = folders.root.getChildFile ("kinds");
    const auto linkOnly = makeLink (root.getChildFile ("linkOnly/Target"), makeFile (folders.root.getChildFile ("target/x.txt")).getParentDirectory()).getParentDirectory();
    const auto filesOnly = makeFile (root.getChildFile ("filesOnly/a.txt")).getParentDirectory();
    const auto brokenOnly = makeLink (root.getChildFile ("brokenOnly/Gone"), root.getChildFile ("gone")).getParentDirectory();
    const auto empty = root.getChildFile ("empty");
    empty.createDirectory();

    // A link to a folder counts as a folder, and a broken link does not.
    EXPECT_TRUE (containsFiles (linkOnly, juce::File::findDirectories, false, "*"));
    EXPECT_FALSE (containsFiles (filesOnly, juce::File::findDirectories, false, "*"));
    EXPECT_FALSE (containsFiles (brokenOnly, juce::File::findDirectories, false, "*"));

    EXPECT_TRUE (containsFiles (filesOnly, juce::File::findFiles, false, "*"));
    EXPECT_FALSE (containsFiles (empty, juce::File::findFiles, false, "*"));
    // Only the recursive search finds files: every direct child of the root is a folder.
    EXPECT_TRUE (containsFiles (root, juce::File::findFiles, true, "*"));
    EXPECT_FALSE (containsFiles (root, juce::File::findFiles, false, "*"));
}

TEST_F (PresetFiles, ShortcutsAreFollowedOneLevelAndTheSystemLayerCanBeReplaced)
{
    using cv::pluginCore::resolveShortcut;
    const auto folder = folders.root.getChildFile ("links");
    const auto target = makeFile (folder.getChildFile ("Target.cvpreset"));
    const auto link = folder.getChildFile ("Link");
    // A relative link made with POSIX `symlink`, which returns 0 on success. Its target is named
    // relative to the link's own folder.
    ASSERT_EQ (symlink ("Target.cvpreset", link.getFullPathName().toRawUTF8()), 0); // relative
    const auto linkToLink = makeLink (folder.getChildFile ("LinkToLink"), link);

    // The relative target is taken against the link's folder, giving Target.cvpreset beside it.
    EXPECT_EQ (resolveShortcut (link), target);
    // Only one level is followed: a link to a link resolves to the inner link, not to the final
    // file.
    EXPECT_EQ (resolveShortcut (linkToLink), link);
    // A file that is not a link resolves to itself, and an empty path stays empty.
    EXPECT_EQ (resolveShortcut (target), target);
    EXPECT_EQ (resolveShortcut (juce::File()), juce::File());

    // A system whose shortcuts are ".lnk" files naming their target; one that can't be read stays itself.
    struct LnkFiles : cv::pluginCore::platform::ShortcutResolver
    {
        // Reads a ".lnk" file's text as a path. Any text that is not an absolute path gives no
        // target.
        std::optional<juce::File> getShortcutTarget (const juce::File& file) const override
        {
            const auto path = file.hasFileExtension (".lnk") ? file.loadFileAsString() : juce::String();
            return juce::File::isAbsolutePath (path) ? std::optional<juce::File> (juce::File (path)) : std::nullopt;
        }
    } lnkFiles;
    // While this scope lives, resolving goes through `lnkFiles`, as the expectations below show
    // for both `resolveShortcut` and `containsPresets`.
    const cv::pluginCore::platform::ScopedShortcutResolver scope (lnkFiles);

    const auto presets = makeFile (folders.root.getChildFile ("far/Preset.cvpreset")).getParentDirectory();
    const auto shortcut = makeFile (folder.getChildFile ("lnk/Presets.lnk"), presets.getFullPathName());
    // "not a path" is not absolute, so this shortcut has no target and resolves to itself.
    const auto unreadable = makeFile (folder.getChildFile ("bad/Broken.lnk"), "not a path");

    EXPECT_EQ (resolveShortcut (shortcut), presets);
    EXPECT_EQ (resolveShortcut (unreadable), unreadable);
    // The folder holds only the shortcut. It counts because the shortcut leads to the folder
    // holding Preset.cvpreset.
    EXPECT_TRUE (manager.containsPresets (shortcut.getParentDirectory()));
    // Broken.lnk resolves to itself, which is not a preset, so its folder has none.
    EXPECT_FALSE (manager.containsPresets (unreadable.getParentDirectory()));
}
