// The visibility observer on real windows: component and parent visibility through the
// watcher, window state (minimised, hidden by the host) through the poll.

#include "EditorTestHelpers.h"
#include "X11TestWindows.h"

#include "framework/gui/ComponentVisibilityObserver.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::GuiUtils::ComponentVisibilityObserver;

    /** A window holding a panel holding the observed display, as in the plug-in's editor. */
    struct ObservedWindow
    {
        // With the default null nativeParent the TestWindow is a plain top-level window; the
        // host-window test passes an X11 window here so that the editor window is embedded in it.
        explicit ObservedWindow (void* nativeParent = nullptr)
            : window ({ 100, 100, 400, 300 }, nativeParent)
        {
            // The panel fills the window and holds the display, so hiding the panel hides the
            // display through a parent rather than through its own visibility flag.
            window.addAndMakeVisible (panel);
            panel.setBounds (window.getLocalBounds());
            panel.addAndMakeVisible (display);
            display.setBounds (10, 10, 100, 100);
        }

        /** Observes the display and records every report. */
        void observe()
        {
            // The observer is only created once the whole tree exists; calling observe again
            // replaces it and destroys the previous observer.
            observer = std::make_unique<ComponentVisibilityObserver> (display);
            // Every report is appended, so tests compare the whole history: a repeated or missing
            // report fails, not just a wrong final state.
            observer->onVisibilityChange = [this] (bool visible)
            { reports.push_back (visible); };
        }

        ::testing::AssertionResult reportsBecome (const std::vector<bool>& expected)
        {
            // Waits until the history equals expected exactly; on timeout the failure lists what
            // did arrive, e.g. "reports: shown hidden hidden ".
            if (runUntil ([&]
                          { return reports == expected; }))
                return ::testing::AssertionSuccess();

            std::string text;

            for (auto r : reports)
                text += r ? "shown " : "hidden ";

            return ::testing::AssertionFailure() << "reports: " << text;
        }

        // Members are destroyed in reverse order, so the observer goes before the display and
        // panel it watches, and the window outlives both.
        TestWindow window;
        juce::Component panel, display;
        std::unique_ptr<ComponentVisibilityObserver> observer;
        std::vector<bool> reports;
    };

    TEST (ComponentVisibilityObserver, ReportsShowingOnTheFirstPollThenParentsHidingAtOnce)
    {
        CV_SKIP_WITHOUT_SCREEN();

        ObservedWindow w;
        w.observe();
        EXPECT_TRUE (w.reports.empty()); // the window has not been polled yet
        EXPECT_TRUE (w.reportsBecome ({ true }));

        // No message loop needed: the watcher reports synchronously.
        w.panel.setVisible (false);
        // Exactly one report per panel change and none duplicated, checked straight after each
        // call with no pumping.
        EXPECT_EQ (w.reports, (std::vector<bool> { true, false }));
        w.panel.setVisible (true);
        EXPECT_EQ (w.reports, (std::vector<bool> { true, false, true }));

        // Hiding and reshowing the display itself gives one report each, the same as a parent
        // change.
        w.display.setVisible (false);
        w.display.setVisible (true);
        EXPECT_EQ (w.reports, (std::vector<bool> { true, false, true, false, true }));

        // 150 ms gives the poll time to run several times; the count staying at 5 shows an
        // unchanged state is not reported again.
        runFor (150);
        EXPECT_EQ (w.reports.size(), 5u) << "no reports while nothing changes";
    }

    TEST (ComponentVisibilityObserver, NoticesAMinimisedWindowByPolling)
    {
        CV_SKIP_WITHOUT_SCREEN();

        ObservedWindow w;
        w.observe();
        ASSERT_TRUE (w.reportsBecome ({ true }));

        // Iconifying leaves every component visible, so only the window-state poll can produce the
        // false report.
        x11::setIconified (*w.window.getPeer(), true);
        EXPECT_TRUE (w.reportsBecome ({ true, false }));

        x11::setIconified (*w.window.getPeer(), false);
        EXPECT_TRUE (w.reportsBecome ({ true, false, true }));
    }

    TEST (ComponentVisibilityObserver, NoticesTheHostHidingTheWindowItEmbedsUs)
    {
        CV_SKIP_WITHOUT_SCREEN();

        // Created outside the inner scope so it outlives the ObservedWindow; it is destroyed only
        // after w is gone.
        const auto hostWindow = x11::createHostWindow ({ 50, 50, 600, 500 });

        {
            // The X11 window handle is handed over as the native parent pointer.
            ObservedWindow w (reinterpret_cast<void*> (hostWindow));
            w.observe();
            ASSERT_TRUE (w.reportsBecome ({ true }));

            // Our own window stays mapped and every component stays visible.
            x11::setHostWindowMapped (hostWindow, false);
            EXPECT_TRUE (w.reportsBecome ({ true, false }));
            // isShowing stays true while the observer has reported hidden, so the host unmapping
            // is seen only by the poll.
            EXPECT_TRUE (w.display.isShowing());

            x11::setHostWindowMapped (hostWindow, true);
            EXPECT_TRUE (w.reportsBecome ({ true, false, true }));
        }

        x11::destroyHostWindow (hostWindow);
    }

    TEST (ComponentVisibilityObserver, WindowChangesWhileHiddenStillReportHidden)
    {
        CV_SKIP_WITHOUT_SCREEN();

        ObservedWindow w;
        w.observe();
        ASSERT_TRUE (w.reportsBecome ({ true }));

        w.panel.setVisible (false);
        x11::setIconified (*w.window.getPeer(), true);
        // Each cause produces its own false report even though the state was already hidden: panel
        // hidden, then window iconified.
        ASSERT_TRUE (w.reportsBecome ({ true, false, false }));

        x11::setIconified (*w.window.getPeer(), false);
        // Removing one cause while the panel is still hidden reports false again, not true.
        EXPECT_TRUE (w.reportsBecome ({ true, false, false, false }));

        w.panel.setVisible (true);
        // Only clearing the last cause brings back true; just the last report is checked here.
        EXPECT_EQ (w.reports.back(), true);
    }

    TEST (ComponentVisibilityObserver, DeletedComponentReportsHiddenOnce)
    {
        CV_SKIP_WITHOUT_SCREEN();

        TestWindow window ({ 100, 100, 300, 200 });
        // Owned by a unique_ptr so the display can be deleted while the observer still refers to
        // it.
        auto display = std::make_unique<juce::Component>();
        window.addAndMakeVisible (*display);

        std::vector<bool> reports;
        // Declared after reports, so the observer, whose callback captures reports by reference,
        // is destroyed first.
        ComponentVisibilityObserver observer (*display);
        observer.onVisibilityChange = [&] (bool visible)
        { reports.push_back (visible); };
        ASSERT_TRUE (runUntil ([&]
                               { return reports == std::vector<bool> { true }; }));

        // Deleting the watched component yields exactly one false, and the 150 ms run below shows
        // nothing follows it.
        display.reset();
        EXPECT_TRUE (runUntil ([&]
                               { return reports == std::vector<bool> { true, false }; }));
        runFor (150);
        EXPECT_EQ (reports.size(), 2u);
    }

    TEST (ComponentVisibilityObserver, WithoutACallbackTheStatesStillFollow)
    {
        CV_SKIP_WITHOUT_SCREEN();

        ObservedWindow w;
        ComponentVisibilityObserver observer (w.display);
        // With no callback the poll still records the showing state.
        runFor (150); // the window is polled as showing; nobody hears it

        w.panel.setVisible (false);
        observer.onVisibilityChange = [&] (bool visible)
        { w.reports.push_back (visible); };
        // Only true is recorded: the hide went unheard, but the observer tracked it, so showing
        // again counts as a change.
        w.panel.setVisible (true);

        EXPECT_EQ (w.reports, std::vector<bool> { true });
    }
} // namespace
