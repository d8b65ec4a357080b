#include "X11WindowVisibilityQuery.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace cv::pluginCore::platform
{
    namespace
    {
        /** An XCB reply or error, freed with the C allocator as XCB asks. */
        template <typename Reply>
        struct FreedWithC
        {
            ~FreedWithC() { std::free (reply); }
            Reply* reply = nullptr;
        };
    } // namespace

    std::unique_ptr<WindowVisibilityQuery> WindowVisibilityQuery::createDefault()
    {
        return std::make_unique<X11WindowVisibilityQuery>();
    }

    X11WindowVisibilityQuery::X11WindowVisibilityQuery()
        : connection (X11Connection::getSharedInstance())
    {
    }

    bool X11WindowVisibilityQuery::isWindowShowing (juce::ComponentPeer& peer)
    {
        auto* display = static_cast<::Display*> (connection->getDisplay());
        const auto window = static_cast<xcb_window_t> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));

        if (display == nullptr || window == 0)
            return ! peer.isMinimised();

        if (wmState == 0)
            wmState = (std::uint32_t) XInternAtom (display, "WM_STATE", False);

        // Both questions go out at once and are answered in one round trip. An error (the host
        // destroyed the window first) comes back in place of the reply, past Xlib's handler.
        auto* c = XGetXCBConnection (display);
        const auto attributesCookie = xcb_get_window_attributes (c, window);
        const auto stateCookie = xcb_get_property (c, 0, window, wmState, wmState, 0, 1);

        FreedWithC<xcb_generic_error_t> attributesError, stateError;
        const FreedWithC<xcb_get_window_attributes_reply_t> attributes { xcb_get_window_attributes_reply (c, attributesCookie, &attributesError.reply) };
        const FreedWithC<xcb_get_property_reply_t> state { xcb_get_property_reply (c, stateCookie, &stateError.reply) };

        // A window that is gone cannot be seen.
        if (attributes.reply == nullptr)
            return false;

        // The window manager's state, as JUCE reads it for isMinimised().
        const auto iconified = state.reply != nullptr && state.reply->type == wmState && state.reply->format == 32
                               && xcb_get_property_value_length (state.reply) >= 4
                               && *static_cast<const std::uint32_t*> (xcb_get_property_value (state.reply)) == IconicState;

        return ! iconified && attributes.reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }
} // namespace cv::pluginCore::platform
