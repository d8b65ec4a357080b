// JUCE's X11 window system, as JUCE's own X11 components use it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowImageBlitter.h"

#include "framework/gui/ColumnRanges.h"

#include <cmath>
#include <limits>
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

        /** Like isShowing(), without asking the X server on every call whether the window is
            minimised: pixels copied into a minimised window do no harm.
        */
        bool isVisibleInItsWindow (const juce::Component& component)
        {
            for (auto* c = &component; c != nullptr; c = c->getParentComponent())
                if (! c->isVisible())
                    return false;

            return true;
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
    } // namespace

    /** The picture as the X server holds it, in a pixmap for one window: the server copies from
        it into the window, so only columns that changed travel.
    */
    struct WindowImageBlitter::ServerPicture
    {
        ::Display* const display;
        const ::Window window;
        const int width, height;
        ::Pixmap pixmap = 0;
        ::GC gc = nullptr;
        XImage format {};

        /** Null when the window's pixels are not the picture's 32-bit ARGB. */
        static std::unique_ptr<ServerPicture> create (::Display* display, ::Window window, int width, int height)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.visual == nullptr
                || (attributes.depth != 24 && attributes.depth != 32) || attributes.visual->red_mask != 0xff0000
                || attributes.visual->green_mask != 0xff00 || attributes.visual->blue_mask != 0xff
                || bitsPerPixel (display, attributes.depth) != 32)
            {
                return {};
            }

            std::unique_ptr<ServerPicture> result (new ServerPicture { display, window, width, height });
            result->pixmap = XCreatePixmap (display, window, (unsigned int) width, (unsigned int) height, (unsigned int) attributes.depth);

            XGCValues values {};
            values.graphics_exposures = False;
            result->gc = XCreateGC (display, result->pixmap, GCGraphicsExposures, &values);

            auto& f = result->format;
            f.width = width;
            f.height = height;
            f.format = ZPixmap;
            f.byte_order = LSBFirst;
            f.bitmap_unit = 32;
            f.bitmap_bit_order = LSBFirst;
            f.bitmap_pad = 32;
            f.depth = attributes.depth;
            f.bits_per_pixel = 32;
            f.red_mask = attributes.visual->red_mask;
            f.green_mask = attributes.visual->green_mask;
            f.blue_mask = attributes.visual->blue_mask;
            return result;
        }

        ~ServerPicture()
        {
            // Whatever a connection that JUCE has closed held is gone with it.
            auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

            if (system == nullptr || system->getDisplay() != display)
                return;

            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XFreeGC (display, gc);
            XFreePixmap (display, pixmap);
        }

        /** Sends stored columns of the picture. */
        void send (const juce::Image& picture, juce::Range<int> columns)
        {
            const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
            auto image = format;
            image.data = reinterpret_cast<char*> (pixels.data);
            image.bytes_per_line = pixels.lineStride;

            // Xlib copies the pixels into its request before returning.
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XInitImage (&image);
            XPutImage (display, pixmap, gc, &image, columns.getStart(), 0, columns.getStart(), 0, (unsigned int) columns.getLength(), (unsigned int) height);
        }

        /** Copies a seen area of the ring starting at `start` to the window, at origin + area. */
        void copyToWindow (juce::Rectangle<int> area, int start, juce::Point<int> origin) const
        {
            // Seen columns from the area's left on are stored from (left + start) % width on, up to the ring's end.
            const auto firstStored = (area.getX() + start) % width;
            const auto headLength = juce::jmin (area.getWidth(), width - firstStored);
            const auto tailLength = area.getWidth() - headLength;
            const auto target = area + origin;

            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XCopyArea (display, pixmap, window, gc, firstStored, area.getY(), (unsigned int) headLength, (unsigned int) area.getHeight(), target.getX(), target.getY());

            if (tailLength > 0)
                XCopyArea (display, pixmap, window, gc, 0, area.getY(), (unsigned int) tailLength, (unsigned int) area.getHeight(), target.getX() + headLength, target.getY());
        }

        static int bitsPerPixel (::Display* display, int depth)
        {
            int numFormats = 0;
            auto* formats = XListPixmapFormats (display, &numFormats);
            int bits = 0;

            for (int i = 0; i < numFormats; ++i)
                if (formats[i].depth == depth)
                    bits = formats[i].bits_per_pixel;

            if (formats != nullptr)
                XFree (formats);

            return bits;
        }
    };

    WindowImageBlitter::WindowImageBlitter (juce::Component& c)
        : component (c)
    {
    }

    WindowImageBlitter::~WindowImageBlitter() = default;

    void WindowImageBlitter::forgetPicture() noexcept
    {
        columnsNotSent = { 0, std::numeric_limits<int>::max() };
    }

    WindowImageBlitter::Result WindowImageBlitter::show (const juce::Image& picture, int start, juce::Range<int> columns, juce::Range<int> storedChanges)
    {
        columnsNotSent = unionOfColumns (columnsNotSent, storedChanges);

        auto* peer = component.getPeer();
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

        if (peer == nullptr || system == nullptr || system->getDisplay() == nullptr || ! isVisibleInItsWindow (component)
            || picture.getFormat() != juce::Image::ARGB)
        {
            return Result::unavailable;
        }

        const auto area = areaInWindow (component, *peer);

        if (! area.has_value() || area->getWidth() != picture.getWidth() || area->getHeight() != picture.getHeight())
            return Result::unavailable;

        const auto covered = coveredParts (component, peer->getComponent());

        if (! covered.has_value())
            return Result::unavailable;

        const auto window = (::Window) peer->getNativeHandle();

        if (serverPicture == nullptr || serverPicture->window != window || serverPicture->width != picture.getWidth()
            || serverPicture->height != picture.getHeight())
        {
            serverPicture = ServerPicture::create (system->getDisplay(), window, picture.getWidth(), picture.getHeight());
            forgetPicture();
        }

        if (serverPicture == nullptr)
            return Result::unavailable;

        const auto notSent = std::exchange (columnsNotSent, {}).getIntersectionWith ({ 0, picture.getWidth() });

        if (! notSent.isEmpty())
            serverPicture->send (picture, notSent);

        columns = columns.getIntersectionWith ({ 0, picture.getWidth() });

        if (columns.isEmpty())
            return Result::shown;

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

        for (const auto& part : direct)
            serverPicture->copyToWindow (part, start, area->getPosition());

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        XFlush (system->getDisplay());
        return Result::shown;
    }
} // namespace cv::pluginCore::platform
