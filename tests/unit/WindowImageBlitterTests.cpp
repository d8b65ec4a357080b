// Pictures put straight into a window must show exactly as painting them would.

#include "framework/look/LookAndFeel.h"
#include "framework/platform/WindowImageBlitter.h"

#include "TestArtefacts.h"
#include "X11TestWindows.h"

#include <gtest/gtest.h>

using cv::pluginCore::platform::WindowImageBlitter;
using Result = WindowImageBlitter::Result;

namespace
{
    juce::Image noise (int width, int height, int seed)
    {
        // The alpha is forced to 0xff so that every pixel is opaque and compares equal to the
        // opaque RGB read back from the screen. The seed makes each picture repeatable.
        juce::Image picture (juce::Image::ARGB, width, height, false);
        juce::Random random (seed);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

        return picture;
    }

    struct PictureView : juce::Component
    {
        juce::Image picture;
        void paint (juce::Graphics& g) override { g.drawImage (picture, getLocalBounds().toFloat()); }
    };

    struct Cover : juce::Component
    {
        // Stands in for a control that overlaps the view. It is painted solid red so that the
        // covered pixels are easy to predict.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    };

    /** A window painted as the plug-in's are, holding a view at (10, 6) in window pixels. */
    struct Window : juce::Component
    {
        cv::pluginCore::LookAndFeel lookAndFeel;
        PictureView view;
        Cover cover;

        Window (const juce::Image& picture, bool doubled)
        {
            // The destructor resets this before the lookAndFeel member is destroyed, which happens
            // after the destructor body, so the component no longer refers to it then.
            setLookAndFeel (&lookAndFeel);
            setOpaque (true);
            setBounds (40, 40, 200, 90);
            view.picture = picture;
            view.setOpaque (true);
            addAndMakeVisible (view);
            // Added hidden: only the first test shows it.
            addChildComponent (cover);

            if (doubled)
            {
                // The halved bounds at (5, 3), scaled by 2, land on the same window pixels as the
                // plain case. For the 120 × 50 picture that is 60 × 25 at (5, 3), drawn as 120 ×
                // 50 at (10, 6).
                view.setBounds (5, 3, picture.getWidth() / 2, picture.getHeight() / 2);
                view.setTransform (juce::AffineTransform::scale (2.0f));
            }
            else
            {
                view.setBounds (10, 6, picture.getWidth(), picture.getHeight());
            }

            // Puts the component on the desktop as a real X window, so it has a peer that
            // grabWindow can read.
            addToDesktop (0);
            setVisible (true);
        }

        ~Window() override { setLookAndFeel (nullptr); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    };

    /** Waits until the window shows what expected says each view pixel must be. */
    bool showsEventually (Window& window, const std::function<juce::Colour (int, int)>& expected, const juce::String& artefact)
    {
        juce::Image shown;

        // View pixel (x, y) lies at window pixel (10 + x, 6 + y), the view's position in both
        // layouts.
        const auto matches = [&]
        {
            for (int y = 0; y < window.view.picture.getHeight(); ++y)
                for (int x = 0; x < window.view.picture.getWidth(); ++x)
                    if (shown.getPixelAt (10 + x, 6 + y).getARGB() != expected (x, y).getARGB())
                        return false;

            return true;
        };

        // Up to 40 rounds of 50 ms of message dispatch, about two seconds, let the server catch up
        // with painting before the test gives up.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            if (auto* peer = window.getPeer())
                shown = cv::testing::x11::grabWindow (*peer);

            if (shown.isValid() && matches())
                break;
        }

        // The last grab is written under the artefact name whether it matched or not. The result
        // is then checked again, because the loop can also end without a match.
        ravo::test::writeArtefact (shown, artefact);
        return shown.isValid() && matches();
    }
} // namespace

TEST (WindowImageBlitter, ShowsChangedColumnsOfARingPictureAsPaintingWould)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no X display";

    // start is the ring's first column: view column x shows ring column (x + 83) % 120.
    constexpr int width = 120, height = 50, start = 83;
    const auto before = noise (width, height, 1);
    const auto after = noise (width, height, 2);

    for (const auto doubled : { false, true })
    {
        SCOPED_TRACE (doubled ? "2x on a window part scaled by 2" : "Normal");

        // A button-like component paints over a corner of the picture.
        Window window (before, doubled);
        // In view pixels, the cover spans x 90..149 and y 34..63. Cut to the 120 × 50 picture,
        // that leaves columns 90..119 and rows 34..49 red.
        window.cover.setBounds (100, 40, 60, 30);
        window.cover.setVisible (true);
        const auto covered = [] (int x, int y)
        { return juce::Rectangle<int> (100, 40, 60, 30).contains (10 + x, 6 + y); };

        ASSERT_TRUE (showsEventually (
            window,
            [&] (int x, int y)
            { return covered (x, y) ? juce::Colours::red : before.getPixelAt (x, y); },
            "blitter-before.png"));

        // The view paints only the older picture: the window's first exposures must be over.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        // Whenever the view is painted from now on, it paints the newest picture, as the display does.
        auto newest = before.createCopy();
        // Only view columns 20..109 take the new picture, through the ring mapping. At x = 37 the
        // mapping gives (37 + 83) % 120 = 0, so the range runs across the ring's end.
        for (int y = 0; y < height; ++y)
            for (int x = 20; x < 110; ++x)
                newest.setPixelAt (x, y, after.getPixelAt ((x + start) % width, y));

        // Any repaint from now on paints what the blitter is about to show, so painting and
        // blitting cannot disagree.
        window.view.picture = newest;

        // Seen columns 20..109 of a ring starting at 83 run across the ring's end and under the cover.
        WindowImageBlitter blitter (window.view);
        // As this test passes them, the third argument is the range of view columns to show, and
        // the fourth is the range of ring columns that changed (here all 120).
        ASSERT_EQ (blitter.show (after, start, { 20, 110 }, { 0, width }), Result::shown);
        EXPECT_TRUE (showsEventually (
            window,
            [&] (int x, int y)
            {
            if (covered (x, y))
                return juce::Colours::red;

            return x >= 20 && x < 110 ? after.getPixelAt ((x + start) % width, y) : before.getPixelAt (x, y);
            },
            doubled ? "blitter-after-2x.png" : "blitter-after.png"));

        // The ring moves on by five columns, drawn into the five stored before its new start;
        // only they are told as changed, the rest of the picture is where it was.
        constexpr int movedStart = start + 5;
        const auto fresh = noise (width, height, 5);
        // Only ring columns 83..87 get new content; all other columns stay as they were in after.
        auto moved = after.createCopy();

        for (int y = 0; y < height; ++y)
            for (int x = start; x < movedStart; ++x)
                moved.setPixelAt (x, y, fresh.getPixelAt (x, y));

        // With the start at 88, view column 115 shows ring column (115 + 88) % 120 = 83, the first
        // of the fresh ones, and view columns 0..31 show ring columns 88..119.
        const auto seen = [&] (int x, int y)
        { return moved.getPixelAt ((x + movedStart) % width, y); };

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                window.view.picture.setPixelAt (x, y, seen (x, y));

        // Every view column is shown, but only ring columns 83..87 are reported as changed. The
        // expected image still needs the unchanged columns at their new places.
        ASSERT_EQ (blitter.show (moved, movedStart, { 0, width }, { start, movedStart }), Result::shown);
        EXPECT_TRUE (showsEventually (
            window,
            [&] (int x, int y)
            { return covered (x, y) ? juce::Colours::red : seen (x, y); },
            doubled ? "blitter-moved-2x.png" : "blitter-moved.png"));
    }
}

TEST (WindowImageBlitter, LeavesThePictureToPaintingWhereItCannotShowItExactly)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no X display";

    const auto picture = noise (120, 50, 3);

    struct Case
    {
        const char* what;
        std::function<void (Window&)> change;
        juce::Image shown;
    };

    const Case cases[] = {
        { "cut off by the window's edge", [] (Window& w)
          { w.view.setTopLeftPosition (150, 6); },
          picture },
        { "stretched", [] (Window& w)
          { w.view.setSize (100, 50); },
          picture },
        { "picture of another size", [] (Window&) {}, noise (60, 25, 4) },
        { "hidden", [] (Window& w)
          { w.view.setVisible (false); },
          picture },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Window window (picture, false);
        // Lets the window come up on screen before each case makes its change.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        c.change (window);

        WindowImageBlitter blitter (window.view);
        EXPECT_EQ (blitter.show (c.shown, 0, { 0, c.shown.getWidth() }, { 0, c.shown.getWidth() }), Result::unavailable);
    }
}
