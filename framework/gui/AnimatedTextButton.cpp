/*
 * Passes the button name through the right-click-ignoring and animated wrappers to
 * juce::TextButton.
 */
#include "AnimatedTextButton.h"

namespace cv::pluginCore
{
    AnimatedTextButton::AnimatedTextButton (const juce::String& buttonName)
        : AnimatedComponent<ComponentIgnoringRightButton<juce::TextButton>> (buttonName)
    {
    }
} // namespace cv::pluginCore
