// When the editor base asks for updates (once a day, never for a beta or when switched off),
// what it stores, and when it fetches the change log of a newer release.

#include "EditorTestHelpers.h"
#include "LocalUpdateService.h"

#include "framework/update/UpdateProtocol.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::PluginGlobalSettings;
    using cv::pluginCore::UpdateChecker;

    // Time units for placing stored check times and release dates relative to now; dayMs is 24 ×
    // 3,600,000 = 86,400,000 ms.
    constexpr juce::int64 hourMs = 3'600'000;
    constexpr juce::int64 dayMs = 24 * hourMs;

    /** Starts a test as a first run: no settings file, as long as nobody else holds the settings. */
    struct FreshSettings
    {
        // The fixture declares this member first, so the file is deleted before its
        // PluginGlobalSettings member is constructed and could load it.
        FreshSettings() { PluginGlobalSettings::getSettingsFile().deleteFile(); }
    };

    /** A test editor that shows what the update check did. */
    struct UpdateProbe : public TestEditor
    {
        using TestEditor::TestEditor;

        // Records each change log the editor is given and whether the call came on the message
        // thread. It then forwards to the base, so the notice still appears.
        void changeLogReceived (UpdateChecker& checker, const juce::String& text) override
        {
            changeLogs.add (text);
            // This is ANDed, so once a call comes from another thread the flag stays false for the
            // rest of the editor's life.
            onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
            TestEditor::changeLogReceived (checker, text);
        }

        // A check counts as started while the checker's thread runs. Tests read this right after
        // opening the editor to see whether initialiseEditor began one.
        bool isChecking() const { return updateChecker->isThreadRunning(); }
        UpdateChecker& getChecker() { return *updateChecker; }
        cv::pluginCore::UpdateChangeLogComponent& getNotice() { return updateNotice; }

        juce::StringArray changeLogs;
        bool onMessageThread = true;
    };

    class PluginEditorUpdateTest : public ::testing::Test
    {
    protected:
        PluginEditorUpdateTest()
        {
            // Sends version and change log requests to the local service, where each test sets the
            // replies and counts the requests.
            processor.releaseNotesURL = service.getBaseURL();
        }

        // The editor is constructed and then initialised. The tests expect the update check, if
        // any, to begin in initialiseEditor.
        std::unique_ptr<UpdateProbe> openEditor()
        {
            auto editor = std::make_unique<UpdateProbe> (processor);
            editor->initialiseEditor();
            return editor;
        }

        // Gives an empty string for a key that is unset or was cleared with an empty var.
        juce::String stored (const char* key) { return settings.getProperty (key).toString(); }
        // For example, msAgo (dayMs) gives the current time minus 86,400,000 as a decimal string,
        // the form the checks store and read.
        juce::String msAgo (juce::int64 ms) { return juce::String (juce::Time::currentTimeMillis() - ms); }

        FreshSettings fresh;
        PluginGlobalSettings settings;
        LocalUpdateService service;
        TestProcessor processor;
    };

    TEST_F (PluginEditorUpdateTest, ChecksOnceADayWhenSwitchedOnAndNotABeta)
    {
        // One row per situation. checkForUpdates and lastCheckAgoMs seed the settings, beta is set
        // on the processor, and checks is whether opening the editor must start a check.
        struct Case
        {
            const char* name;
            const char* checkForUpdates; // null: never set (first case only)
            juce::int64 lastCheckAgoMs;  // < 0: never checked
            bool beta;
            bool checks;
        };

        // The cases run in order on the same settings file. "23 hours ago" is just under a day and
        // must not check. "24 hours ago" is a full day plus the time the test takes, so it is due.
        const Case cases[] = {
            { "first run", nullptr, -1, false, true },
            { "switched off", "0", -1, false, false },
            { "switched on", "1", -1, false, true },
            { "23 hours ago", "1", 23 * hourMs, false, false },
            { "24 hours ago", "1", dayMs, false, true },
            { "a beta", "1", -1, true, false },
        };

        // The answer's version is the same one the editor runs, so a check stores its time and
        // fetches no change log; the end of the test confirms that.
        service.setReply ("lastVersion.php", { "winVersion:1.0.1;winReleaseDate:1" });

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            // The first case keeps the empty file that FreshSettings left. Every later case
            // overwrites both keys, so a time stored by the previous case cannot decide this one.
            if (c.checkForUpdates != nullptr)
            {
                settings.setProperty ("checkForUpdates", c.checkForUpdates);
                // An empty string stands for never checked.
                settings.setProperty ("lastVersionCheck", c.lastCheckAgoMs < 0 ? juce::String() : msAgo (c.lastCheckAgoMs));
            }

            processor.beta = c.beta;
            // These values are taken before opening, so a change to the stored time or to the
            // request count can only come from this editor.
            const auto before = stored ("lastVersionCheck");
            const auto requestsBefore = service.countRequestsFor ("lastVersion.php");
            const auto openedAt = juce::Time::currentTimeMillis();

            auto editor = openEditor();
            EXPECT_EQ (editor->isChecking(), c.checks);

            if (c.checks)
            {
                // The answer is the same version: the check is stored, nothing else happens.
                ASSERT_TRUE (runUntil ([&]
                                       { return stored ("lastVersionCheck") != before; },
                                       5000));
                // The stored time must be at least the moment the editor opened, which rules out a
                // value left from before.
                EXPECT_GE (stored ("lastVersionCheck").getLargeIntValue(), openedAt);
                EXPECT_EQ (service.countRequestsFor ("lastVersion.php"), requestsBefore + 1);
            }
            else
            {
                // Without a check, lastVersionCheck stays exactly as it was, including when it is
                // empty.
                EXPECT_EQ (stored ("lastVersionCheck"), before);
            }
        }

        // Every answer was the same version, so no case may ask for the change log.
        EXPECT_EQ (service.countRequestsFor ("changeLogWin.php"), 0);
    }

    TEST_F (PluginEditorUpdateTest, AFailedCheckCountsAsACheck)
    {
        // This address is not the local service, so the request fails. The test expects the failed
        // attempt to be stored as a check all the same, so the next opening within a day does not
        // ask again.
        processor.releaseNotesURL = "http://127.0.0.1:9/releaseNotes/test";
        auto editor = openEditor();
        ASSERT_TRUE (runUntil ([&]
                               { return stored ("lastVersionCheck").isNotEmpty(); },
                               5000));
        // A failure leaves no change log time and delivers no change log.
        EXPECT_TRUE (stored ("lastChangeLogTime").isEmpty());
        EXPECT_TRUE (editor->changeLogs.isEmpty());
    }

    TEST_F (PluginEditorUpdateTest, FetchesTheChangeLogOnlyForANewerReleaseWhenDue)
    {
        struct Case
        {
            const char* name;
            const char* latest;
            juce::int64 releasedAgoMs, changeLogShownAgoMs;
            bool fetches;
        };

        // Only a newer version can fetch. A release 2 hours old fetches when the log was last
        // shown a day ago. A 30-day-old release fetches when the log was shown 8 days ago but not
        // 3 days ago.
        const Case cases[] = {
            { "same version", "1.0.1", 2 * hourMs, 30 * dayMs, false },
            { "older version", "1.0.0", 2 * hourMs, 30 * dayMs, false },
            { "released 2 hours ago, shown yesterday", "1.0.2", 2 * hourMs, dayMs, true },
            { "released 30 days ago, shown 3 days ago", "1.0.2", 30 * dayMs, 3 * dayMs, false },
            { "released 30 days ago, shown 8 days ago", "1.0.2", 30 * dayMs, 8 * dayMs, true },
        };

        service.setReply ("changeLogWin.php", { "Version 1.0.2\n- Faster scrolling" });

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            // The release date in the answer is now minus releasedAgoMs, in the same millisecond
            // form as the stored times.
            service.setReply ("lastVersion.php", { "winVersion:" + juce::String (c.latest) + ";winReleaseDate:" + msAgo (c.releasedAgoMs) });
            // Clearing the last check makes every case's editor check at once, whatever the
            // previous case stored.
            settings.setProperty ("lastVersionCheck", juce::var());
            settings.setProperty ("lastChangeLogTime", msAgo (c.changeLogShownAgoMs));
            const auto shownBefore = stored ("lastChangeLogTime");
            const auto fetchesBefore = service.countRequestsFor ("changeLogWin.php");

            auto editor = openEditor();
            // The check's stored time shows that the version answer has been handled, so the
            // change log outcome can be judged after this.
            ASSERT_TRUE (runUntil ([&]
                                   { return stored ("lastVersionCheck").isNotEmpty(); },
                                   5000));

            if (c.fetches)
            {
                ASSERT_TRUE (runUntil ([&]
                                       { return ! editor->changeLogs.isEmpty(); },
                                       5000));
                EXPECT_EQ (editor->changeLogs, juce::StringArray ("Version 1.0.2\n- Faster scrolling"));
                // Every delivery of the change log reached the editor on the message thread.
                EXPECT_TRUE (editor->onMessageThread);
                EXPECT_TRUE (editor->isUpdateNoticeVisible());
                // The notice's text view shows the fetched change log exactly as the service
                // returned it.
                EXPECT_EQ (editor->getNotice().getChangeLogView().getEditor().getText(), "Version 1.0.2\n- Faster scrolling");
                // Showing the change log stores a new lastChangeLogTime.
                EXPECT_NE (stored ("lastChangeLogTime"), shownBefore);
                EXPECT_EQ (service.countRequestsFor ("changeLogWin.php"), fetchesBefore + 1);
            }
            else
            {
                // The time is stored once the check has reported, its thread's last act: it ends a moment later.
                EXPECT_TRUE (runUntil ([&]
                                       { return ! editor->isChecking(); },
                                       5000));
                // With the thread finished, no fetch can still be pending when these are checked.
                EXPECT_TRUE (editor->changeLogs.isEmpty());
                EXPECT_FALSE (editor->isUpdateNoticeVisible());
                EXPECT_EQ (stored ("lastChangeLogTime"), shownBefore);
                EXPECT_EQ (service.countRequestsFor ("changeLogWin.php"), fetchesBefore);
            }
        }
    }

    TEST_F (PluginEditorUpdateTest, TimesAtTheEndOfTimeInTheSettingsOrTheAnswerDoNotTurnIntoLongAgo)
    {
        service.setReply ("lastVersion.php", { "winVersion:1.0.1;winReleaseDate:1" });

        // The first value is the largest 64-bit integer and the second does not fit in 64 bits.
        // Neither may be read as a check long ago, so neither starts a check.
        for (const auto* lastCheck : { "9223372036854775807", "99999999999999999999" })
        {
            SCOPED_TRACE (lastCheck);
            settings.setProperty ("lastVersionCheck", lastCheck);
            EXPECT_FALSE (openEditor()->isChecking());
        }

        // Extreme times in the answer or in lastChangeLogTime. A release date at or beyond the end
        // of the range still fetches, while a last showing at the end of the range blocks the
        // fetch.
        const struct
        {
            const char* name;
            juce::String releaseDate, lastShown;
            bool fetches;
        } cases[] {
            { "released at the end of time, shown 3 days ago", "9223372036854775807", msAgo (3 * dayMs), true },
            { "released 30 days ago, shown at the end of time", msAgo (30 * dayMs), "9223372036854775807", false },
            { "released beyond the end of time, shown beyond it", "99999999999999999999", "99999999999999999999", true },
        };

        service.setReply ("changeLogWin.php", { "Version 1.0.2" });

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            service.setReply ("lastVersion.php", { "winVersion:1.0.2;winReleaseDate:" + c.releaseDate });
            // Each case starts without a stored check, so opening always checks.
            settings.setProperty ("lastVersionCheck", juce::var());
            settings.setProperty ("lastChangeLogTime", c.lastShown);
            const auto fetchesBefore = service.countRequestsFor ("changeLogWin.php");

            auto editor = openEditor();
            // Waiting for the thread to end as well means any change log request has already been
            // counted.
            ASSERT_TRUE (runUntil ([&]
                                   { return stored ("lastVersionCheck").isNotEmpty() && ! editor->isChecking(); },
                                   5000));
            EXPECT_EQ (service.countRequestsFor ("changeLogWin.php"), fetchesBefore + (c.fetches ? 1 : 0));
        }
    }

    TEST_F (PluginEditorUpdateTest, ClosingTheEditorDuringACheckStoresNothing)
    {
        // The test relies on this reply keeping the request open, so the editor can be closed
        // while the check is still under way.
        service.setReply ("lastVersion.php", { {}, 200, true });
        {
            auto editor = openEditor();
            // The request has reached the service before the block ends and destroys the editor.
            ASSERT_TRUE (runUntil ([&]
                                   { return service.countRequestsFor ("lastVersion.php") == 1; },
                                   5000));
        }
        // Gives a late result 50 ms to be stored before the test confirms that nothing was stored.
        runFor (50);
        EXPECT_TRUE (stored ("lastVersionCheck").isEmpty());
    }

    TEST_F (PluginEditorUpdateTest, TheNoticeCoversTheEditorAndEitherButtonClosesIt)
    {
        // Without a release notes address, this test drives the notice itself by calling
        // changeLogReceived directly.
        processor.releaseNotesURL = {};
        auto editor = openEditor();
        juce::TextButton control ("control");
        editor->addAndMakeVisible (control);
        auto& notice = editor->getNotice();

        // The notice already covers the whole editor while it is hidden.
        EXPECT_EQ (notice.getBounds(), editor->getLocalBounds());
        EXPECT_FALSE (notice.isVisible());

        // An empty change log does not show the notice.
        editor->changeLogReceived (editor->getChecker(), {});
        EXPECT_FALSE (notice.isVisible());

        // Each pass shows the notice again and closes it with a different button.
        for (auto* button : { &notice.getCloseButton(), &notice.getDownloadButton() })
        {
            SCOPED_TRACE (button->getName());
            editor->changeLogReceived (editor->getChecker(), "Version 1.0.2");
            EXPECT_TRUE (notice.isVisible());
            EXPECT_TRUE (editor->isUpdateNoticeVisible());
            EXPECT_EQ (editor->getIndexOfChildComponent (&notice), editor->getNumChildComponents() - 2); // below the resizer only
            // While the notice shows, the editor's other children are disabled and only the notice
            // stays usable.
            EXPECT_FALSE (control.isEnabled());
            EXPECT_TRUE (notice.isEnabled());

            // The download page is empty here, so nothing is opened.
            button->triggerClick();
            // Hiding may happen asynchronously, so the test waits for it, using runUntil's default
            // timeout.
            ASSERT_TRUE (runUntil ([&]
                                   { return ! notice.isVisible(); }));
            EXPECT_FALSE (editor->isUpdateNoticeVisible());
            EXPECT_TRUE (control.isEnabled());
        }

        // After a resize, the notice still covers the whole editor.
        editor->setSize (900, 495);
        EXPECT_EQ (notice.getBounds(), editor->getLocalBounds());
    }

    TEST_F (PluginEditorUpdateTest, TheNoticeLinksToTheProductPage)
    {
        processor.productPageURL = "https://www.corvel.example/product/test";
        processor.releaseNotesURL = {};
        auto editor = openEditor();
        // The download link is the processor's product page, compared in full by toString (true).
        EXPECT_EQ (editor->getNotice().getDownloadURL().toString (true), processor.productPageURL);
    }
} // namespace
