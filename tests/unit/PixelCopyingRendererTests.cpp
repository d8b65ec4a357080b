// Copying an opaque picture's pixels must give exactly what JUCE's own drawing gives.

#include "framework/gui/PixelCopyingRenderer.h"
#include "framework/look/LookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>

using cv::pluginCore::PixelCopyingRenderer;

namespace
{
    // Checks PixelCopyingRenderer against JUCE's software renderer. Each case draws the same
    // opaque picture into two identical targets: one through LowLevelGraphicsSoftwareRenderer, the
    // other through PixelCopyingRenderer's static drawOpaqueImage or copyOpaqueImage. The pixels
    // must then match, and the returned flag must say whether a direct copy was taken. The cases
    // vary the origin, a clip of two rectangles, transforms, opacity, path clips, target format
    // and display scale. A short test also checks that the framework look and feel creates this
    // renderer for windows.
    juce::Image noisePicture (int width, int height, juce::Image::PixelFormat format)
    {
        juce::Image picture (format, width, height, false);
        // A fixed seed, so every call of the same size and format gives the same pixels.
        juce::Random random (99);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

        return picture;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Sizes are not compared; every caller passes two images of the same size.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
} // namespace

TEST (PixelCopyingRenderer, CopiesExactlyWhatDrawingGivesAndDrawsWhatItCannotCopy)
{
    // The window's pixels hold something already; the peer's origin and clip are as a window
    // repaint gives them (a list of rectangles at an offset).
    const auto picture = noisePicture (90, 60, juce::Image::ARGB);
    // A negative x origin and a clip with a gap, as a window repaint can give them.
    const juce::Point<int> origin { -7, 5 };
    juce::RectangleList<int> clip ({ 0, 0, 120, 40 });
    clip.add ({ 30, 50, 60, 30 });

    struct Case
    {
        const char* what;
        juce::Image::PixelFormat target;
        std::function<void (juce::Graphics&)> setUp;
        juce::Rectangle<int> area;
        juce::Point<int> topLeft;
        // Whether drawOpaqueImage is expected to copy pixels rather than fall back to drawing.
        bool copied;
    };

    // Integer placement with an integer origin and a rectangle-list clip is copied. A scale,
    // opacity, a path clip or an RGB target instead falls back to drawing, and the pixels must
    // still match.
    const Case cases[] = {
        { "whole picture", juce::Image::ARGB, [] (juce::Graphics&) {}, { 0, 0, 90, 60 }, { 10, 3 }, true },
        { "part, partly outside the target", juce::Image::ARGB, [] (juce::Graphics&) {}, { 20, 10, 70, 50 }, { 70, -4 }, true },
        { "area beyond the picture", juce::Image::ARGB, [] (juce::Graphics&) {}, { 60, 30, 100, 100 }, { 0, 0 }, true },
        { "in a child's origin, clip reduced", juce::Image::ARGB, [] (juce::Graphics& g)
          {
              g.setOrigin ({ 12, 9 });
              g.reduceClipRegion ({ 5, 5, 50, 70 });
              g.excludeClipRegion ({ 20, 20, 10, 10 }); },
          { 0, 0, 90, 60 },
          { 0, 0 },
          true },
        { "scaled", juce::Image::ARGB, [] (juce::Graphics& g)
          { g.addTransform (juce::AffineTransform::scale (2.0f)); },
          { 0, 0, 90, 60 },
          { 1, 1 },
          false },
        { "translucent", juce::Image::ARGB, [] (juce::Graphics& g)
          { g.setOpacity (0.5f); },
          { 0, 0, 90, 60 },
          { 4, 4 },
          false },
        { "clipped to a path", juce::Image::ARGB, [] (juce::Graphics& g)
          {
              juce::Path ellipse;
              ellipse.addEllipse (0.0f, 0.0f, 80.0f, 50.0f);
              g.reduceClipRegion (ellipse); },
          { 0, 0, 90, 60 },
          { 0, 0 },
          false },
        { "target of another format", juce::Image::RGB, [] (juce::Graphics&) {}, { 0, 0, 90, 60 }, { 3, 3 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        auto expected = noisePicture (120, 80, c.target).rescaled (120, 80); // same starting pixels
        // A separate copy, so the two renderers write into different images that start out the
        // same.
        auto actual = expected.createCopy();

        {
            juce::LowLevelGraphicsSoftwareRenderer renderer (expected, origin, clip);
            juce::Graphics g (renderer);
            // The same setUp on both sides, so origin, clip and state match.
            c.setUp (g);
            g.drawImageAt (picture.getClippedImage (c.area), c.topLeft.x, c.topLeft.y);
        }

        bool copied = false;
        {
            PixelCopyingRenderer renderer (actual, origin, clip);
            juce::Graphics g (renderer);
            c.setUp (g);
            // Passes the whole picture plus the area; the expected side draws the clipped
            // sub-image at the same top-left.
            copied = PixelCopyingRenderer::drawOpaqueImage (g, picture, c.area, c.topLeft);
        }

        EXPECT_EQ (copied, c.copied);
        EXPECT_TRUE (samePixels (actual, expected));
    }
}

TEST (PixelCopyingRenderer, IsWhatThePluginLookAndFeelRendersWindowsWith)
{
    cv::pluginCore::LookAndFeel lookAndFeel;
    juce::Image window (juce::Image::ARGB, 10, 10, true);
    // Asks the look and feel for a context the way a window repaint does.
    const auto context = lookAndFeel.createGraphicsContext (window, {}, juce::RectangleList<int> (window.getBounds()));
    EXPECT_NE (dynamic_cast<PixelCopyingRenderer*> (context.get()), nullptr);
}

TEST (PixelCopyingRenderer, CopiesAPictureThatTheDisplayScaleMeetsPixelForPixel)
{
    // A picture of twice the size drawn at half size on a window scaled by 2: each picture pixel
    // lands on one window pixel, so copying gives what JUCE's scaled drawing gives.
    const auto picture = noisePicture (90, 60, juce::Image::ARGB);
    const juce::Point<int> origin { -6, 4 };
    juce::RectangleList<int> clip ({ 0, 0, 120, 40 });
    clip.add ({ 30, 50, 60, 30 });

    struct Case
    {
        const char* what;
        float displayScale;
        juce::AffineTransform placement;
        bool copied;
    };

    const auto half = juce::AffineTransform::scale (0.5f);
    // A copy is possible only when picture pixels land on whole window pixels. Scale 2 times 0.5
    // gives 1, and (3, 2) or (3.5, 2.5) times 2 give the whole pixels (6, 4) or (7, 5). A 3.25
    // offset gives 6.5, scale 1 leaves 0.5, and full size at scale 2 leaves 2, so those are
    // declined.
    const Case cases[] = {
        { "half size at scale 2", 2.0f, half.translated (3.0f, 2.0f), true },
        { "half size at scale 2, half-pixel offset", 2.0f, half.translated (3.5f, 2.5f), true },
        { "half size at scale 2, quarter-pixel offset", 2.0f, half.translated (3.25f, 2.0f), false },
        { "half size at scale 1", 1.0f, half.translated (3.0f, 2.0f), false },
        { "full size at scale 2", 2.0f, juce::AffineTransform::translation (3.0f, 2.0f), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        auto expected = noisePicture (120, 80, juce::Image::ARGB);
        auto actual = expected.createCopy();

        {
            juce::LowLevelGraphicsSoftwareRenderer renderer (expected, origin, clip);
            juce::Graphics g (renderer);
            g.addTransform (juce::AffineTransform::scale (c.displayScale));
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

            // When copying is declined the expected target stays untouched, so copyOpaqueImage
            // must draw nothing at all in that case.
            if (c.copied)
                g.drawImageTransformed (picture, c.placement);
        }

        bool copied = false;
        {
            PixelCopyingRenderer renderer (actual, origin, clip);
            juce::Graphics g (renderer);
            g.addTransform (juce::AffineTransform::scale (c.displayScale));
            copied = PixelCopyingRenderer::copyOpaqueImage (g, picture, picture.getBounds(), c.placement);
        }

        EXPECT_EQ (copied, c.copied);
        EXPECT_TRUE (samePixels (actual, expected));
    }
}
