#pragma once

namespace cv::pluginCore
{
    /** Marks a widget whose class also derives from GenericComponentAnimator. */
    template <typename WidgetType>
    class AnimatedComponent : public WidgetType
    {
    public:
        using WidgetType::WidgetType;
    };
} // namespace cv::pluginCore
