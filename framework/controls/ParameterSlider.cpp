/*
 * A rotary slider that strips the shadow from its value pop-up on every move and press. On two-
 * and three-value styles it tracks which thumb is nearest the mouse and switches tooltips to
 * match.
 */
#include "ParameterSlider.h"

namespace cv::pluginCore
{
    ParameterSlider::ParameterSlider()
        : SliderBase (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
    {
    }

    void ParameterSlider::setThumbTooltips (const juce::String& minThumbTooltip_, const juce::String& maxThumbTooltip_)
    {
        minThumbTooltip = minThumbTooltip_;
        maxThumbTooltip = maxThumbTooltip_;
    }

    int ParameterSlider::getThumbNearestTo (float position) const
    {
        // The minimum and maximum are offset 0.1 pixel apart. When both thumbs sit on one spot,
        // positions below it pick the minimum and positions above it pick the maximum; two-value
        // ties go to the maximum.
        const auto dMin = std::abs (getPositionOfValue (getMinValue()) - 0.1f - position);
        const auto dMax = std::abs (getPositionOfValue (getMaxValue()) + 0.1f - position);

        if (isTwoValue())
            return dMin >= dMax ? 2 : 1;

        // Three-value: the middle thumb wins unless an outer one is at least as near.
        const auto dValue = std::abs (getPositionOfValue (getValue()) - position);

        if (dMin <= dValue && dMin <= dMax)
            return 1;

        return dMax <= dValue ? 2 : 0;
    }

    void ParameterSlider::removePopupShadow()
    {
        if (auto* popup = getCurrentPopupDisplay())
            popup->setComponentEffect (nullptr);
    }

    void ParameterSlider::mouseMove (const juce::MouseEvent& e)
    {
        SliderBase::mouseMove (e);
        removePopupShadow();

        if (! isEnabled() || ! (isTwoValue() || isThreeValue()))
            return;

        const auto thumb = getThumbNearestTo (isVertical() ? e.position.y : e.position.x);

        if (thumb == hoveredThumb)
            return;

        hoveredThumb = thumb;

        // Thumb 0 leaves the tooltip as it was.
        if (thumb == 1)
            setTooltip (minThumbTooltip);
        else if (thumb == 2)
            setTooltip (maxThumbTooltip);

        repaint();
    }

    void ParameterSlider::mouseDown (const juce::MouseEvent& e)
    {
        SliderBase::mouseDown (e);
        removePopupShadow();
    }

} // namespace cv::pluginCore
