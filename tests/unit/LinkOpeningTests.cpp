// Links opened from the editor start the browser with the address as its one argument, and leave
// the host's process no defunct child, however often they are clicked. A stub "xdg-open" first
// on the PATH stands for the browser and notes what it was given.

#include "RavoEditorTestHelpers.h"
#include "ScratchFolder.h"

#include "editor/AboutComponent.h"
#include "editor/MainComponent.h"
#include "editor/SettingsComponent.h"

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace
{
    using namespace cv::testing;

    /** The children of this process that a test starts, running or ended: those that were not
        there when it was made. A child of an earlier test, ending meanwhile, is not among them.
    */
    class NewChildren
    {
    public:
        /** Waits until each of them is gone from the process table, its exit collected by whatever
            started it; those still there, as "id state".
        */
        juce::StringArray leftAfterWaiting() const
        {
            const auto left = [this]
            {
                juce::StringArray found;

                for (const auto& [id, state] : children())
                    if (before.count (id) == 0)
                        found.add (id.upToFirstOccurrenceOf ("@", false, false) + " " + juce::String::charToString (state));

                return found;
            };

            // Not only until each has ended: its exit is collected a moment after.
            runUntil ([&]
                      { return left().isEmpty(); },
                      10000);
            return left();
        }

    private:
        /** The children's states, by "id@start time": an id is used again once its process is gone. */
        static std::map<juce::String, char> children()
        {
            std::map<juce::String, char> found;

            for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
            {
                if (! entry.getFile().getFileName().containsOnly ("0123456789"))
                    continue;

                // "id (command) state parent ... start time (the 22nd) ...": the command may hold
                // spaces and brackets.
                const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
                const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), true);

                if (fields.size() > 19 && fields[1].getIntValue() == (int) getpid())
                    found[entry.getFile().getFileName() + "@" + fields[19]] = (char) fields[0][0];
            }

            return found;
        }

        const std::map<juce::String, char> before = children();
    };

    /** A browser that writes down its arguments, stays for a while and ends, first on the PATH
        while it exists.
    */
    struct StubBrowser
    {
        explicit StubBrowser (int secondsToStay = 0)
        {
            const auto script = folder.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log.getFullPathName() + "'\n"
                                        + "sleep " + juce::String (secondsToStay) + "\n",
                                    false,
                                    false,
                                    "\n");
            script.setExecutePermission (true);
            ::setenv ("PATH", (folder.getFullPathName() + ":" + pathBefore).toRawUTF8(), 1);
        }

        ~StubBrowser() { ::setenv ("PATH", pathBefore.toRawUTF8(), 1); }

        /** Each run as "number of arguments|first argument", once the runs so far are written. */
        juce::StringArray runs (int expected) const
        {
            runUntil ([&]
                      { return juce::StringArray::fromLines (log.loadFileAsString().trimEnd()).size() >= expected; },
                      5000);
            return juce::StringArray::fromLines (log.loadFileAsString().trimEnd());
        }

        const juce::String pathBefore { juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin") };
        const ravo::test::ScratchFolder scratch { "ravo-browser-" };
        const juce::File& folder = scratch.get();
        const juce::File log = folder.getChildFile ("opened.txt");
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
    const NewChildren children;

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

    // Every browser ends, and whatever started it collects its exit.
    const auto left = children.leftAfterWaiting();
    EXPECT_TRUE (left.isEmpty()) << "children left (Z: defunct): " << left.joinIntoString (", ");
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
    const NewChildren children;

    const auto start = juce::Time::getMillisecondCounterHiRes();
    e.main.getSettingsPanel().openOnlineManual();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0) << "the message thread does not wait for the browser";

    ASSERT_EQ (browser.runs (1).size(), 1);
    const auto left = children.leftAfterWaiting();
    EXPECT_TRUE (left.isEmpty()) << "children left (Z: defunct): " << left.joinIntoString (", ");
}
