#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** Makes target equal to source while keeping every target node that has a counterpart
        (matched by type and by position among siblings of that type), so listeners and cached
        values bound to those nodes stay attached.
    */
    void mergeValueTrees (const juce::ValueTree& source, juce::ValueTree target, juce::UndoManager* undoManager);
} // namespace cv::pluginCore
