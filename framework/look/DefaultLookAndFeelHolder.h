#pragma once

#include "SharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** Owns a look and feel and makes it JUCE's default for as long as it lives. One per process,
        shared by the open editors through getSharedInstance: the first editor installs it, the last
        one to let go resets JUCE's default to none and destroys it.
    */
    template <typename LookAndFeelType>
    struct DefaultLookAndFeelHolder
    {
        DefaultLookAndFeelHolder() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        ~DefaultLookAndFeelHolder() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

        static std::shared_ptr<DefaultLookAndFeelHolder> getSharedInstance()
        {
            return getOrCreateSharedInstance<DefaultLookAndFeelHolder>();
        }

        LookAndFeelType lookAndFeel;

        JUCE_DECLARE_NON_COPYABLE (DefaultLookAndFeelHolder)
    };
} // namespace cv::pluginCore
