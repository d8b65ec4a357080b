// Links opened from the editor start the browser with the address as its one argument, and leave
// the host's process no defunct child, however often they are clicked. A stub "xdg-open" first
// on the PATH stands for the browser and notes what it was given.

#include "RavoEditorTestHelpers.h"

#include "editor/AboutComponent.h"
#include "editor/MainComponent.h"
#include "editor/SettingsComponent.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
    using namespace cv::testing;

    /** The children of this process that have ended and were never waited for. */
    int countDefunctChildren()
    {
        int count = 0;

        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
        {
            if (! entry.getFile().getFileName().containsOnly ("0123456789"))
                continue;

            // "pid (command) state ppid ...": the command may hold spaces and brackets.
            const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
            char state = 0;
            int parent = 0;

            if (std::sscanf (stat.fromLastOccurrenceOf (")", false, false).toRawUTF8(), " %c %d", &state, &parent) == 2
                && parent == (int) getpid() && state == 'Z')
                ++count;
        }

        return count;
    }

    /** A browser that writes down its arguments, stays for a while and ends, first on the PATH
        while it exists.
    */
    struct StubBrowser
    {
        explicit StubBrowser (int secondsToStay = 0)
        {
            folder.createDirectory();
            const auto script = folder.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log.getFullPathName() + "'\n"
                                        + "sleep " + juce::String (secondsToStay) + "\n"
                                        + "echo >> '" + ends.getFullPathName() + "'\n",
                                    false,
                                    false,
                                    "\n");
            script.setExecutePermission (true);
            ::setenv ("PATH", (folder.getFullPathName() + ":" + pathBefore).toRawUTF8(), 1);
        }

        ~StubBrowser()
        {
            ::setenv ("PATH", pathBefore.toRawUTF8(), 1);
            folder.deleteRecursively();
        }

        /** Each run as "number of arguments|first argument", once the runs so far are written. */
        juce::StringArray runs (int expected) const
        {
            runUntil ([&]
                      { return juce::StringArray::fromLines (log.loadFileAsString().trimEnd()).size() >= expected; },
                      5000);
            return juce::StringArray::fromLines (log.loadFileAsString().trimEnd());
        }

        const juce::String pathBefore { juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin") };
        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ravo-browser", {}, false);
        const juce::File log = folder.getChildFile ("opened.txt");
        const juce::File ends = folder.getChildFile ("ended.txt");
    };

    struct Editor
    {
        Editor()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
        {
        }

        ~Editor()
        {
            processor->editorBeingDeleted (editor.get());
        }

        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        cv::ravo::MainComponent& main;
    };
} // namespace

TEST (LinkOpening, ClicksOnTheManualAndTheSiteLeaveNoDefunctChild)
{
    StubBrowser browser;
    Editor e;
    const auto defunctBefore = countDefunctChildren();

    auto& panel = e.main.getSettingsPanel();
    auto& about = e.main.getAboutPanel();
    juce::Component& manualButton = panel.getManualButton(); // Button hides its mouse callbacks
    auto* link = dynamic_cast<juce::Label*> (about.getChildComponent (about.getNumChildComponents() - 1));
    ASSERT_NE (link, nullptr);
    ASSERT_EQ (link->getText(), "www.corvel.audio");

    constexpr int clicks = 5;

    for (int i = 0; i < clicks; ++i)
    {
        const auto centre = manualButton.getLocalBounds().getCentre().toFloat();
        manualButton.mouseDown (mouseEventAt (manualButton, centre));
        manualButton.mouseUp (mouseEventAt (manualButton, centre));
        about.mouseDown (mouseEventAt (*link, link->getLocalBounds().getCentre().toFloat()));
    }

    const auto runs = browser.runs (2 * clicks);
    ASSERT_EQ (runs.size(), 2 * clicks);

    // The browsers run side by side, in no set order.
    auto sorted = runs;
    sorted.sort (false);
    juce::StringArray expected;

    for (int i = 0; i < clicks; ++i)
        expected.addArray ({ "1|https://www.corvel.audio", "1|https://www.corvel.audio/releaseNotes/ravo/manual.html?s=ravo&v=1.0.1" });

    expected.sort (false);
    EXPECT_EQ (sorted, expected);

    // Every browser has ended by now; whatever started it was waited for.
    runUntil ([&]
              { return countDefunctChildren() <= defunctBefore; },
              1000);
    EXPECT_EQ (countDefunctChildren() - defunctBefore, 0);
}

TEST (LinkOpening, TheAddressReachesTheBrowserAsItIsAndNoShellReadsIt)
{
    StubBrowser browser;
    Editor e;
    const auto marker = browser.folder.getChildFile ("marker");
    const auto address = "https://example.invalid/a b'c\"d;e&f`g`$(touch " + marker.getFullPathName() + ")";

    e.main.getAboutPanel().openLink (juce::URL (address));

    const auto runs = browser.runs (1);
    ASSERT_EQ (runs.size(), 1);
    EXPECT_EQ (runs[0], "1|" + address);
    EXPECT_FALSE (marker.exists());
}

TEST (LinkOpening, TheEditorGoesOnWhileTheBrowserRunsAndItLeavesNoDefunctChildWhenItEnds)
{
    StubBrowser browser (2);
    Editor e;
    const auto defunctBefore = countDefunctChildren();

    const auto start = juce::Time::getMillisecondCounterHiRes();
    e.main.getSettingsPanel().openOnlineManual();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0) << "the message thread does not wait for the browser";

    ASSERT_EQ (browser.runs (1).size(), 1);
    ASSERT_TRUE (runUntil ([&]
                           { return browser.ends.exists(); },
                           5000));
    runUntil ([&]
              { return countDefunctChildren() <= defunctBefore; },
              1000);
    EXPECT_EQ (countDefunctChildren() - defunctBefore, 0);
}
