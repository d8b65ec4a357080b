// The host-focus detector's decisions, with the foreground process chosen by the test and a
// real window on the (virtual) screen for moves and scale.

#include "EditorTestHelpers.h"

#include "framework/editor/PluginMoveDetector.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::PluginMoveDetector;
    using cv::pluginCore::platform::ForegroundProcessQuery;

    // The fake reports ourProcess as the current process, so a foreground equal to it counts as
    // the host; otherProcess stands for any other application.
    constexpr ForegroundProcessQuery::ProcessId ourProcess = 4242, otherProcess = 77;

    // Holds a reference to the fixture's optional, so a test changes what the detector sees on its
    // next check by assigning that optional, even though the detector owns the fake.
    struct FakeForeground : public ForegroundProcessQuery
    {
        explicit FakeForeground (std::optional<ProcessId>& f)
            : front (f)
        {
        }

        std::optional<ProcessId> getForegroundProcessId() override { return front; }
        ProcessId getCurrentProcessId() override { return ourProcess; }

        // Refers to the fixture's own optional, which must outlive the fake; nullopt means no
        // foreground process is known.
        std::optional<ProcessId>& front;
    };

    // Turns each callback into a word, so a run of notifications compares as one string, e.g.
    // "host, moved".
    struct Recorder : public PluginMoveDetector::Listener
    {
        void pluginWindowMoved (PluginMoveDetector&) override { events.add ("moved"); }
        void hostFocusChanged (PluginMoveDetector&, bool other) override { events.add (other ? "other app" : "host"); }
        void retinaDisplayChanged (PluginMoveDetector&, bool retina) override { events.add (retina ? "retina" : "not retina"); }

        /** The events since the last call. */
        juce::String take()
        {
            // Joining and then clearing means each expectation sees only the events since the
            // previous take, and "" when there were none.
            auto text = events.joinIntoString (", ");
            events.clear();
            return text;
        }

        juce::StringArray events;
    };

    /** A detector made for an editor before the editor is put into its window, as the editor base does. */
    class PluginMoveDetectorTest : public ::testing::Test
    {
    protected:
        void makeDetector()
        {
            // Its own polls come only while the message loop runs: the test checks by hand.
            detector = std::make_unique<PluginMoveDetector> (editor, std::make_unique<FakeForeground> (front));
            detector->addListener (&recorder);
            // Adding a listener reports the current retina state at once, as the adding test
            // shows; discarding it here lets every test start from no events.
            recorder.take();
        }

        // One tick is exactly one poll, so each expectation covers the changes seen by a single
        // check.
        void tick() { detector->check(); }

        std::optional<ForegroundProcessQuery::ProcessId> front;
        juce::Component editor;
        Recorder recorder;
        // Declared last, so it is destroyed first, before the editor it watches and the optional
        // its fake refers to.
        std::unique_ptr<PluginMoveDetector> detector;
    };

    TEST_F (PluginMoveDetectorTest, ReportsEachChangeOfTheApplicationInFront)
    {
        makeDetector(); // nothing known in front: counts as the host

        struct Step
        {
            std::optional<ForegroundProcessQuery::ProcessId> front;
            const char* expected;
        };

        // Only a switch between host and other app is reported: a second other process, or the
        // same one again, says nothing, and an unknown front counts as the host, so nullopt after
        // ourProcess is silent but after otherProcess reports "host".
        const Step steps[] = {
            { ourProcess, "" },
            { otherProcess, "other app" },
            { otherProcess, "" },
            { otherProcess + 1, "" },
            { ourProcess, "host" },
            { std::nullopt, "" },
            { otherProcess, "other app" },
            { std::nullopt, "host" },
        };

        for (const auto& step : steps)
        {
            front = step.front;
            tick();
            // On failure, prints which front the step used.
            EXPECT_EQ (recorder.take(), step.expected) << (step.front ? juce::String (*step.front) : "unknown");
        }
    }

    TEST_F (PluginMoveDetectorTest, FirstCheckKnowsTheFrontWithoutTellingAnyone)
    {
        // The other app is already in front when the detector is made, and the first check records
        // that state without a "other app" event; only the later return to the host is reported.
        front = otherProcess;
        makeDetector();
        tick();
        EXPECT_EQ (recorder.take(), "");

        front = ourProcess;
        tick();
        EXPECT_EQ (recorder.take(), "host");
    }

    TEST_F (PluginMoveDetectorTest, ReportsMovesOnlyWhileTheHostIsInFront)
    {
        CV_SKIP_WITHOUT_SCREEN();

        makeDetector();
        editor.setBounds (0, 0, 200, 100);
        TestWindow window ({ 100, 100, 400, 300 });
        window.addAndMakeVisible (editor);

        // The editor's screen position differs from the one known before it was put in the window,
        // so the first check reports a move; the second finds no change.
        tick();
        EXPECT_EQ (recorder.take(), "moved");
        tick();
        EXPECT_EQ (recorder.take(), "");

        window.setTopLeftPosition (300, 200);
        tick();
        EXPECT_EQ (recorder.take(), "moved");

        // The move happens while another application is in front, so only the focus change is
        // reported; the pending move is reported after "host" once the host is back.
        front = otherProcess;
        window.setTopLeftPosition (320, 220);
        tick();
        EXPECT_EQ (recorder.take(), "other app");

        front = ourProcess;
        tick();
        EXPECT_EQ (recorder.take(), "host, moved");
    }

    TEST_F (PluginMoveDetectorTest, RetinaIsAnEvenScaleOfTwoOrMoreSeenAfterAMove)
    {
        CV_SKIP_WITHOUT_SCREEN();

        makeDetector();
        editor.setBounds (0, 0, 200, 100);
        TestWindow window ({ 0, 0, 900, 500 });
        window.addAndMakeVisible (editor);

        // At the screen origin the window has not moved yet: no scale is looked at.
        editor.setTransform (juce::AffineTransform::scale (2.0f));
        tick();
        EXPECT_EQ (recorder.take(), "");
        EXPECT_FALSE (detector->isRetina());

        struct Step
        {
            float scale;
            const char* expected;
        };

        // Retina is reported only on a change of state: 4 after 2 stays retina, and 2.25 and 1.0
        // after 3 stay not retina, so those steps give only "moved". An odd scale such as 3 or a
        // fractional one such as 1.5 is not retina.
        const Step steps[] = {
            { 2.0f, "moved, retina" },
            { 1.5f, "moved, not retina" },
            { 4.0f, "moved, retina" },
            { 4.0f, "moved" },
            { 3.0f, "moved, not retina" },
            { 2.25f, "moved" },
            { 1.0f, "moved" },
        };

        auto x = 0;

        for (const auto& step : steps)
        {
            editor.setTransform (juce::AffineTransform::scale (step.scale));
            // Each step shifts the window 10 pixels further, so every check sees a move and reads
            // the scale again.
            window.setTopLeftPosition (x += 10, 0);
            tick();
            EXPECT_EQ (recorder.take(), step.expected) << step.scale;
        }

        // Without a move the scale is not looked at again.
        editor.setTransform (juce::AffineTransform::scale (2.0f));
        tick();
        EXPECT_EQ (recorder.take(), "");
    }

    TEST_F (PluginMoveDetectorTest, AddingTellsTheRetinaStateEveryTimeButRegistersOnce)
    {
        CV_SKIP_WITHOUT_SCREEN();

        makeDetector();
        // Adding the same listener a second time reports the retina state again; the removal below
        // then silences it completely, which shows it was registered once.
        detector->addListener (&recorder);
        EXPECT_EQ (recorder.take(), "not retina");

        TestWindow window ({ 50, 50, 400, 300 });
        window.addAndMakeVisible (editor);
        tick();
        EXPECT_EQ (recorder.take(), "moved");

        detector->removeListener (&recorder);
        window.setTopLeftPosition (80, 80);
        tick();
        EXPECT_EQ (recorder.take(), "");
    }

    TEST_F (PluginMoveDetectorTest, PollsOnTheDisplayRefreshWhileInAWindow)
    {
        CV_SKIP_WITHOUT_SCREEN();

        // Made without makeDetector and never ticked: the events can only come from the detector's
        // own polling while runUntil runs the message loop.
        detector = std::make_unique<PluginMoveDetector> (editor, std::make_unique<FakeForeground> (front));
        detector->addListener (&recorder);
        TestWindow window ({ 60, 60, 400, 300 });
        window.addAndMakeVisible (editor);

        EXPECT_TRUE (runUntil ([&]
                               { return recorder.events.contains ("moved"); }));

        front = otherProcess;
        EXPECT_TRUE (runUntil ([&]
                               { return recorder.events.contains ("other app"); }));
    }

    // Uses the real platform query rather than the fake.
    TEST (X11ForegroundProcessQuery, CountsAsUnknownWithoutAWindowManager)
    {
        CV_SKIP_WITHOUT_SCREEN();

        // Xvfb runs no window manager, so nobody names an active window.
        auto query = ForegroundProcessQuery::createDefault();
        EXPECT_FALSE (query->getForegroundProcessId().has_value());
        EXPECT_EQ (query->getCurrentProcessId(), (ForegroundProcessQuery::ProcessId) getpid());
    }
} // namespace
