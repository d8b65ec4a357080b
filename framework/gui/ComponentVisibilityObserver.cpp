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
    {
        jassert (windowQuery != nullptr);
        startTimer (pollIntervalMs);
    }

    ComponentVisibilityObserver::Pimpl::~Pimpl()
    {
        stopTimer();
    }

    void ComponentVisibilityObserver::Pimpl::componentVisibilityChanged()
    {
        const auto showing = component != nullptr && component->isShowing();

        if (showing == componentShowing)
            return;

        componentShowing = showing;
        notify();
    }

    void ComponentVisibilityObserver::Pimpl::timerCallback()
    {
        auto* peer = component != nullptr ? component->getPeer() : nullptr;
        const auto showing = peer != nullptr && windowQuery->isWindowShowing (*peer);

        if (showing == windowShowing)
            return;

        windowShowing = showing;
        notify();
    }

    void ComponentVisibilityObserver::Pimpl::notify()
    {
        if (owner.onVisibilityChange)
            owner.onVisibilityChange (componentShowing && windowShowing);
    }
} // namespace cv::pluginCore::GuiUtils
