// Polls that ride on the display refresh of a real window: how often they come, and that they
// stop with the window or the component.

#include "EditorTestHelpers.h"

#include "framework/gui/RefreshPoller.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::GuiUtils::RefreshPoller;

    TEST (RefreshPoller, PollsAboutEveryIntervalNotOnEveryRefresh)
    {
        CV_SKIP_WITHOUT_SCREEN();

        TestWindow window ({ 100, 100, 300, 200 });
        juce::Component display;
        window.addAndMakeVisible (display);

        int polls = 0, refreshes = 0;
        RefreshPoller poller (display, 40, [&]
                              { ++polls; });
        juce::VBlankAttachment counter (&display, [&]
                                        { ++refreshes; });

        runFor (1000);

        // 25 polls in a second; the refresh runs at 60 Hz or more.
        EXPECT_GE (refreshes, 50);
        EXPECT_GE (polls, 15);
        EXPECT_LE (polls, 27);
    }

    TEST (RefreshPoller, NoPollsWithoutAWindowNorOnceTheComponentIsGone)
    {
        CV_SKIP_WITHOUT_SCREEN();

        int polls = 0;
        auto display = std::make_unique<juce::Component>();
        RefreshPoller poller (*display, 10, [&]
                              { ++polls; });

        runFor (200);
        EXPECT_EQ (polls, 0) << "no window, no refresh";

        {
            TestWindow window ({ 100, 100, 300, 200 });
            window.addAndMakeVisible (*display);
            ASSERT_TRUE (runUntil ([&]
                                   { return polls >= 3; }));

            display.reset();
            const auto pollsWhenDeleted = polls;
            runFor (200);
            EXPECT_EQ (polls, pollsWhenDeleted);
        }
    }
} // namespace
