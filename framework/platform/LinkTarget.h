#pragma once

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** The file that writing to file should change: file itself, or where its chain of symbolic
        links ends (which need not exist), so that a replacement written beside that goes in
        place of the linked file and the links stay. An empty File when the links go round in a
        loop or deeper than the system would follow them.
    */
    juce::File getLinkTarget (const juce::File& file);
} // namespace cv::pluginCore
