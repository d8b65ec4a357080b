#pragma once

#include <juce_graphics/juce_graphics.h>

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
} // namespace ravo::test
