// Processes that share one settings file: each keeps what the others saved, however they
// interleave, and a writer killed during a save leaves nothing behind for long.

#include "ChildTestProcess.h"
#include "SettingsFileFixture.h"
#include "framework/platform/FileWriteLock.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"
#include "framework/settings/SettingsSaveThread.h"

#include <thread>

using cv::pluginCore::FileWriteLock;
using cv::pluginCore::PluginGlobalSettings;
using cv::pluginCore::SettingsSaveThread;
using ravo::test::ChildTestProcess;
using ravo::test::ChildTestSide;
namespace Keys = cv::pluginCore::SettingsKeys;

namespace
{
    juce::File settingsFileOf (const ChildTestSide&) { return PluginGlobalSettings::getSettingsFile(); }

    /** Polls the file until key holds value there. */
    bool waitUntilStoredIn (const juce::File& file, const char* key, const juce::String& value)
    {
        for (const auto end = juce::Time::getMillisecondCounter() + 10000;;)
        {
            if (const auto doc = juce::parseXML (file))
                if (const auto* stored = doc->getChildByAttribute ("name", "settings"))
                    if (const auto* tree = stored->getFirstChildElement(); tree != nullptr && tree->getStringAttribute (key) == value)
                        return true;

            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (2);
        }
    }
} // namespace

// The children of the tests below.

TEST (SettingsChild, DISABLED_SetsAWidthAndEnds)
{
    const ChildTestSide side;
    PluginGlobalSettings settings;
    settings.setProperty (Keys::defaultWidth, "1400");
}

TEST (SettingsChild, DISABLED_LoadsThenSetsAColourMapWhenTold)
{
    const ChildTestSide side;
    PluginGlobalSettings settings;
    ChildTestSide::say ("loaded");

    ASSERT_TRUE (ChildTestSide::waitForSignal ("go"));
    settings.setProperty (Keys::preferedMap, 8);
    ASSERT_TRUE (waitUntilStoredIn (settingsFileOf (side), "preferedMap", "8"));

    // The save thread takes in what it read just after it wrote the file.
    for (int i = 0; i < 200 && settings.getProperty (Keys::defaultWidth).toString() != "1400"; ++i)
        juce::Thread::sleep (10);

    ChildTestSide::say ("sees width " + settings.getProperty (Keys::defaultWidth, "(none)").toString());
}

TEST (SettingsChild, DISABLED_SetsKeysOfItsOwn)
{
    const ChildTestSide side;
    const auto prefix = ChildTestSide::getValue();
    juce::Random random;

    ASSERT_TRUE (ChildTestSide::waitForSignal ("go"));

    for (int i = 0; i < 60; ++i)
    {
        // Handles come and go as editors and processors do; the last one of a burst saves.
        PluginGlobalSettings settings;
        settings.setProperty (prefix + juce::String (i), i);
        juce::Thread::sleep (random.nextInt (12));
    }
}

TEST (SettingsChild, DISABLED_HoldsTheLockWithAHalfWrittenTemporaryFile)
{
    const ChildTestSide side;
    const auto file = settingsFileOf (side);
    const FileWriteLock lock (file, 1000);
    ASSERT_TRUE (lock.isLocked());

    // As a save that was cut off would leave it.
    const juce::TemporaryFile temporary (file);
    const juce::String document = R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1000" lastExportFile="/child.png"/></VALUE></PROPERTIES>)";
    ASSERT_TRUE (temporary.getFile().replaceWithText (document.substring (0, 30)));
    ChildTestSide::say ("writing " + temporary.getFile().getFullPathName());

    // Killed here, or told to finish its save.
    ASSERT_TRUE (ChildTestSide::waitForSignal ("finish", 60000));
    ASSERT_TRUE (temporary.getFile().replaceWithText (document));
    ASSERT_TRUE (temporary.overwriteTargetFileWithTemporary());
}

TEST (SettingsChild, DISABLED_SavesOverAndOver)
{
    const ChildTestSide side;
    PluginGlobalSettings settings;

    // A large file, so that a kill often lands in the middle of writing it.
    settings.setProperty ("padding", juce::String::repeatedString ("x", 40000));
    settings.setProperty (Keys::defaultWidth, 0);
    ASSERT_TRUE (waitUntilStoredIn (settingsFileOf (side), "defaultWidth", "0"));
    ChildTestSide::say ("saving");

    // A save after each change.
    for (int i = 1;; ++i)
    {
        settings.setProperty (Keys::defaultWidth, i);
        juce::Thread::sleep (SettingsSaveThread::saveDelayMs + 2);
    }
}

TEST_F (SettingsFile, AChangeSavedByAnotherProcessOutlivesThisProcesssSave)
{
    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1000" preferedMap="3" lastExportFile="/kept.png"/></VALUE></PROPERTIES>)");

    // B loads first; A then changes the width and ends; B changes the colour map afterwards.
    ChildTestProcess b (folders.root, "SettingsChild.LoadsThenSetsAColourMapWhenTold");
    ASSERT_EQ (b.waitForLine ("loaded"), "") << b.output;

    ChildTestProcess a (folders.root, "SettingsChild.SetsAWidthAndEnds");
    ASSERT_TRUE (a.finish()) << a.output;
    ASSERT_EQ (stored ("defaultWidth"), "1400");

    folders.root.getChildFile ("go").create();
    EXPECT_EQ (b.waitForLine ("sees width"), "1400") << "B's own settings take A's saved width";
    ASSERT_TRUE (b.finish()) << b.output;

    EXPECT_EQ (stored ("defaultWidth"), "1400");
    EXPECT_EQ (stored ("preferedMap"), "8");
    EXPECT_EQ (stored ("lastExportFile"), "/kept.png");
}

TEST_F (SettingsFile, ProcessesSavingAtOnceKeepEachOthersKeys)
{
    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1000"/></VALUE></PROPERTIES>)");

    std::vector<std::unique_ptr<ChildTestProcess>> children;
    for (const auto* prefix : { "a", "b", "c" })
        children.push_back (std::make_unique<ChildTestProcess> (folders.root, "SettingsChild.SetsKeysOfItsOwn", prefix));

    // Meanwhile this process saves a key of its own over and over.
    {
        PluginGlobalSettings settings;
        folders.root.getChildFile ("go").create();

        for (int i = 0; i < 60; ++i)
        {
            settings.setProperty (Keys::defaultHeight, juce::String (i));
            juce::Thread::sleep (7);
        }
    }

    for (auto& child : children)
        ASSERT_TRUE (child->finish()) << child->output;

    const auto tree = storedTree();
    ASSERT_NE (tree, nullptr);

    juce::StringArray lost;
    for (const auto* prefix : { "a", "b", "c" })
        for (int i = 0; i < 60; ++i)
            if (tree->getIntAttribute (prefix + juce::String (i), -1) != i)
                lost.add (prefix + juce::String (i));

    EXPECT_TRUE (lost.isEmpty()) << lost.size() << " keys lost: " << lost.joinIntoString (" ");
    EXPECT_EQ (stored ("defaultHeight"), "59");
    EXPECT_EQ (stored ("defaultWidth"), "1000");
}

TEST_F (SettingsFile, ASaveWaitsForAnotherWriterAndClearsWhatAKilledOneLeft)
{
    // The other writer either is killed part-way or finishes its save.
    for (const auto killed : { true, false })
    {
        SCOPED_TRACE (killed ? "killed" : "finishes");
        folders.root.getChildFile ("finish").deleteFile();
        file().getParentDirectory().deleteRecursively();
        write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1000"/></VALUE></PROPERTIES>)");

        ChildTestProcess writer (folders.root, "SettingsChild.HoldsTheLockWithAHalfWrittenTemporaryFile");
        const juce::File temporary (writer.waitForLine ("writing"));
        ASSERT_TRUE (temporary.existsAsFile()) << writer.output;

        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultHeight, "321");

        // Several save delays: the save waits, and the live writer's file stays.
        juce::Thread::sleep (200);
        EXPECT_TRUE (temporary.existsAsFile());
        EXPECT_EQ (stored ("defaultHeight"), "(none)");

        if (killed)
            writer.kill();
        else
            folders.root.getChildFile ("finish").create();

        ASSERT_TRUE (waitUntilStored ("defaultHeight", "321"));
        EXPECT_EQ (stored ("defaultWidth"), "1000");
        EXPECT_EQ (stored ("lastExportFile"), killed ? "(none)" : "/child.png");
        EXPECT_FALSE (temporary.exists());

        if (! killed)
        {
            EXPECT_TRUE (writer.finish()) << writer.output;
        }

        EXPECT_EQ (filesBeside().joinIntoString (" "), ".Ravo.settings.lock Ravo.settings");
    }
}

TEST_F (SettingsFile, ASaveRemovesTheTemporaryFilesThatKilledSavesLeftAndNothingElse)
{
    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1000"/></VALUE></PROPERTIES>)");
    const auto folder = file().getParentDirectory();

    // As JUCE's XML writer names a temporary file of Ravo.settings, a number added when the
    // first name was taken. Empty or cut off, as a kill leaves them. Its writer never hides one.
    const juce::StringArray stale { "Ravo_temp1a2b3c4d.settings", "Ravo_tempffffffff.settings", "Ravo_temp5f2.settings", "Ravo_temp12_2.settings" };
    const juce::StringArray others { ".Ravo_temp7e.settings", "Ravo_template.settings", "Ravo_temp.settings", "Ravo_tempABC.settings", "Ravo_temp12.settings.bak", "Ravo_temp12.png", "Other_temp12.settings", "Ravo_temp1_x.settings", "notes.txt" };

    for (const auto& name : stale)
        folder.getChildFile (name).replaceWithText (name.startsWith ("Ravo_temp1") ? "" : "<?xml version=\"1.0\"?><PROPER");

    for (const auto& name : others)
        folder.getChildFile (name).replaceWithText ("x");

    // Not a file of ours whatever its name: a folder, and a link (whose target stays too).
    folder.getChildFile ("Ravo_temp99.settings").getChildFile ("inside").create();
    folder.getSiblingFile ("elsewhere.settings").replaceWithText ("x");
    folder.getSiblingFile ("elsewhere.settings").createSymbolicLink (folder.getChildFile ("Ravo_temp77.settings"), true);

    {
        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultHeight, "321");
        ASSERT_TRUE (waitUntilStored ("defaultHeight", "321"));
    }

    auto expected = others;
    expected.addArray ({ "Ravo.settings", ".Ravo.settings.lock", "Ravo_temp99.settings", "Ravo_temp77.settings" });
    expected.sort (false);
    EXPECT_EQ (filesBeside().joinIntoString (" "), expected.joinIntoString (" "));
    EXPECT_TRUE (folder.getSiblingFile ("elsewhere.settings").existsAsFile());
    EXPECT_EQ (stored ("defaultWidth"), "1000");
}

TEST_F (SettingsFile, ProcessesKilledWhileSavingLeaveAReadableFileAndTheNextSaveClearsTheirTemporaryFiles)
{
    const auto folder = file().getParentDirectory();
    juce::Random random (1);
    juce::StringArray left;

    for (int kill = 0; kill < 25; ++kill)
    {
        ChildTestProcess child (folders.root, "SettingsChild.SavesOverAndOver");
        ASSERT_EQ (child.waitForLine ("saving"), "") << child.output;

        juce::Thread::sleep (20 + random.nextInt (40));
        child.kill();

        ASSERT_NE (storedTree(), nullptr) << "the file is whole after a kill";
        for (const auto& temporary : folder.findChildFiles (juce::File::findFiles, false, "Ravo_temp*.settings"))
            left.addIfNotAlreadyThere (temporary.getFileName());
    }

    std::cout << "[          ] temporary files seen in 25 kills: " << left.size() << std::endl;

    {
        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultHeight, "321");
        ASSERT_TRUE (waitUntilStored ("defaultHeight", "321"));
    }

    EXPECT_EQ (filesBeside().joinIntoString (" "), ".Ravo.settings.lock Ravo.settings");
}

TEST_F (SettingsFile, AWriteLockHeldElsewhereIsWaitedForUpToItsTimeOut)
{
    file().getParentDirectory().createDirectory();

    {
        const FileWriteLock holder (file(), 0);
        ASSERT_TRUE (holder.isLocked());

        const auto start = juce::Time::getMillisecondCounterHiRes();
        const FileWriteLock other (file(), 100);
        const auto waitedMs = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_FALSE (other.isLocked());
        EXPECT_GE (waitedMs, 100.0);
        EXPECT_LT (waitedMs, 1000.0);
    }

    const FileWriteLock afterwards (file(), 0);
    EXPECT_TRUE (afterwards.isLocked());
    EXPECT_EQ (FileWriteLock::getLockFile (file()), file().getSiblingFile (".Ravo.settings.lock"));
    EXPECT_TRUE (FileWriteLock::getLockFile (file()).existsAsFile());
}

TEST_F (SettingsFile, AWriteLockIsWaitedForWhileOtherWritersTakeItInTurn)
{
    file().getParentDirectory().createDirectory();

    // Another writer saves over and over, each save well within the timeout, as saves go on a
    // busy disk. It takes the lock again at once, so a waiter seldom finds it free.
    juce::WaitableEvent taken;
    std::thread writer ([&]
                        {
                            for (int i = 0; i < 8; ++i)
                            {
                                const FileWriteLock lock (file(), 10000);
                                EXPECT_TRUE (lock.isLocked());
                                taken.signal();
                                juce::Thread::sleep (100);
                            } });

    // Not ASSERT: the writer must be joined whatever happens.
    EXPECT_TRUE (taken.wait (10000));

    {
        const FileWriteLock waiter (file(), 300);
        EXPECT_TRUE (waiter.isLocked()) << "gave up on writers that were taking the lock in turn";
    }

    writer.join();
}
