#pragma once

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/ComponentIgnoringRightButton.h"
#include "framework/gui/GenericComponentAnimator.h"

namespace cv::pluginCore
{
    /** The slider of a PluginSliderControl: rotary with its text box below, deaf to right clicks, no
        shadow under its value pop-up, and a tooltip per thumb on two- and three-value styles.
    */
    class ParameterSlider : public ComponentIgnoringRightButton<AnimatedComponent<juce::Slider>>
        , public GenericComponentAnimator
    {
    public:
        ParameterSlider();

        /** Tooltips shown while the minimum or maximum thumb is the one nearest the mouse. */
        void setThumbTooltips (const juce::String& minThumbTooltip, const juce::String& maxThumbTooltip);

        /** 0 none (or the middle thumb), 1 minimum, 2 maximum. */
        int getHoveredThumb() const noexcept { return hoveredThumb; }

        /** The thumb nearest to a position along the track, as getHoveredThumb numbers them. */
        int getThumbNearestTo (float position) const;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        using SliderBase = ComponentIgnoringRightButton<AnimatedComponent<juce::Slider>>;

        void removePopupShadow();

        int hoveredThumb = 0;
        juce::String minThumbTooltip, maxThumbTooltip;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSlider)
    };
} // namespace cv::pluginCore
