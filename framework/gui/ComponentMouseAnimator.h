#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace cv::pluginCore
{
    /** Follows the mouse over a component through timed stages and repaints the component on a
        40 ms timer while any stage runs. Idle (no timer) otherwise.

        Stages: 1 the mouse entered, 2 the hover ended, 3 a button went down, 4 a button went up,
        5 the component became visible (0 is never started). A stage runs until its elapsed time
        reaches its length; owners set both arrays directly.
    */
    class ComponentMouseAnimator : public juce::Timer
        , public juce::MouseListener
        , public juce::ComponentListener
    {
    public:
        static constexpr int numStages = 6;

        enum Phase
        {
            idle = 0,
            entered,
            hoverEnded,
            pressed,
            released,
            shown
        };

        ComponentMouseAnimator() = default;
        ~ComponentMouseAnimator() override;

        /** Attaches to a component (or to none): mouse events of it and all its children drive the stages. */
        void setComponent (juce::Component* componentToAnimate);
        juce::Component* getComponent() const noexcept { return component.getComponent(); }

        int getPhase() const noexcept { return phase; }
        bool isHovering() const noexcept { return hoverToken != nullptr; }

        /** Called once per tick; repaints the component. */
        virtual void updateComponent();

        void timerCallback() override;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        void componentVisibilityChanged (juce::Component&) override;

        int interval = 40;
        std::array<int, numStages> stageElapsed {};
        std::array<int, numStages> stageLength {};

    private:
        /** Exists while the mouse hovers; its destruction ends the hover. */
        struct HoverToken
        {
            explicit HoverToken (ComponentMouseAnimator& a)
                : animator (a)
            {
            }
            ~HoverToken() { animator.startStage (2, hoverEnded); }

            ComponentMouseAnimator& animator;
        };

        void startStage (int stage, Phase newPhase);
        void detach();
        bool isMouseStillOverComponent() const;

        juce::Component::SafePointer<juce::Component> component;
        int phase = idle;
        std::unique_ptr<HoverToken> hoverToken;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentMouseAnimator)
    };
} // namespace cv::pluginCore
