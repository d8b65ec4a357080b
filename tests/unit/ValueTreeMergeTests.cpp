// The merge that folds a loaded tree into a live one without replacing the live nodes.

#include "framework/processor/ValueTreeMerge.h"

#include <gtest/gtest.h>

using cv::pluginCore::mergeValueTrees;

namespace
{
    juce::String asText (const juce::ValueTree& tree)
    {
        // One line with no XML header, so a whole tree compares as a single string.
        return tree.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }
} // namespace

TEST (ValueTreeMerge, UpdatesMatchingNodesInPlaceAppendsNewOnesByTypeAndRemovesTheRest)
{
    // The gone attribute and the OLD child have no counterpart in the loaded tree, so the merge
    // must drop both.
    auto live = juce::ValueTree::fromXml (R"(<Settings keep="1" gone="1"><UIVIEW CLEAN_VIEW_MODE="0" NORMAL_BOUNDS="0 0 10 10"/><OLD/></Settings>)");
    auto liveView = live.getChild (0);
    // The cached value is bound to the live UIVIEW node. It reads the merged "1" only if that node
    // object survives the merge.
    const juce::CachedValue<bool> cleanView (liveView, "CLEAN_VIEW_MODE", nullptr);

    const auto loaded = juce::ValueTree::fromXml (R"(<Settings keep="2"><UIVIEW CLEAN_VIEW_MODE="1" CLEAN_BOUNDS="0 0 1200 300"/><UIVIEW second="1"/><A x="1"/></Settings>)");
    mergeValueTrees (loaded, live, nullptr);

    // New children come at the end, grouped by type in code-point order ("A" before "UIVIEW").
    EXPECT_EQ (asText (live), R"(<Settings keep="2"><UIVIEW CLEAN_VIEW_MODE="1" CLEAN_BOUNDS="0 0 1200 300"/><A x="1"/><UIVIEW second="1"/></Settings>)");
    EXPECT_TRUE (live.getChild (0) == liveView) << "the live node is kept, so what is bound to it stays bound";
    EXPECT_TRUE (cleanView.get());
    EXPECT_FALSE (live.getChild (1) == loaded.getChild (2)) << "appended children are copies";
}

TEST (ValueTreeMerge, SurplusChildrenOfATypeGoFromTheEndAndNestedNodesMergeToo)
{
    auto live = juce::ValueTree::fromXml (R"(<T><C n="1"><D v="1"/></C><C n="2"/><C n="3"/><B/></T>)");
    const auto firstC = live.getChild (0);
    const auto nestedD = firstC.getChild (0);

    // The live tree has three C children and the loaded one has one. The first C is merged in
    // place and n="2" and n="3" go. Inside it, the first D is updated and the second is appended.
    // B stays where it is in the live order.
    mergeValueTrees (juce::ValueTree::fromXml (R"(<T><B/><C n="9"><D v="2"/><D v="3"/></C></T>)"), live, nullptr);

    EXPECT_EQ (asText (live), R"(<T><C n="9"><D v="2"/><D v="3"/></C><B/></T>)");
    EXPECT_TRUE (live.getChild (0) == firstC);
    EXPECT_TRUE (firstC.getChild (0) == nestedD);
}

TEST (ValueTreeMerge, AnInvalidSourceClearsTheTargetAndAnInvalidTargetIsLeftAlone)
{
    auto live = juce::ValueTree::fromXml (R"(<T a="1"><C/></T>)");
    // An invalid source removes every attribute and child but keeps the node and its type, T.
    mergeValueTrees ({}, live, nullptr);
    EXPECT_EQ (asText (live), "<T/>");

    mergeValueTrees (live, {}, nullptr);
    // Both calls are expected to change nothing: an invalid target is ignored, and a tree merged
    // into itself stays as it is.
    mergeValueTrees (live, live, nullptr);
    EXPECT_EQ (asText (live), "<T/>");
}
