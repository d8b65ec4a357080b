/*
 * Follows the host window on a timer. A poller bound to the editor calls check every
 * checkIntervalMs; each check asks whether this process is in front and where the editor's
 * top-level window sits. Listeners are told when focus changes, when the window moves, and when
 * the display scale switches between even and other values. The first check runs in the
 * constructor, and a new listener learns the current scale at once. While another process is in
 * front, moves and scale are not followed.
 */
#include "PluginMoveDetector.h"

#include <cmath>

namespace cv::pluginCore
{
    PluginMoveDetector::PluginMoveDetector (juce::Component& editorToWatch,
                                            std::unique_ptr<platform::ForegroundProcessQuery> foregroundQuery)
        : editor (&editorToWatch)
        , foreground (std::move (foregroundQuery))
        , poller (editorToWatch, checkIntervalMs, [this]
                  { check(); })
    {
        jassert (foreground != nullptr);

        // Runs once now, so the focus flag, position and scale hold real values before the first
        // poll.
        check();
    }

    void PluginMoveDetector::addListener (Listener* listener)
    {
        // The new listener learns the current scale before it joins, so it need not wait for a
        // change.
        listener->retinaDisplayChanged (*this, retina);
        listeners.add (listener);
    }

    void PluginMoveDetector::removeListener (Listener* listener)
    {
        listeners.remove (listener);
    }

    void PluginMoveDetector::check()
    {
        // Not knowing who is in front counts as the host being in front, so that moves and
        // scale are still followed where the system cannot say.
        const auto foregroundProcess = foreground->getForegroundProcessId();
        const auto inFront = ! foregroundProcess.has_value() || *foregroundProcess == foreground->getCurrentProcessId();

        // Listeners hear only changes; the flag they get is whether another application is in
        // front.
        if (inFront != hostInFront)
        {
            hostInFront = inFront;
            listeners.call ([this, inFront] (Listener& l)
                            { l.hostFocusChanged (*this, ! inFront); });
        }

        if (! inFront)
            return;

        // The root is found by walking up the parents once; the result is then kept for later
        // checks.
        if (topLevelWindow == nullptr)
        {
            auto* top = editor.getComponent();

            while (top != nullptr && top->getParentComponent() != nullptr)
                top = top->getParentComponent();

            topLevelWindow = top;
        }

        // Without a peer the window is not on screen and has no screen position to compare.
        if (topLevelWindow == nullptr || topLevelWindow->getPeer() == nullptr)
            return;

        const auto position = topLevelWindow->localPointToGlobal (juce::Point<float>());

        if (position == lastScreenPosition)
            return;

        lastScreenPosition = position;
        listeners.call ([this] (Listener& l)
                        { l.pluginWindowMoved (*this); });

        // The scale is tested only after a move has been seen.
        const auto nowRetina = isShownAtEvenScale();

        if (nowRetina != retina)
        {
            retina = nowRetina;
            listeners.call ([this, nowRetina] (Listener& l)
                            { l.retinaDisplayChanged (*this, nowRetina); });
        }
    }

    bool PluginMoveDetector::isShownAtEvenScale() const
    {
        if (editor == nullptr)
            return false;

        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor->getScreenBounds());

        if (display == nullptr)
            return false;

        const auto scale = (double) juce::Component::getApproximateScaleFactorForComponent (editor.getComponent()) * display->scale;
        // Even means a whole multiple of 2 above 1: a scale of 2.0 or 4.0 counts, while 1.0, 1.5
        // and 3.0 do not.
        return scale > 1.0 && std::fmod (scale, 2.0) == 0.0;
    }
} // namespace cv::pluginCore
