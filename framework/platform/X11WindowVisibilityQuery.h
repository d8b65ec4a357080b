#pragma once

#include "WindowVisibilityQuery.h"
#include "X11Connection.h"

#include <cstdint>

namespace cv::pluginCore::platform
{
    /** Window visibility on X11: the window is viewable (mapped, and every ancestor mapped, so a
        host hiding the window we are embedded in counts) and the window manager has not
        iconified it.
    */
    class X11WindowVisibilityQuery : public WindowVisibilityQuery
    {
    public:
        X11WindowVisibilityQuery();

        bool isWindowShowing (juce::ComponentPeer&) override;

    private:
        std::shared_ptr<X11Connection> connection;
        std::uint32_t wmState = 0; // the atom, looked up on first use

        JUCE_DECLARE_NON_COPYABLE (X11WindowVisibilityQuery)
    };
} // namespace cv::pluginCore::platform
