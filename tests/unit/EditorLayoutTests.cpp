// Design-canvas scaling of the editor's panels (1818 x 1000 design pixels).

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    /** Any component derived from AudioProcessorEditor counts as the editor; a bare processor-less
        editor is enough for sizing.
    */
    struct SizedEditor : juce::AudioProcessorEditor
    {
        // The processor is null and the height is fixed; only the width matters for the scaling
        // checked here.
        explicit SizedEditor (int width)
            : juce::AudioProcessorEditor (nullptr)
        {
            setSize (width, 500);
        }
    };

    // Editor, then panel, then item, so the lookup from item has to climb two levels to reach the
    // editor.
    struct Nested
    {
        explicit Nested (int editorWidth)
            : editor (editorWidth)
        {
            editor.addAndMakeVisible (panel);
            panel.addAndMakeVisible (item);
        }

        SizedEditor editor;
        juce::Component panel, item;
    };
} // namespace

TEST (EditorLayoutTest, ScalingFollowsTheWidthOfTheEnclosingEditor)
{
    // Values scale by width / 1818: 10 at 909 gives 5, and 10 x 1050 / 1818 gives 5.7755775.
    const std::pair<int, float> cases[] = { { 1818, 10.0f }, { 909, 5.0f }, { 1050, 5.7755775f } };

    for (const auto& [width, expected] : cases)
    {
        SCOPED_TRACE (width);
        Nested tree (width);
        EXPECT_NEAR (cv::ravo::scaleToEditorWidth (tree.item, 10.0f), expected, 1.0e-4f);
        EXPECT_NEAR (cv::ravo::getScaledEditorUnit (tree.item), width * 10.0f / 1818.0f, 1.0e-3f);
    }

    // Checked on a temporary tree, to 0.005.
    EXPECT_NEAR (cv::ravo::getScaledEditorUnit (Nested (1050).item), 5.78f, 0.005f);

    // Outside an editor, or the editor itself (the search starts at the parent): unchanged.
    Nested tree (909);
    juce::Component loose;
    // A component with no editor ancestor, and the editor itself, get the value back unchanged.
    EXPECT_EQ (cv::ravo::scaleToEditorWidth (loose, 10.0f), 10.0f);
    EXPECT_EQ (cv::ravo::scaleToEditorWidth (tree.editor, 10.0f), 10.0f);
    EXPECT_EQ (cv::ravo::getScaledEditorUnit (loose), 10.0f);
    EXPECT_EQ (cv::ravo::getScaledEditorUnit (tree.editor), 10.0f);
}

TEST (EditorLayoutTest, RelativeBoundsInDesignUnits)
{
    juce::Component parent, reference, target;
    parent.addAndMakeVisible (reference);
    parent.addAndMakeVisible (target);
    reference.setBounds (0, 0, 434, 900);

    // y = 27 * 900 / 1000 = 24.3 floors to 24; h = 18.9 rounds to 19.
    EXPECT_EQ (cv::ravo::getRelativeBounds (target, reference, { 10, 27, 414, 21 }, 434), juce::Rectangle<int> (10, 24, 414, 19));

    // Negative positions floor away from zero; sizes round to nearest. x = -1 * 0.5 = -0.5.
    reference.setBounds (0, 0, 217, 1000);
    // The width of 3 x 0.5 = 1.5 rounds to 2; the vertical scale is 1000 / 1000, so y and height
    // stay at -1 and 3.
    EXPECT_EQ (cv::ravo::getRelativeBounds (target, reference, { -1, -1, 3, 3 }, 434), juce::Rectangle<int> (-1, -1, 2, 3));

    // Into the target's parent space: the reference sits 100 pixels lower in another branch.
    juce::Component holder;
    parent.addAndMakeVisible (holder);
    holder.setBounds (0, 100, 434, 900);
    reference.setBounds (0, 0, 434, 900);
    // Reparenting the reference into holder adds holder's 100 px offset: 24 + 100 = 124 in
    // target's parent space.
    holder.addAndMakeVisible (reference);
    EXPECT_EQ (cv::ravo::getRelativeBounds (target, reference, { 10, 27, 414, 21 }, 434), juce::Rectangle<int> (10, 124, 414, 19));

    juce::Component orphan;
    // A target with no parent gives an empty rectangle.
    EXPECT_EQ (cv::ravo::getRelativeBounds (orphan, reference, { 10, 27, 414, 21 }, 434), juce::Rectangle<int>());
}

TEST (EditorLayoutTest, CategoryFontHeights)
{
    struct Case
    {
        juce::var category, fontScale;
        float insideEditor909, outside;
    };

    // Inside a 909-wide editor each height is exactly half the loose one (909 / 1818). No category
    // and the unknown category 7 give the same height.
    const Case cases[] = {
        { 1, 0.5, 10.0f, 20.0f },
        { {}, {}, 18.0f, 36.0f },
        { 7, {}, 18.0f, 36.0f },
        { 0, {}, 27.5f, 55.0f },
        { 3, 2.0, 25.0f, 50.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.category.toString() + " / " + c.fontScale.toString());
        Nested tree (909);
        juce::Component loose;

        for (auto* component : { &tree.item, &loose })
        {
            // A void entry means the property is left unset, not set to void.
            if (! c.category.isVoid())
                component->getProperties().set ("cat", c.category);
            if (! c.fontScale.isVoid())
                component->getProperties().set ("fontScale", c.fontScale);
        }

        EXPECT_NEAR (cv::ravo::getCategoryFontHeight (tree.item), c.insideEditor909, 1.0e-4f);
        EXPECT_NEAR (cv::ravo::getCategoryFontHeight (loose), c.outside, 1.0e-5f);
    }
}
