// JUCE's X11 window system, as JUCE's own X11 components use it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowImageBlitter.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace cv::pluginCore::platform
{
    namespace
    {
        /** The component's area in its window's pixels, when each of its pixels is one of them. */
        std::optional<juce::Rectangle<int>> areaInWindow (juce::Component& component, juce::ComponentPeer& peer)
        {
            auto& top = peer.getComponent();

            if (top.isTransformed())
                return std::nullopt;

            const auto local = component.getLocalBounds().toFloat();
            const auto scale = (float) peer.getPlatformScaleFactor();
            const auto topLeft = top.getLocalPoint (&component, local.getTopLeft()) * scale;
            const auto topRight = top.getLocalPoint (&component, local.getTopRight()) * scale;
            const auto bottomLeft = top.getLocalPoint (&component, local.getBottomLeft()) * scale;

            const auto whole = [] (float v)
            { return std::abs (v - std::round (v)) < 1.0e-3f; };

            // Upright and unmirrored, on whole pixels.
            if (topRight.y != topLeft.y || bottomLeft.x != topLeft.x || topRight.x <= topLeft.x || bottomLeft.y <= topLeft.y
                || ! whole (topLeft.x) || ! whole (topLeft.y) || ! whole (topRight.x) || ! whole (bottomLeft.y))
            {
                return std::nullopt;
            }

            return juce::Rectangle<int>::leftTopRightBottom ((int) std::round (topLeft.x), (int) std::round (topLeft.y), (int) std::round (topRight.x), (int) std::round (bottomLeft.y));
        }

        /** The parts of the component that others paint over: its own children and the
            components in front of it, in its own coordinates; nothing when a parent cuts it off.
        */
        std::optional<juce::RectangleList<int>> coveredParts (juce::Component& component, juce::Component& top)
        {
            juce::RectangleList<int> covered;

            for (auto* child : component.getChildren())
                if (child->isVisible())
                    covered.add (child->getBoundsInParent());

            for (auto* child = &component; child != &top; child = child->getParentComponent())
            {
                auto* parent = child->getParentComponent();

                if (parent == nullptr)
                    return std::nullopt;

                const auto area = parent->getLocalArea (&component, component.getLocalBounds());

                if (! parent->getLocalBounds().contains (area))
                    return std::nullopt;

                for (auto i = parent->getIndexOfChildComponent (child) + 1; i < parent->getNumChildComponents(); ++i)
                {
                    auto* sibling = parent->getChildComponent (i);

                    if (sibling->isVisible() && sibling->getBoundsInParent().intersects (area))
                        covered.add (component.getLocalArea (parent, sibling->getBoundsInParent()));
                }
            }

            covered.clipTo (component.getLocalBounds());
            return covered;
        }

        /** Copies an area of a ring picture, as it is seen, to the same area of target. */
        void copySeenArea (const juce::Image& picture, int start, juce::Rectangle<int> area, juce::Image& target)
        {
            const juce::Image::BitmapData src (picture, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData dst (target, juce::Image::BitmapData::writeOnly);
            const auto width = picture.getWidth();
            const auto pixelBytes = (size_t) src.pixelStride;

            // Seen columns from the area's left on are stored from (left + start) % width on, up to the ring's end.
            const auto firstStored = (area.getX() + start) % width;
            const auto headLength = juce::jmin (area.getWidth(), width - firstStored);
            const auto tailLength = area.getWidth() - headLength;

            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                auto* row = dst.getPixelPointer (area.getX(), y);
                std::memcpy (row, src.getPixelPointer (firstStored, y), (size_t) headLength * pixelBytes);

                if (tailLength > 0)
                    std::memcpy (row + (size_t) headLength * pixelBytes, src.getLinePointer (y), (size_t) tailLength * pixelBytes);
            }
        }
    } // namespace

    WindowImageBlitter::WindowImageBlitter (juce::Component& c)
        : component (c)
    {
    }

    WindowImageBlitter::~WindowImageBlitter() = default;

    WindowImageBlitter::Result WindowImageBlitter::show (const juce::Image& picture, int start, juce::Range<int> columns)
    {
        auto* peer = component.getPeer();
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

        if (peer == nullptr || system == nullptr || system->getDisplay() == nullptr || ! component.isShowing()
            || picture.getFormat() != juce::Image::ARGB || ! system->canUseARGBImages())
        {
            return Result::unavailable;
        }

        const auto area = areaInWindow (component, *peer);

        if (! area.has_value() || area->getWidth() != picture.getWidth() || area->getHeight() != picture.getHeight())
            return Result::unavailable;

        const auto covered = coveredParts (component, peer->getComponent());

        if (! covered.has_value())
            return Result::unavailable;

        columns = columns.getIntersectionWith ({ 0, picture.getWidth() });

        if (columns.isEmpty())
            return Result::shown;

        const auto window = (::Window) peer->getNativeHandle();

        // The server may still be reading the pixels handed over last time, ours or JUCE's.
        system->processPendingPaintsForWindow (window);

        if (system->getNumPaintsPendingForWindow (window) > 0)
            return Result::busy;

        // What covers the picture is painted with it as usual, before the rest goes straight in;
        // so are JUCE's other pending repaints, which would otherwise wait behind ours.
        const juce::Rectangle<int> changed (columns.getStart(), 0, columns.getLength(), picture.getHeight());
        const auto pixelsPerUnit = (float) picture.getWidth() / (float) component.getWidth();
        const auto changedInComponent = (changed.toFloat() / pixelsPerUnit).getSmallestIntegerContainer();
        juce::RectangleList<int> direct (changed);

        for (auto part : *covered)
        {
            part = part.getIntersection (changedInComponent);

            if (part.isEmpty())
                continue;

            component.repaint (part);
            direct.subtract ((part.toFloat() * pixelsPerUnit).getSmallestIntegerContainer());
        }

        peer->performAnyPendingRepaintsNow();

        if (windowImage.isNull() || windowImage.getWidth() < picture.getWidth() || windowImage.getHeight() < picture.getHeight())
            windowImage = system->createImage (false, picture.getWidth(), picture.getHeight(), true);

        if (windowImage.getFormat() != juce::Image::ARGB)
            return Result::unavailable;

        for (const auto& part : direct)
        {
            copySeenArea (picture, start, part, windowImage);
            system->blitToWindow (window, windowImage, part + area->getPosition(), *area);
        }

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xFlush (system->getDisplay());
        return Result::shown;
    }
} // namespace cv::pluginCore::platform
