#pragma once

#include "ComponentMouseAnimator.h"

namespace cv::pluginCore
{
    /** Gives a widget class a mouse animator; the owner attaches it with animator.setComponent. */
    class GenericComponentAnimator
    {
    public:
        GenericComponentAnimator() = default;
        virtual ~GenericComponentAnimator() = default;

        ComponentMouseAnimator animator;

    private:
        JUCE_DECLARE_NON_COPYABLE (GenericComponentAnimator)
    };
} // namespace cv::pluginCore
