#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::ravo::data
{
    /** The editor's view state, kept with the host project in the "UIVIEW" child of the
        processor's "Settings" tree: clean or normal view, and the editor bounds of each as
        rectangle text ("x y width height"). The tree belongs to the message thread.
    */
    struct UIView : public juce::ValueTree::Listener
    {
        /** Binds the cached values to the tree's properties; writes nothing. */
        UIView (juce::ValueTree viewTree, juce::UndoManager* undoManagerToUse);
        ~UIView() override;

        juce::CachedValue<bool> cleanViewMode;
        juce::CachedValue<juce::String> cleanBounds;
        juce::CachedValue<juce::String> normalBounds;
        juce::ValueTree tree;
        juce::UndoManager* undoManager;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIView)
    };
} // namespace cv::ravo::data
