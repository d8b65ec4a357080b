#pragma once

#include "AnimatedComponent.h"
#include "ComponentIgnoringRightButton.h"
#include "GenericComponentAnimator.h"

namespace cv::pluginCore
{
    /** A text button that ignores right clicks and carries a mouse animator (attached by its owner). */
    class AnimatedTextButton : public AnimatedComponent<ComponentIgnoringRightButton<juce::TextButton>>
        , public GenericComponentAnimator
    {
    public:
        explicit AnimatedTextButton (const juce::String& buttonName);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedTextButton)
    };
} // namespace cv::pluginCore
