#pragma once

#include <juce_core/juce_core.h>

namespace cv::ravo::data::ViewStateIDs
{
    // Internal linkage on purpose: each source file holds its own copy.
    static const juce::Identifier uiView { "UIVIEW" };
    static const juce::Identifier cleanViewMode { "CLEAN_VIEW_MODE" };
    static const juce::Identifier cleanBounds { "CLEAN_BOUNDS" };
    static const juce::Identifier normalBounds { "NORMAL_BOUNDS" };
} // namespace cv::ravo::data::ViewStateIDs
