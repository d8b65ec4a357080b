// The window query behind the visibility observer, on a window that the host destroys under us.

#include "EditorTestHelpers.h"
#include "X11TestWindows.h"

#include "framework/platform/WindowVisibilityQuery.h"

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::platform::WindowVisibilityQuery;

    TEST (X11WindowVisibilityQuery, AWindowDestroyedUnderUsIsNotShowingAndItsErrorStaysInside)
    {
        CV_SKIP_WITHOUT_SCREEN();

        const auto hostWindow = x11::createHostWindow ({ 50, 50, 400, 300 });
        TestWindow window ({ 0, 0, 200, 100 }, reinterpret_cast<void*> (hostWindow));
        auto query = WindowVisibilityQuery::createDefault();
        ASSERT_TRUE (runUntil ([&]
                               { return query->isWindowShowing (*window.getPeer()); }));

        // The host destroys its window, and ours inside it, before our editor goes.
        x11::destroyHostWindow (hostWindow);

        const x11::ProcessErrorCounter errorsSeenByTheProcess;
        EXPECT_FALSE (query->isWindowShowing (*window.getPeer()));
        EXPECT_FALSE (query->isWindowShowing (*window.getPeer()));
        EXPECT_EQ (errorsSeenByTheProcess.getCount(), 0);
    }
} // namespace
