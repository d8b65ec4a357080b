/*
 * Drives the animator's stages from the mouse and visibility events of the attached component.
 * Listeners registered in setComponent call startStage, which restarts one stage's clock and the
 * timer. timerCallback then advances every stage's clock, repaints, and goes idle once all stages
 * have reached their lengths. A HoverToken lives while the pointer is over the component or a
 * child, and its destruction starts the hover-ended stage.
 */
#include "ComponentMouseAnimator.h"

namespace cv::pluginCore
{
    ComponentMouseAnimator::~ComponentMouseAnimator()
    {
        // The token must go first: its destructor calls startStage, which starts the timer, so the
        // stopTimer that follows is what keeps that timer from outliving the object.
        hoverToken.reset();
        stopTimer();
        detach();
    }

    void ComponentMouseAnimator::setComponent (juce::Component* componentToAnimate)
    {
        // Stops and detaches before taking the new component, so events from the old one can no
        // longer reach this animator.
        stopTimer();
        detach();
        component = componentToAnimate;

        if (componentToAnimate != nullptr)
        {
            // True also listens to every child, so the stages react anywhere inside the component.
            componentToAnimate->addMouseListener (this, true);
            componentToAnimate->addComponentListener (this);
        }
    }

    void ComponentMouseAnimator::detach()
    {
        if (auto* c = component.getComponent())
        {
            c->removeMouseListener (this);
            c->removeComponentListener (this);
        }
    }

    void ComponentMouseAnimator::updateComponent()
    {
        if (auto* c = component.getComponent())
            c->repaint();
    }

    void ComponentMouseAnimator::startStage (int stage, Phase newPhase)
    {
        // A repeated event of the phase already running keeps its clock going instead of
        // restarting it, so two presses in a row do not reset stage 3.
        if (phase == newPhase)
            return;

        // Only the started stage's clock is reset; the other stages keep their elapsed time, which
        // usually already exceeds their length.
        stageElapsed[(size_t) stage] = 0;
        phase = newPhase;
        startTimer (interval);
    }

    void ComponentMouseAnimator::timerCallback()
    {
        auto allFinished = true;

        // Every stage's clock advances on each tick. With interval 40 and stageLength[1] = 200,
        // stage 1 finishes on its fifth tick, provided every other stage has already passed its
        // length.
        for (size_t s = 0; s < (size_t) numStages; ++s)
        {
            stageElapsed[s] += interval;
            allFinished = allFinished && stageElapsed[s] >= stageLength[s];
        }

        // Going idle stops the timer, yet the repaint below still runs, so the final frame is
        // drawn.
        if (allFinished && phase != idle)
        {
            phase = idle;
            stopTimer();
        }

        updateComponent();
    }

    //==============================================================================
    void ComponentMouseAnimator::mouseEnter (const juce::MouseEvent&)
    {
        // Moving between children raises mouseEnter again; the existing token keeps stage 1 from
        // restarting.
        if (hoverToken == nullptr)
        {
            hoverToken = std::make_unique<HoverToken> (*this);
            startStage (1, entered);
        }
    }

    bool ComponentMouseAnimator::isMouseStillOverComponent() const
    {
        const auto* c = component.getComponent();

        if (c == nullptr)
            return false;

        for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        {
            const auto* under = source.getComponentUnderMouse();

            // A touch source counts only while it drags; a mouse counts whenever it is over the
            // component or one of its descendants.
            if (under != nullptr && (under == c || c->isParentOf (under)) && (source.isDragging() || ! source.isTouch()))
                return true;
        }

        return false;
    }

    void ComponentMouseAnimator::mouseExit (const juce::MouseEvent&)
    {
        // Moving onto a child of the component (or dragging out of it) keeps the hover.
        if (! isMouseStillOverComponent())
            hoverToken.reset();
    }

    void ComponentMouseAnimator::mouseDown (const juce::MouseEvent&) { startStage (3, pressed); }
    void ComponentMouseAnimator::mouseUp (const juce::MouseEvent&) { startStage (4, released); }

    void ComponentMouseAnimator::componentVisibilityChanged (juce::Component& c)
    {
        // Hiding starts nothing; only becoming visible starts stage 5.
        if (c.isVisible())
            startStage (5, shown);
    }
} // namespace cv::pluginCore
