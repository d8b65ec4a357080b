/*
 * Implements the copying renderer. The static entry points clip the area to the image, find the
 * renderer behind a Graphics, and hand the work to copyPixels. copyPixels checks the current saved
 * state and copies rows with memcpy only when the copy matches what drawing would give.
 */
#include "framework/gui/PixelCopyingRenderer.h"

#include <cmath>
#include <cstring>

namespace cv::pluginCore
{
    namespace
    {
        /** The whole-pixel offset of a transform that only moves by whole pixels. */
        std::optional<juce::Point<int>> wholePixelOffset (const juce::AffineTransform& t) noexcept
        {
            // Example: translation (3.00002, -5) gives (3, -5); translation (2.5, 0) or any scale
            // or rotation gives nullopt.
            constexpr auto tolerance = 1.0e-4f;

            if (std::abs (t.mat00 - 1.0f) > tolerance || std::abs (t.mat11 - 1.0f) > tolerance
                || std::abs (t.mat01) > tolerance || std::abs (t.mat10) > tolerance)
            {
                return std::nullopt;
            }

            const auto x = std::round (t.mat02), y = std::round (t.mat12);

            if (std::abs (t.mat02 - x) > tolerance || std::abs (t.mat12 - y) > tolerance)
                return std::nullopt;

            return juce::Point<int> ((int) x, (int) y);
        }
    } // namespace

    PixelCopyingRenderer::PixelCopyingRenderer (const juce::Image& imageToRenderOnto,
                                                juce::Point<int> origin,
                                                const juce::RectangleList<int>& initialClip)
        : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOnto, origin, initialClip)
    {
    }

    bool PixelCopyingRenderer::drawOpaqueImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> topLeft)
    {
        area = area.getIntersection (image.getBounds());

        // An empty area returns false without drawing anything.
        if (area.isEmpty())
            return false;

        // The translation sends image pixel area.getPosition() to topLeft. With area at (10, 20)
        // and topLeft (0, 0), it is translation (-10, -20).
        if (copyOpaqueImage (g, image, area, juce::AffineTransform::translation (topLeft - area.getPosition())))
            return true;

        // Fallback: the whole image when the area covers it, else only the clipped part, drawn at
        // topLeft. It returns false even though g has drawn it.
        g.drawImageAt (area == image.getBounds() ? image : image.getClippedImage (area), topLeft.x, topLeft.y);
        return false;
    }

    bool PixelCopyingRenderer::copyOpaqueImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, const juce::AffineTransform& imageToUser)
    {
        area = area.getIntersection (image.getBounds());

        if (area.isEmpty())
            return false;

        // Only a Graphics that renders through this class can copy. Any other context returns
        // false.
        auto* renderer = dynamic_cast<PixelCopyingRenderer*> (&g.getInternalContext());
        return renderer != nullptr && renderer->copyPixels (image, area, imageToUser);
    }

    bool PixelCopyingRenderer::copyPixels (const juce::Image& image, juce::Rectangle<int> area, const juce::AffineTransform& imageToUser)
    {
        using Region = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;

        auto& state = *stack;
        // Only a clip made of rectangles can be copied row by row. Edge-table or mask clips return
        // false.
        const auto* clip = dynamic_cast<const Region*> (state.clip.get());

        // An alpha below 0xff is an opacity the copy would ignore. Differing formats would need
        // conversion, and single-channel images are left to normal drawing.
        if (clip == nullptr || state.fillType.colour.getAlpha() != 0xff
            || state.image.getFormat() != image.getFormat() || image.getFormat() == juce::Image::SingleChannel)
        {
            return false;
        }

        // From the image's pixels to the target's.
        const auto offset = wholePixelOffset (state.transform.getTransformWith (imageToUser));

        if (! offset.has_value())
            return false;

        // Example: area (0, 0, 100, 50) with offset (20, 10) gives target (20, 10, 100, 50), then
        // clipped to the image rendered onto.
        const auto target = (area + *offset).getIntersection (state.image.getBounds());

        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (state.image, juce::Image::BitmapData::readWrite);

        // Each clip rectangle is cut to the target. A rectangle outside it becomes empty and
        // copies no rows. Each target pixel reads the source pixel at minus the offset.
        for (auto rectangle : clip->clip)
        {
            rectangle = rectangle.getIntersection (target);
            // Both images share a format, so the target's pixel stride also fits the source.
            const auto rowBytes = (size_t) rectangle.getWidth() * (size_t) dst.pixelStride;

            for (int y = rectangle.getY(); y < rectangle.getBottom(); ++y)
                std::memcpy (dst.getPixelPointer (rectangle.getX(), y),
                             src.getPixelPointer (rectangle.getX() - offset->x, y - offset->y),
                             rowBytes);
        }

        // True once the checks pass, even when no clip rectangle overlapped and nothing was
        // copied.
        return true;
    }
} // namespace cv::pluginCore
