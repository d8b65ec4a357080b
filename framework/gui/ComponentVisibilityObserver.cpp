/*
 * Combines two flags into one visibility answer. The first is whether the component and its
 * parents are showing, updated from ComponentMovementWatcher callbacks. The second is whether its
 * native window is showing, polled through the window query on each RefreshPoller tick and on each
 * peer change. Each setter notifies only when its flag changes, and notify reports both flags
 * combined.
 */
#include "ComponentVisibilityObserver.h"

namespace cv::pluginCore::GuiUtils
{
    ComponentVisibilityObserver::ComponentVisibilityObserver (juce::Component& component,
                                                              std::unique_ptr<platform::WindowVisibilityQuery> windowQuery)
        : pimpl (*this, component, std::move (windowQuery))
    {
    }

    //==============================================================================
    ComponentVisibilityObserver::Pimpl::Pimpl (ComponentVisibilityObserver& o,
                                               juce::Component& c,
                                               std::unique_ptr<platform::WindowVisibilityQuery> query)
        : juce::ComponentMovementWatcher (&c)
        , component (&c)
        , owner (o)
        , componentShowing (c.isShowing())
        , windowQuery (std::move (query))
        , poller (c, pollIntervalMs, [this]
                  { pollWindow(); })
    {
        // pollWindow dereferences the query on every poll, so a null query cannot be used.
        jassert (windowQuery != nullptr);
    }

    void ComponentVisibilityObserver::Pimpl::componentVisibilityChanged()
    {
        // A deleted component reads as not showing.
        const auto showing = component != nullptr && component->isShowing();

        // Unchanged state sends nothing, so listeners get no duplicate calls.
        if (showing == componentShowing)
            return;

        componentShowing = showing;
        notify();
    }

    void ComponentVisibilityObserver::Pimpl::componentPeerChanged()
    {
        // Polls ride on the refreshes of the window the component is in: without one, none come.
        pollWindow();
    }

    void ComponentVisibilityObserver::Pimpl::componentBeingDeleted (juce::Component& c)
    {
        // The base class is told first, so it stops watching the component before the owner is
        // notified.
        juce::ComponentMovementWatcher::componentBeingDeleted (c);

        if (&c == component.getComponent())
            setWindowShowing (false);
    }

    void ComponentVisibilityObserver::Pimpl::pollWindow()
    {
        auto* peer = component != nullptr ? component->getPeer() : nullptr;
        // A component with no peer has no window, so it reads as hidden.
        setWindowShowing (peer != nullptr && windowQuery->isWindowShowing (*peer));
    }

    void ComponentVisibilityObserver::Pimpl::setWindowShowing (bool showing)
    {
        if (showing == windowShowing)
            return;

        windowShowing = showing;
        notify();
    }

    void ComponentVisibilityObserver::Pimpl::notify()
    {
        // The callback may be unset; changes are then only recorded.
        if (owner.onVisibilityChange)
            owner.onVisibilityChange (componentShowing && windowShowing);
    }
} // namespace cv::pluginCore::GuiUtils
