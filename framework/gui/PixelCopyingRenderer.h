#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cv::pluginCore
{
    /** JUCE's software renderer, able to copy an opaque picture straight into the pixels it
        renders onto.

        The software renderer blends every pixel of an image it draws, even an opaque one; for a
        picture that covers a large window on every display refresh that is most of the painting
        time. When each pixel of the picture lands on exactly one target pixel (nothing but an
        offset separates them, also after the display's scale), the rows are copied as they are,
        which gives the same pixels.
    */
    class PixelCopyingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        PixelCopyingRenderer (const juce::Image& imageToRenderOnto, juce::Point<int> origin, const juce::RectangleList<int>& initialClip);

        /** Draws area of an image whose pixels are all opaque with its top left at topLeft, like
            Graphics::drawImageAt. Copies the pixels when g renders through one of these and
            nothing else than an offset applies, and then returns true; otherwise g draws them.
        */
        static bool drawOpaqueImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> topLeft);

        /** Copies area of an image whose pixels are all opaque, placed in g's coordinates by
            imageToUser, when g renders through one of these and that placement, followed by g's
            own transform, moves each image pixel onto one target pixel (a 2x picture drawn at half
            size on a display scaled by 2, say). Returns false, drawing nothing, otherwise.
        */
        static bool copyOpaqueImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, const juce::AffineTransform& imageToUser);

    private:
        /** False when the copy would not be what drawing gives: a scale or rotation left over, a
            fractional offset, an opacity, a clip of another shape than rectangles, or a target of
            another pixel format.
        */
        bool copyPixels (const juce::Image& image, juce::Rectangle<int> area, const juce::AffineTransform& imageToUser);
    };
} // namespace cv::pluginCore
