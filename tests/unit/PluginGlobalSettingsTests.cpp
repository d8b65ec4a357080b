// The per-user settings: loaded once by the first handle, shared between handles, and written to
// disk soon after every change, whatever happens to the process afterwards.

#include "SettingsFileFixture.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

using cv::pluginCore::PluginGlobalSettings;
namespace Keys = cv::pluginCore::SettingsKeys;

namespace
{
    /** What the kernel saw happen to one file name in a folder. */
    class FolderWatch
    {
    public:
        // The watch is on the folder rather than the file. A file renamed into place shows up as
        // IN_MOVED_TO under the folder, while an in-place write shows up as IN_CLOSE_WRITE.
        FolderWatch (const juce::File& folder, const juce::String& fileName)
            : name (fileName)
        {
            folder.createDirectory();
            // fd is already open here because members are initialised before the constructor body
            // runs.
            inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_MOVED_TO | IN_CLOSE_WRITE);
        }

        ~FolderWatch() { close (fd); }

        struct Events
        {
            int replaced = 0;       // another file was renamed over it
            int writtenInPlace = 0; // it was opened for writing itself
        };

        /** The events since the last call. */
        Events take()
        {
            // Drains every queued event, so each call reports only what happened since the
            // previous one.
            Events events;
            // The buffer is aligned because its bytes are read as inotify_event records.
            alignas (inotify_event) char buffer[4096];

            // The descriptor is non-blocking, so read returns -1 once the queue is empty and the
            // loop ends instead of waiting. One read can hold several records.
            for (ssize_t size; (size = read (fd, buffer, sizeof (buffer))) > 0;)
            {
                for (auto* p = buffer; p < buffer + size;)
                {
                    const auto* event = reinterpret_cast<const inotify_event*> (p);

                    // Events with no name concern the folder itself. Events for other files in the
                    // folder, such as the lock file, are ignored.
                    if (event->len > 0 && name == event->name)
                    {
                        events.replaced += (event->mask & IN_MOVED_TO) != 0 ? 1 : 0;
                        events.writtenInPlace += (event->mask & IN_CLOSE_WRITE) != 0 ? 1 : 0;
                    }

                    // Each record is a fixed header followed by len bytes of padded name.
                    p += sizeof (inotify_event) + event->len;
                }
            }

            return events;
        }

    private:
        // IN_NONBLOCK keeps take() from waiting, and IN_CLOEXEC keeps the descriptor out of child
        // processes started by the tests.
        const int fd = inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
        const juce::String name;
    };

    /** Points the settings at a given configuration folder for its lifetime. */
    struct ConfigFolderAt : public cv::pluginCore::platform::SystemFolders
    {
        explicit ConfigFolderAt (juce::File f)
            : folder (std::move (f))
        {
        }

        juce::File getUserConfigFolder() const override { return folder; }
        // No system data folders, so only the given user folder can supply settings.
        juce::Array<juce::File> getSystemDataFolders() const override { return {}; }

        const juce::File folder;
        // Declared after folder, so the folder is set before the scope makes this object the
        // active one. The scope lasts as long as the object.
        const cv::pluginCore::platform::ScopedSystemFolders scope { *this };
    };

    // The parent passes the child's config folder in this variable. The child prints the marker
    // line once its change is made.
    constexpr const char* childFolderVariable = "RAVO_SETTINGS_CHILD_FOLDER";
    constexpr const char* childReady = "settings-child-ready ";
} // namespace

TEST_F (SettingsFile, LivesInTheXdgConfigFolder)
{
    EXPECT_EQ (PluginGlobalSettings::getSettingsFile(), file());
}

TEST_F (SettingsFile, FirstRunGivesDefaultsAndAChangeIsOnDiskWhileTheHandlesLive)
{
    {
        PluginGlobalSettings first;
        // With no file, the fallbacks passed to getProperty come back unchanged.
        EXPECT_EQ (first.getProperty (Keys::checkForUpdates, "1").toString(), "1");
        EXPECT_EQ (first.getProperty (Keys::defaultWidth, "-1").toString(), "-1");
        EXPECT_EQ ((int) first.getProperty (Keys::preferedMap), 0);

        {
            PluginGlobalSettings second;
            second.setProperty (Keys::defaultWidth, "800");
            // Handles share one state, so the second handle's change is seen at once through the
            // first.
            EXPECT_EQ (first.getProperty (Keys::defaultWidth).toString(), "800");
        }

        first.setProperty (Keys::preferedMap, 8);
        // The write must happen while the first handle is still alive.
        ASSERT_TRUE (waitUntilStored ("preferedMap", "8")) << "written soon, not when the last handle goes";
        EXPECT_EQ (stored ("defaultWidth"), "800");
    }

    const auto tree = storedTree();
    ASSERT_NE (tree, nullptr);
    EXPECT_TRUE (tree->hasTagName ("settings"));
    // Exactly the two keys that were set are stored; reading with a fallback stores nothing.
    EXPECT_EQ (tree->getNumAttributes(), 2);

    // With every handle gone, a new handle reads the file written above.
    PluginGlobalSettings again;
    EXPECT_EQ (again.getProperty (Keys::defaultWidth).toString(), "800");
}

TEST_F (SettingsFile, IsReadOncePerProcessAndKeepsUnknownKeysAndValues)
{
    // Besides the known key, the file holds a value outside the settings and an unknown attribute,
    // and both must survive a save.
    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="other" val="kept"/><VALUE name="settings"><settings defaultWidth="700" someoneElses="x"/></VALUE></PROPERTIES>)");

    {
        PluginGlobalSettings first;
        EXPECT_EQ (first.getProperty (Keys::defaultWidth).toString(), "700");

        // Another process's save: not read while this process has the settings, but kept.
        write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="other" val="kept"/><VALUE name="settings"><settings defaultWidth="1" someoneElses="x"/></VALUE></PROPERTIES>)");
        // A handle made while another is alive uses the state already loaded, 700, not the file's
        // new 1.
        const PluginGlobalSettings second;
        EXPECT_EQ (second.getProperty (Keys::defaultWidth).toString(), "700");

        // A copy shares the same state as the handle it was copied from.
        const PluginGlobalSettings copy (second);
        first.setProperty (Keys::defaultHeight, "500");
        EXPECT_EQ (copy.getProperty (Keys::defaultHeight).toString(), "500");
    }

    const auto doc = juce::parseXML (file());
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->getChildByAttribute ("name", "other")->getStringAttribute ("val"), "kept");
    const auto* settings = doc->getChildByAttribute ("name", "settings")->getFirstChildElement();
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getStringAttribute ("someoneElses"), "x");
    EXPECT_EQ (settings->getStringAttribute ("defaultHeight"), "500");
    // The save writes the changed key into the file as it is on disk, so the other process's
    // defaultWidth of 1 survives alongside defaultHeight.
    EXPECT_EQ (settings->getStringAttribute ("defaultWidth"), "1") << "never changed here";
}

TEST_F (SettingsFile, AChangeReachesTheDiskSoonByReplacingTheFileAndABurstIsWrittenOnce)
{
    // The watch starts before the first change so that change's write is counted.
    FolderWatch watch (file().getParentDirectory(), file().getFileName());
    PluginGlobalSettings settings;

    settings.setProperty (Keys::defaultWidth, "800");
    ASSERT_TRUE (waitUntilStored ("defaultWidth", "800"));
    // One change is saved by exactly one rename over the file.
    EXPECT_EQ (watch.take().replaced, 1);

    // A burst whose changes come closer together than the save delay is written once, with its
    // last values. A machine that stalls the loop for longer gets another go.
    for (int attempt = 0;; ++attempt)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        // Each burst makes 51 changes, with values attempt × 100 + 0 to 50; on attempt 0 the last
        // value is 50.
        for (int i = 0; i <= 50; ++i)
            settings.setProperty (Keys::defaultHeight, juce::String (attempt * 100 + i));
        const auto burstMs = juce::Time::getMillisecondCounterHiRes() - start;

        ASSERT_TRUE (waitUntilStored ("defaultHeight", juce::String (attempt * 100 + 50)));
        juce::Thread::sleep (100); // ten times the delay, for a late second write to show

        // A burst shorter than 5 ms is within the delay, so it must be written once. The fifth
        // attempt is judged whatever its length.
        if (burstMs < 5 || attempt == 4)
        {
            EXPECT_EQ (watch.take().replaced, 1) << "burst of " << burstMs << " ms";
            break;
        }

        // Drops the events of a slow burst so they don't count toward the next attempt.
        watch.take();
    }

    // The same value again is no change.
    settings.setProperty (Keys::defaultWidth, "800");
    juce::Thread::sleep (100);
    EXPECT_EQ (watch.take().replaced, 0);

    // Across every save in this test, the file was never opened for writing in place.
    EXPECT_EQ (watch.take().writtenInPlace, 0) << "a crash must find the old file or the new one";
}

// Runs only as the child process of the next test, which kills it.
TEST (SettingsFileChild, DISABLED_MakesAChangeThenWaitsToBeKilled)
{
    const juce::File folder (juce::SystemStats::getEnvironmentVariable (childFolderVariable, {}));
    // The folder comes from the parent through the environment. Without it, this test fails
    // immediately.
    ASSERT_TRUE (folder.isDirectory());

    const ConfigFolderAt config (folder);
    PluginGlobalSettings settings;
    settings.setProperty (Keys::defaultWidth, "1234");
    // std::endl flushes, so the parent sees the marker only after setProperty has returned.
    std::cout << childReady << std::endl;

    // The child stays alive until it is killed, so the change can only reach the disk while the
    // process runs and not through a normal exit.
    juce::Thread::sleep (60000);
}

TEST_F (SettingsFile, AChangeOutlivesAProcessThatIsKilled)
{
    // Three levels above the settings file is the folder the child is given as its user config
    // folder, so parent and child see the same file.
    const auto configFolder = file().getParentDirectory().getParentDirectory().getParentDirectory();
    configFolder.createDirectory();

    juce::ChildProcess child;
    // env sets the variable for a run of this same test binary, filtered to the disabled child
    // test.
    ASSERT_TRUE (child.start ({ "env",
                                juce::String (childFolderVariable) + "=" + configFolder.getFullPathName(),
                                juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                "--gtest_filter=SettingsFileChild.DISABLED_MakesAChangeThenWaitsToBeKilled",
                                "--gtest_also_run_disabled_tests" },
                              juce::ChildProcess::wantStdOut));

    // Its output up to the line that says the change is made, a byte at a time: a larger read
    // would wait for more output than the child writes.
    juce::String output;
    // The loop reads until the marker line is complete or the child's output ends.
    for (char c; ! output.fromFirstOccurrenceOf (childReady, false, false).containsChar ('\n')
                 && child.readProcessOutput (&c, 1) == 1;)
        output += c;

    const auto onDisk = waitUntilStored ("defaultWidth", "1234");
    // Shows the value reached the disk while the child was still running, before any kill or exit.
    const auto aliveUntilKilled = child.isRunning();
    child.kill(); // SIGKILL: nothing of the child runs after this
    child.waitForProcessToFinish (10000);

    ASSERT_TRUE (onDisk) << output;
    EXPECT_TRUE (aliveUntilKilled);

    const PluginGlobalSettings settings;
    EXPECT_EQ (settings.getProperty (Keys::defaultWidth).toString(), "1234");
    // After the kill, only the lock file and the settings file are in the folder.
    EXPECT_EQ (filesBeside().joinIntoString (" "), ".Ravo.settings.lock Ravo.settings");
}

TEST_F (SettingsFile, HoldersComingAndGoingOnHostThreadsWhileSavesRunLoseNothing)
{
    // Four threads each make 150 handles, storing the round number under their own key.
    constexpr int numThreads = 4, rounds = 150;
    std::atomic<int> running { numThreads };
    std::vector<std::thread> hosts;

    for (int t = 0; t < numThreads; ++t)
    {
        hosts.emplace_back ([t, &running]
                            {
                                // Each thread seeds its generator with its index, so the sleeps
                                // repeat from run to run.
                                juce::Random random (t);

                                for (int i = 0; i < rounds; ++i)
                                {
                                    PluginGlobalSettings handle;
                                    handle.setProperty ("thread" + juce::String (t), i);
                                    handle.getProperty (Keys::defaultWidth);

                                    // Sometimes long enough for a save to start, or for every
                                    // handle to be gone and the next to load the file again.
                                    if (random.nextInt (4) == 0)
                                        std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (15)));
                                }

                                // The last thread to finish brings running to zero, which ends the
                                // message thread's loop.
                                --running; });
    }

    // Meanwhile the message thread (this one) makes and drops handles too.
    for (int i = 0; running > 0; ++i)
    {
        // Handles come and go on the message thread too, racing with the host threads.
        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultWidth, i);
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }

    for (auto& host : hosts)
        host.join();

    const PluginGlobalSettings settings;
    for (int t = 0; t < numThreads; ++t)
        EXPECT_EQ ((int) settings.getProperty ("thread" + juce::String (t)), rounds - 1);

    EXPECT_EQ (filesBeside().joinIntoString (" "), ".Ravo.settings.lock Ravo.settings")
        << "no temporary file left behind";
}

TEST (PluginGlobalSettings, WithoutAUserFolderNothingIsWritten)
{
    const ravo::test::FakeSystemFolders folders (true);
    // With these folders there is no settings path, and getSettingsFile gives an empty File.
    EXPECT_EQ (PluginGlobalSettings::getSettingsFile(), juce::File());

    {
        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultWidth, "800");
        // Gives a save time to run, so one that wrongly ran would show.
        juce::Thread::sleep (50);
    }

    // Nothing was created under the fake folders' root.
    EXPECT_EQ (folders.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (SettingsFile, PreferredMapDecidesTheColourMapOfNewInstances)
{
    const struct
    {
        const char* stored;
        int expectedIndex;
    } cases[] { { "", 0 }, { R"(preferedMap="0")", 0 }, { R"(preferedMap="1")", 0 }, { R"(preferedMap="8")", 7 }, { R"(preferedMap="200")", 127 } };

    for (const auto& c : cases)
    {
        // A fresh file for each case. The previous processor is gone by now, so no handle holds
        // the old settings and the new processor reads this file.
        write (juce::String (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings )") + c.stored + "/></VALUE></PROPERTIES>");

        const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        // Checks that the factory returned this plugin's processor type before its colour map
        // parameter is read.
        auto* p = dynamic_cast<cv::ravo::AudioPluginAudioProcessor*> (processor.get());
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getColourMapParameter()->getIndex(), c.expectedIndex) << c.stored;
    }
}
