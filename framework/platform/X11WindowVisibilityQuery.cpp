#include "X11WindowVisibilityQuery.h"

#include <X11/Xlib.h>

namespace cv::pluginCore::platform
{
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
        if (peer.isMinimised())
            return false;

        auto* display = static_cast<::Display*> (connection->getDisplay());
        const auto window = static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));

        if (display == nullptr || window == 0)
            return true;

        X11Connection::ScopedErrorTrap trap (*connection);

        XWindowAttributes attributes {};
        const auto status = XGetWindowAttributes (display, window, &attributes);

        // A window that is gone (the host destroyed its own first) cannot be seen.
        if (trap.hasFailed() || status == 0)
            return false;

        return attributes.map_state == IsViewable;
    }
} // namespace cv::pluginCore::platform
