#include "UIView.h"

#include "ViewStateIDs.h"

namespace cv::ravo::data
{
    UIView::UIView (juce::ValueTree viewTree, juce::UndoManager* undoManagerToUse)
        : tree (std::move (viewTree))
        , undoManager (undoManagerToUse)
    {
        tree.addListener (this);

        // Without an undo manager: view changes reach the host state but no undo history.
        cleanViewMode.referTo (tree, ViewStateIDs::cleanViewMode, nullptr, false);
        cleanBounds.referTo (tree, ViewStateIDs::cleanBounds, nullptr, {});
        normalBounds.referTo (tree, ViewStateIDs::normalBounds, nullptr, {});
    }

    UIView::~UIView()
    {
        tree.removeListener (this);
    }
} // namespace cv::ravo::data
