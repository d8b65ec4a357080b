// The update checker against a service played on this machine: the request it sends, how it
// reads good, odd and hostile answers, time-outs, the change log, and going away mid-request.

#include "EditorTestHelpers.h"
#include "LocalUpdateService.h"

#include "framework/update/UpdateChecker.h"
#include "framework/update/UpdateProtocol.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::UpdateChecker;
    namespace Protocol = cv::pluginCore::UpdateProtocol;

    /** Remembers what the checker reported, and whether it was on the message thread. */
    struct Reports : public UpdateChecker::Listener
    {
        // Keeps only the latest report, and record() counts it, so a test can tell one report from
        // two; the version test expects exactly one per checker.
        void versionCheckFinished (UpdateChecker&, bool newVersion, juce::int64 releaseDateMs) override
        {
            newer = newVersion;
            releaseDate = releaseDateMs;
            record();
        }

        // Overwrites the text on each call; the change-log test relies on a failed fetch leaving
        // this holding the earlier text.
        void changeLogReceived (UpdateChecker&, const juce::String& text) override
        {
            changeLog = text;
            record();
        }

        // Counts every callback of either kind and clears allOnMessageThread for good once any
        // call arrives off the message thread, so a single stray call fails the check.
        void record()
        {
            ++calls;
            allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        }

        int calls = 0;
        // Stays true only while every callback so far came on the message thread.
        bool allOnMessageThread = true;
        bool newer = false;
        // Starts at -1, a value no case expects, so an unreported date can be told apart from a
        // reported 0.
        juce::int64 releaseDate = -1;
        juce::String changeLog;
    };

    // One checker wired to its own listener and base URL, so several checks can run side by side
    // on one processor, each against a different address.
    struct Check
    {
        // The listener and address are set before the caller starts the thread, so no report can
        // come before the listener is in place.
        Check (TestProcessor& processor, const juce::String& baseURL)
            : checker (processor)
        {
            checker.addListener (&reports);
            checker.setBaseURL (juce::URL (baseURL));
        }

        UpdateChecker checker;
        Reports reports;
    };

    TEST (UpdateVersion, ParsesVersionTextsAndRanksBetasBelowTheirRelease)
    {
        struct Case
        {
            const char* text;
            int major, minor, patch, beta;
            bool isBeta;
            juce::int64 number;
        };

        // The version number is major * 10000 + minor * 1000 + patch * 100 + beta, with beta 99
        // for a release: "1.0.1" gives 10000 + 0 + 100 + 99 = 10199, and "1.0.1 beta 3" gives
        // 10103, so a beta ranks below its release.
        const Case cases[] = {
            { "1.0.1", 1, 0, 1, 99, false, 10199 },
            { "1.0.1 beta 3", 1, 0, 1, 3, true, 10103 },
            { " 1.0.2 ", 1, 0, 2, 99, false, 10299 },
            { "1.0.1 BETA4", 1, 0, 1, 4, true, 10104 },
            { "2.1", 2, 1, 0, 99, false, 21099 },
            { "", 0, 0, 0, 99, false, 99 },
            { "beta", 0, 0, 0, 0, true, 0 },
            { "x.y.z", 0, 0, 0, 99, false, 99 },
            { "1.10.0", 1, 10, 0, 99, false, 20099 }, // overlaps the next place, as designed
        };

        for (const auto& c : cases)
        {
            // Text that holds no number, such as "" or "x.y.z", reads as 0.0.0 released and ranks
            // at 99, while a bare "beta" ranks at 0.
            const auto v = UpdateChecker::parseVersion (c.text);
            SCOPED_TRACE (c.text);

            EXPECT_EQ (v.major, c.major);
            EXPECT_EQ (v.getVersionNumber(), c.number);
            EXPECT_EQ (v.minor, c.minor);
            EXPECT_EQ (v.patch, c.patch);
            EXPECT_EQ (v.beta, c.beta);
            EXPECT_EQ (v.isBeta, c.isBeta);
        }

        // Compares texts by their version number alone, the value the checker ranks by.
        const auto rank = [] (const char* text)
        { return UpdateChecker::parseVersion (text).getVersionNumber(); };

        EXPECT_LT (rank ("1.0.1"), rank ("1.0.2"));
        EXPECT_LT (rank ("1.0.1 beta 4"), rank ("1.0.1"));
        // The minor place is worth 1000, more than the patch and beta places together, so "1.1.0
        // beta 1" at 11001 beats "1.0.1" at 10199.
        EXPECT_LT (rank ("1.0.1"), rank ("1.1.0 beta 1"));
        EXPECT_EQ (rank ("1.0.1"), rank ("1.0.1"));
    }

    TEST (UpdateProtocol, SplitsAnswersIntoPairsWithoutTrimming)
    {
        struct Case
        {
            const char* answer;
            const char* key;
            const char* expected;
        };

        const Case cases[] = {
            { "winVersion:1.0.2;winReleaseDate:17", "winReleaseDate", "17" },
            { "WINVERSION:1.0.2", "winVersion", "1.0.2" },                   // keys ignore case
            { "winVersion:1.0.2; winReleaseDate:17", "winReleaseDate", "" }, // the blank belongs to the key
            { "winVersion:1;winVersion:2", "winVersion", "2" },              // the later pair wins
            { "url:https://a.b:8080/x", "url", "https://a.b:8080/x" },       // value keeps further ':'
            { "note:\"a;b\";winVersion:3", "note", "\"a;b\"" },              // quoted ';' stays, quotes too
            { "note:\"a;b\";winVersion:3", "winVersion", "3" },
            { "flag;winVersion:3", "flag", "" },
            { "", "winVersion", "" },
            { "<html><body>oops</body></html>", "winVersion", "" },
        };

        // getValue with an empty default gives "" for a missing key, so a missing key and an empty
        // value read the same here; containsKey below tells them apart for a key written without
        // ':'.
        for (const auto& c : cases)
            EXPECT_EQ (Protocol::parseAnswerPairs (c.answer).getValue (c.key, {}), juce::String (c.expected)) << c.answer;

        EXPECT_TRUE (Protocol::parseAnswerPairs ("flag;x:1").containsKey ("flag"));
    }

    TEST (UpdateProtocol, NamesTheSystemAndTheAgent)
    {
        using Stats = juce::SystemStats;
        // Only Windows versions get a name; every other system reads "Unknown OS".
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::Windows10), "Windows 10");
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::Windows11), "Windows 11");
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::Windows8_1), "Windows 8.1");
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::WinXP), "Windows XP");
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::Linux), "Unknown OS");
        EXPECT_EQ (Protocol::getOperatingSystemName (Stats::MacOSX_10_15), "Unknown OS");

        // The agent is name/version-host followed by the system in brackets.
        EXPECT_EQ (Protocol::makeUserAgent ("Ravo", "1.0.1", "Unknown", "Windows 11"), "Ravo/1.0.1-Unknown (Windows 11)");

        // The missing-page phrase is matched whatever its case; the second text is not that
        // phrase, even though it mentions a page.
        EXPECT_TRUE (Protocol::isMissingPage ("<h1>Sorry, THE PAGE YOU'RE LOOKING FOR IS NOT AVAILABLE.</h1>"));
        EXPECT_FALSE (Protocol::isMissingPage ("Version 1.0.2: the page is available"));
    }

    TEST (UpdateChecker, SendsAGetWithTheAgentAndReadsEachAnswerSafely)
    {
        struct Case
        {
            juce::String body;
            int status;
            bool newer;
            juce::int64 releaseDate;
        };

        // The padding alone is maxVersionAnswerBytes long, so the body is over the limit by its
        // prefix, and it is dropped even though it starts with a newer version.
        const auto oversized = "winVersion:9.0.0;winReleaseDate:7;pad:" + juce::String::repeatedString ("x", Protocol::maxVersionAnswerBytes);

        // The running version is 1.0.1, as the agent below shows: newer is set only above 10199.
        // The date is passed on whenever a 200 answer within the size limit holds the exact key,
        // newer or not. Every other answer reports false and 0.
        const Case cases[] = {
            { "winVersion:1.0.2;winReleaseDate:1750000000123", 200, true, 1750000000123 },
            { "winVersion:1.0.1;winReleaseDate:5", 200, false, 5 }, // equal
            { "winVersion:1.0.0", 200, false, 0 },                  // older
            { "winVersion:1.0.1 beta 4", 200, false, 0 },           // beta of the same release
            { "WINVERSION:2.0;winReleaseDate:9", 200, true, 9 },    // key in capitals
            { "winVersion:1.0.2; winReleaseDate:9", 200, true, 0 }, // blank before the key
            { "", 200, false, 0 },                                  // empty: "0.0.0"
            { "\x01 garbage;;;:::", 200, false, 0 },                // malformed
            { "winVersion:1.0.2;winReleaseDate:9", 404, false, 0 }, // an error page is no answer
            { "winVersion:1.0.2;winReleaseDate:9", 500, false, 0 },
            { oversized, 200, false, 0 }, // too large: no answer
        };

        LocalUpdateService service;
        TestProcessor processor;
        std::vector<std::unique_ptr<Check>> checks;

        // All cases at once, each below its own address: a run waits a quarter second first.
        for (size_t i = 0; i < std::size (cases); ++i)
        {
            // Each case gets its own path on one service, so all checkers run at once and the
            // single wait below covers them together.
            service.setReply ("c" + juce::String (i) + "/lastVersion.php", { cases[i].body, cases[i].status });
            checks.push_back (std::make_unique<Check> (processor, service.getBaseURL() + "/c" + juce::String (i)));
            checks.back()->checker.startThread();
        }

        // Waits until every checker has reported at least once; 10 s bounds a hang.
        ASSERT_TRUE (runUntil ([&]
                               { return std::all_of (checks.begin(), checks.end(), [] (auto& c)
                                                     { return c->reports.calls > 0; }); },
                               10000));

        for (size_t i = 0; i < std::size (cases); ++i)
        {
            SCOPED_TRACE (i);
            const auto& reports = checks[i]->reports;
            // Exactly one report and one request per checker, whatever the answer.
            EXPECT_EQ (reports.calls, 1);
            EXPECT_TRUE (reports.allOnMessageThread);
            EXPECT_EQ (reports.newer, cases[i].newer);
            EXPECT_EQ (reports.releaseDate, cases[i].releaseDate);
            EXPECT_EQ (service.countRequestsFor ("c" + juce::String (i) + "/lastVersion.php"), 1);
        }

        // The request line and the one extra header, as the service sees them.
        const auto agent = processor.getName() + "/1.0.1-" + juce::PluginHostType().getHostDescription() + " (Unknown OS)";
        EXPECT_EQ (checks[0]->checker.getUserAgent(), agent);

        // Every request from every case must target its releaseNotes/test/cN path and carry the
        // agent as a header line of its own; the CRLF on both sides rules out a partial match.
        for (const auto& request : service.getRequests())
        {
            EXPECT_TRUE (request.startsWith ("GET /releaseNotes/test/c")) << request;
            EXPECT_TRUE (request.contains ("\r\nUser-Agent: " + agent + "\r\n")) << request;
        }
    }

    TEST (UpdateChecker, ATimeOutOrNoServiceReportsNoNewVersion)
    {
        LocalUpdateService service;
        service.setReply ("lastVersion.php", { {}, 200, true });
        TestProcessor processor;

        Check stalled (processor, service.getBaseURL());
        // A one-second connection time-out keeps the stalled check well inside the 10 s wait.
        stalled.checker.setConnectionTimeout (1000);
        stalled.checker.startThread();

        // Nobody listens on port 9 of this machine.
        Check refused (processor, "http://127.0.0.1:9/releaseNotes/test");
        refused.checker.startThread();

        // An empty base URL: a check with no address must still report once.
        Check noAddress (processor, {});
        noAddress.checker.startThread();

        ASSERT_TRUE (runUntil ([&]
                               { return stalled.reports.calls > 0 && refused.reports.calls > 0 && noAddress.reports.calls > 0; },
                               10000));

        // All three failures read as no update: not newer, date 0 rather than the -1 start value,
        // and a latest version number of 0.
        for (auto* check : { &stalled, &refused, &noAddress })
        {
            EXPECT_FALSE (check->reports.newer);
            EXPECT_EQ (check->reports.releaseDate, 0);
            EXPECT_EQ (check->checker.getLatestVersion().getVersionNumber(), 0);
        }
    }

    TEST (UpdateChecker, FetchesTheChangeLogAndKeepsTheLastOneWhenARequestFails)
    {
        LocalUpdateService service;
        TestProcessor processor;
        Check check (processor, service.getBaseURL());

        // Each fetch reuses the same checker, so the wait needs both a new report and the thread's
        // end before the next start.
        const auto fetchWith = [&] (LocalUpdateService::Reply reply)
        {
            service.setReply ("changeLogWin.php", reply);
            const auto callsBefore = check.reports.calls;
            // Change-log mode asks only for changeLogWin.php, never lastVersion.php, as the counts
            // at the end confirm.
            check.checker.setChangeLogMode (true);
            check.checker.startThread();
            EXPECT_TRUE (runUntil ([&]
                                   { return check.reports.calls > callsBefore && ! check.checker.isThreadRunning(); },
                                   5000));
            return check.reports.changeLog;
        };

        EXPECT_EQ (fetchWith ({ "Version 1.0.2\n- Faster scrolling" }), "Version 1.0.2\n- Faster scrolling");
        // A missing-page body is reported as empty text, replacing the earlier log.
        EXPECT_EQ (fetchWith ({ "<h1>The page you're looking for is not available</h1>" }), "");
        EXPECT_EQ (fetchWith ({ "Version 1.0.3" }), "Version 1.0.3");
        // A 500 status, or a log one byte over maxChangeLogBytes, keeps the last good log "Version
        // 1.0.3" rather than clearing it.
        EXPECT_EQ (fetchWith ({ "Server error", 500 }), "Version 1.0.3");
        EXPECT_EQ (fetchWith ({ juce::String::repeatedString ("x", Protocol::maxChangeLogBytes + 1) }), "Version 1.0.3");

        EXPECT_TRUE (check.reports.allOnMessageThread);
        // Five requests, one per fetch, failed ones included.
        EXPECT_EQ (service.countRequestsFor ("changeLogWin.php"), 5);
        EXPECT_EQ (service.countRequestsFor ("lastVersion.php"), 0);
    }

    TEST (UpdateChecker, GoingAwayDuringARequestCancelsItAndReportsNothing)
    {
        LocalUpdateService service;
        service.setReply ("lastVersion.php", { {}, 200, true });
        TestProcessor processor;
        Reports reports;

        {
            UpdateChecker checker (processor);
            checker.addListener (&reports);
            checker.setBaseURL (juce::URL (service.getBaseURL()));
            checker.startThread();
            // Leaving this block destroys the checker once the service has counted its request; no
            // report may follow.
            ASSERT_TRUE (runUntil ([&]
                                   { return service.countRequestsFor ("lastVersion.php") == 1; },
                                   5000));
        }

        {
            // Also during the pause before the request.
            UpdateChecker checker (processor);
            checker.addListener (&reports);
            checker.setBaseURL (juce::URL (service.getBaseURL()));
            // This checker is destroyed right after starting, so its request never arrives and the
            // count stays at 1.
            checker.startThread();
        }

        // Runs the message loop for 50 ms so that any report posted by either thread would be
        // delivered and counted before the check.
        runFor (50);
        EXPECT_EQ (reports.calls, 0);
        EXPECT_EQ (service.countRequestsFor ("lastVersion.php"), 1);
    }
} // namespace
