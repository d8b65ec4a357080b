#pragma once

#include "framework/gui/RefreshPoller.h"
#include "framework/platform/WindowVisibilityQuery.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::pluginCore::GuiUtils
{
    /** Tells its owner whether a component can really be seen: it and all its parents are
        visible, and the native window that holds it is on screen and not minimised.

        Showing and hiding of the component or its parents is reported as it happens; the
        window is polled every 40 ms, on the display's refresh, since a host hiding or
        minimising its window reaches no component callback. A new window, or none, is looked
        at as soon as the component moves to it. Every change of either part calls
        onVisibilityChange with both combined. Message thread only.
    */
    class ComponentVisibilityObserver
    {
    public:
        explicit ComponentVisibilityObserver (juce::Component& component,
                                              std::unique_ptr<platform::WindowVisibilityQuery> windowQuery = platform::WindowVisibilityQuery::createDefault());

        /** Called with true when the component can be seen, false when it cannot. */
        std::function<void (bool)> onVisibilityChange;

        static constexpr int pollIntervalMs = 40;

    private:
        class Pimpl : public juce::ComponentMovementWatcher
        {
        public:
            Pimpl (ComponentVisibilityObserver&, juce::Component&, std::unique_ptr<platform::WindowVisibilityQuery>);

            void componentMovedOrResized (bool, bool) override {}
            void componentPeerChanged() override;
            void componentVisibilityChanged() override;
            void componentBeingDeleted (juce::Component&) override;

            using juce::ComponentMovementWatcher::componentMovedOrResized;
            using juce::ComponentMovementWatcher::componentVisibilityChanged;

        private:
            void pollWindow();
            void setWindowShowing (bool);
            void notify();

            juce::Component::SafePointer<juce::Component> component;
            ComponentVisibilityObserver& owner;
            bool componentShowing;
            bool windowShowing = false;
            std::unique_ptr<platform::WindowVisibilityQuery> windowQuery;
            RefreshPoller poller;

            JUCE_DECLARE_NON_COPYABLE (Pimpl)
        };

        Pimpl pimpl;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentVisibilityObserver)
    };
} // namespace cv::pluginCore::GuiUtils
