#include "framework/gui/PixelCopyingRenderer.h"

#include <cstring>

namespace cv::pluginCore
{
    PixelCopyingRenderer::PixelCopyingRenderer (const juce::Image& imageToRenderOnto,
                                                juce::Point<int> origin,
                                                const juce::RectangleList<int>& initialClip)
        : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOnto, origin, initialClip)
    {
    }

    bool PixelCopyingRenderer::drawOpaqueImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> topLeft)
    {
        area = area.getIntersection (image.getBounds());

        if (area.isEmpty())
            return false;

        if (auto* renderer = dynamic_cast<PixelCopyingRenderer*> (&g.getInternalContext()))
            if (renderer->copyPixels (image, area, topLeft))
                return true;

        g.drawImageAt (area == image.getBounds() ? image : image.getClippedImage (area), topLeft.x, topLeft.y);
        return false;
    }

    bool PixelCopyingRenderer::copyPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> topLeft)
    {
        using Region = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;

        auto& state = *stack;
        const auto* clip = dynamic_cast<const Region*> (state.clip.get());

        if (clip == nullptr || ! state.transform.isOnlyTranslated || state.fillType.colour.getAlpha() != 0xff
            || state.image.getFormat() != image.getFormat() || image.getFormat() == juce::Image::SingleChannel)
        {
            return false;
        }

        // From the image's pixels to the target's.
        const auto offset = topLeft + state.transform.offset - area.getPosition();
        const auto target = (area + offset).getIntersection (state.image.getBounds());

        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (state.image, juce::Image::BitmapData::readWrite);

        for (auto rectangle : clip->clip)
        {
            rectangle = rectangle.getIntersection (target);
            const auto rowBytes = (size_t) rectangle.getWidth() * (size_t) dst.pixelStride;

            for (int y = rectangle.getY(); y < rectangle.getBottom(); ++y)
                std::memcpy (dst.getPixelPointer (rectangle.getX(), y),
                             src.getPixelPointer (rectangle.getX() - offset.x, y - offset.y),
                             rowBytes);
        }

        return true;
    }
} // namespace cv::pluginCore
