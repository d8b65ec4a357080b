#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ravo::test
{
    /** A transparent ARGB image of this size after paint has drawn into it. */
    inline juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& paint)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        paint (g);
        return image;
    }

    /** Whether anything was drawn inside area. */
    inline bool anyPixelIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;

        return false;
    }

    /** Whether scaled shows the whole of original stretched to its own size: each of its pixels
        is opaque and lies, channel by channel, within the range of the original's pixels around
        the spot it maps back to (one pixel of slack each way, for any resampling). A picture cut
        short, or shifted by more than a pixel, fails.
    */
    inline ::testing::AssertionResult looksScaledFrom (const juce::Image& scaled, const juce::Image& original)
    {
        if (scaled.isNull() || original.isNull())
            return ::testing::AssertionFailure() << "no picture";

        const auto sx = (double) original.getWidth() / scaled.getWidth();
        const auto sy = (double) original.getHeight() / scaled.getHeight();

        const auto sourceRange = [] (int to, double scale, int limit)
        {
            const auto centre = (to + 0.5) * scale - 0.5;
            return juce::Range<int> (juce::jmax (0, (int) std::floor (centre) - 1), juce::jmin (limit, (int) std::ceil (centre) + 2));
        };

        for (int y = 0; y < scaled.getHeight(); ++y)
        {
            const auto rows = sourceRange (y, sy, original.getHeight());

            for (int x = 0; x < scaled.getWidth(); ++x)
            {
                const auto columns = sourceRange (x, sx, original.getWidth());
                const auto pixel = scaled.getPixelAt (x, y);

                if (pixel.getAlpha() != 255)
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is not opaque";

                juce::uint8 low[3] = { 255, 255, 255 }, high[3] = { 0, 0, 0 };

                for (int v = rows.getStart(); v < rows.getEnd(); ++v)
                    for (int u = columns.getStart(); u < columns.getEnd(); ++u)
                    {
                        const auto source = original.getPixelAt (u, v);
                        const juce::uint8 channels[3] = { source.getRed(), source.getGreen(), source.getBlue() };

                        for (int c = 0; c < 3; ++c)
                        {
                            low[c] = juce::jmin (low[c], channels[c]);
                            high[c] = juce::jmax (high[c], channels[c]);
                        }
                    }

                const juce::uint8 actual[3] = { pixel.getRed(), pixel.getGreen(), pixel.getBlue() };

                for (int c = 0; c < 3; ++c)
                    if (actual[c] < low[c] || actual[c] > high[c])
                        return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " (" << pixel.toDisplayString (false)
                                                             << ") is not from columns " << columns.getStart() << "-" << columns.getEnd() - 1
                                                             << ", rows " << rows.getStart() << "-" << rows.getEnd() - 1 << " of the original";
            }
        }

        return ::testing::AssertionSuccess();
    }

    /** Whether two images have the same size and the same pixels. */
    inline ::testing::AssertionResult samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return ::testing::AssertionFailure() << "sizes differ";

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";

        return ::testing::AssertionSuccess();
    }
} // namespace ravo::test
