#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** The framework's plug-in header. This plug-in shows no header of its own; only the layout hook
        that a look and feel may offer for it lives here.
    */
    struct PluginHeaderComponent
    {
        /** Implemented by looks and feels that lay out the header's children themselves. */
        struct LookAndFeelMethods
        {
            virtual ~LookAndFeelMethods() = default;

            /** Sets the bounds of the header's children, given in the header's own order. */
            virtual void layoutPluginHeader (juce::Component& header,
                                             juce::Component& centreItem,
                                             juce::Component& secondItem,
                                             juce::Component& thirdItem,
                                             juce::Component& rightItem,
                                             juce::Component& leftItem) = 0;
        };

        PluginHeaderComponent() = delete;
    };
} // namespace cv::pluginCore
