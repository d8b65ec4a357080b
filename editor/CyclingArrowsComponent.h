#pragma once

#include "editor/look/PluginColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::ravo
{
    /** A left and a right arrow button side by side; pressing one calls onPrevious or onNext.
        What stepping means is up to the owner; the arrows keep no state.
    */
    class CyclingArrowsComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            backgroundColourId = PluginColourIds::cyclingArrowsBackground
        };

        CyclingArrowsComponent();

        std::function<void()> onPrevious, onNext;

        //==============================================================================
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        juce::DrawableButton previousButton { {}, juce::DrawableButton::ImageFitted };
        juce::DrawableButton nextButton { {}, juce::DrawableButton::ImageFitted };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CyclingArrowsComponent)
    };
} // namespace cv::ravo
