// The read-out bubble: width from its text, font from its height, colours, justification, and a
// picture of it kept as out/test-artefacts/popup-bubble.png.

#include "TestArtefacts.h"
#include "editor/PopupComponent.h"
#include "editor/look/PluginLookAndFeel.h"
#include "framework/look/DefaultLookAndFeelHolder.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

using cv::ravo::PluginLookAndFeel;
using cv::ravo::PopupComponent;

namespace
{
    const juce::String readout ("445.00Hz (A4 +20cents)");

    /** Any AudioProcessorEditor counts as the editor for the design-width scaling. */
    struct SizedEditor : juce::AudioProcessorEditor
    {
        SizedEditor (int width, int height)
            : juce::AudioProcessorEditor (nullptr)
        {
            setSize (width, height);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff151515)); }
    };

    /** A bubble in an editor, as the main component holds it: category 3, no mouse clicks. */
    struct BubbleInEditor
    {
        BubbleInEditor (int editorWidth, int editorHeight)
            : editor (editorWidth, editorHeight)
        {
            bubble.setInterceptsMouseClicks (false, false);
            bubble.getProperties().set ("cat", 3);
            editor.addAndMakeVisible (panel);
            panel.setBounds (editor.getLocalBounds());
            panel.addAndMakeVisible (bubble);
        }

        SizedEditor editor;
        juce::Component panel;
        PopupComponent bubble;
    };

    int textWidthOf (const PopupComponent& bubble, const juce::String& text)
    {
        return (int) std::ceil (bubble.getFont().getStringWidthFloat (text));
    }

    bool isTextPixel (juce::Colour c) { return c.getBrightness() > 0.5f; }

    /** Columns of the image that hold text pixels: first and last, or (-1, -1). */
    std::pair<int, int> textColumns (const juce::Image& image)
    {
        int first = -1, last = -1;

        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (isTextPixel (image.getPixelAt (x, y)))
                {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }

        return { first, last };
    }
} // namespace

TEST (PopupComponentTest, StartsEmptyHuggingTheLeftInTheDefaultFont)
{
    PopupComponent bubble;
    EXPECT_TRUE (bubble.getText().isEmpty());
    EXPECT_EQ (bubble.getJustification(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_FLOAT_EQ (bubble.getFont().getHeight(), 14.0f);
    EXPECT_EQ (bubble.getFont().getTypefacePtr()->getName(), juce::Font().getTypefacePtr()->getName());
}

TEST (PopupComponentTest, FontIsTheMonoFontSizedFromCategoryEditorWidthAndBubbleHeight)
{
    const auto lookAndFeel = cv::pluginCore::DefaultLookAndFeelHolder<PluginLookAndFeel>::getSharedInstance();

    struct Case
    {
        int editorWidth, bubbleHeight;
        int category;
        double fontScale; // 0: property absent
        float expectedHeight;
    };

    const Case cases[] = {
        { 1818, 40, 3, 0.0, 25.0f },   // the design size of category 3
        { 1050, 36, 3, 0.0, 15.0f },   // 25 x 1050 / 1818 = 14.4: raised to the 15-pixel minimum
        { 1050, 12, 3, 0.0, 12.0f },   // but never taller than the bubble
        { 3636, 80, 3, 0.0, 50.0f },   // twice the design width
        { 1818, 100, 0, 0.0, 55.0f },  // other categories follow the same rule
        { 909, 100, 1, 0.5, 15.0f },   // 40 x 0.5 x 0.5 = 10: minimum
        { 1818, 100, 3, 2.0, 50.0f },  // "fontScale" multiplies
        { 1818, 100, 7, 0.0, 36.0f },  // unknown categories count as 2
        { 1818, 100, -1, 0.0, 36.0f }, // "cat" removed below: category 2
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.editorWidth) + " / " + juce::String (c.bubbleHeight) + " / cat " + juce::String (c.category));

        BubbleInEditor tree (c.editorWidth, 1000);

        if (c.category < 0)
            tree.bubble.getProperties().remove ("cat");
        else
            tree.bubble.getProperties().set ("cat", c.category);

        if (c.fontScale > 0.0)
            tree.bubble.getProperties().set ("fontScale", c.fontScale);

        tree.bubble.setBounds (10, 10, c.bubbleHeight, c.bubbleHeight);

        EXPECT_NEAR (tree.bubble.getFont().getHeight(), c.expectedHeight, 1.0e-3f);
        EXPECT_EQ (tree.bubble.getFont().getTypefacePtr(), lookAndFeel->lookAndFeel.getMonoFont().getTypefacePtr());
    }
}

TEST (PopupComponentTest, WithoutThePluginLookAndFeelOnlyTheHeightChanges)
{
    juce::LookAndFeel_V4 otherLookAndFeel;
    BubbleInEditor tree (1818, 1000);
    tree.panel.setLookAndFeel (&otherLookAndFeel);

    const auto constructionTypeface = tree.bubble.getFont().getTypefacePtr();
    tree.bubble.setBounds (0, 0, 40, 40);

    EXPECT_EQ (tree.bubble.getFont().getTypefacePtr()->getName(), constructionTypeface->getName());
    EXPECT_NE (tree.bubble.getFont().getTypefacePtr()->getName(), "Azeret Mono");
    EXPECT_FLOAT_EQ (tree.bubble.getFont().getHeight(), 25.0f);

    tree.panel.setLookAndFeel (nullptr);
}

TEST (PopupComponentTest, SetTextSizesTheWidthToTheTextAtTheCurrentHeightKeepingThePosition)
{
    PluginLookAndFeel lookAndFeel;
    BubbleInEditor tree (1050, 900);
    tree.panel.setLookAndFeel (&lookAndFeel);
    auto& bubble = tree.bubble;

    bubble.setBounds (200, 300, 36, 36);
    bubble.setText (readout, juce::Justification::centredRight);

    // A monospaced font: the read-out is 22 advances of the same width.
    const auto advance = bubble.getFont().getStringWidthFloat ("0");
    const auto textWidth = (int) std::ceil (22.0f * advance);
    ASSERT_NEAR (textWidth, textWidthOf (bubble, readout), 1);

    EXPECT_EQ (bubble.getBounds(), juce::Rectangle<int> (200, 300, textWidth + 18, 36));
    EXPECT_EQ (bubble.getText(), readout);
    EXPECT_EQ (bubble.getJustification(), juce::Justification (juce::Justification::centredRight));

    // Trailing blanks count.
    bubble.setSize (36, 36);
    bubble.setText (readout + "   ", juce::Justification::centredLeft);
    EXPECT_EQ (bubble.getWidth(), (int) std::ceil (25.0f * advance) + 18);

    // A text narrower than the height still gives h + h / 2; odd heights round the half down.
    for (const auto& [height, text] : { std::pair (36, juce::String ("1")), std::pair (37, juce::String()), std::pair (15, juce::String ("x")) })
    {
        bubble.setSize (height, height);
        bubble.setText (text, juce::Justification::centred);
        EXPECT_EQ (bubble.getWidth(), height + height / 2) << height;
        EXPECT_EQ (bubble.getHeight(), height);
    }

    EXPECT_EQ (bubble.getPosition(), juce::Point<int> (200, 300));
    tree.panel.setLookAndFeel (nullptr);
}

TEST (PopupComponentTest, PaintsARoundedFillWithTheTextOnTheChosenSideAndNothingWhenEmpty)
{
    PluginLookAndFeel lookAndFeel;
    BubbleInEditor tree (1050, 900);
    tree.panel.setLookAndFeel (&lookAndFeel);
    auto& bubble = tree.bubble;

    bubble.setBounds (0, 0, 36, 36);
    bubble.setText ({}, juce::Justification::centredLeft);
    bubble.setVisible (true);
    const auto empty = bubble.createComponentSnapshot (bubble.getLocalBounds());
    for (int y = 0; y < empty.getHeight(); ++y)
        for (int x = 0; x < empty.getWidth(); ++x)
            ASSERT_EQ (empty.getPixelAt (x, y).getAlpha(), 0) << "an empty text paints nothing";

    // Wider than the text, so the side the text hugs shows.
    const auto hugging = [&] (juce::Justification justification)
    {
        bubble.setText ("440", justification);
        bubble.setSize (200, 36);
        return bubble.createComponentSnapshot (bubble.getLocalBounds());
    };

    const auto left = hugging (juce::Justification::centredLeft);
    const auto right = hugging (juce::Justification::centredRight);
    const auto centred = hugging (juce::Justification::centred);
    const auto textWidth = textWidthOf (bubble, "440");
    const auto inset = 9; // a quarter of the height

    const auto [leftFirst, leftLast] = textColumns (left);
    const auto [rightFirst, rightLast] = textColumns (right);
    const auto [centredFirst, centredLast] = textColumns (centred);

    EXPECT_NEAR (leftFirst, inset, 3);
    EXPECT_NEAR (rightLast, 200 - inset, 3);
    EXPECT_NEAR ((centredFirst + centredLast) / 2, 100, 3);
    EXPECT_NEAR (rightFirst - leftFirst, 200 - 2 * inset - textWidth, 3);
    EXPECT_LE (leftLast - leftFirst, textWidth);

    // Fill colour inside, the rounded corners (corner size 7) left open.
    EXPECT_EQ (left.getPixelAt (100, 3).getARGB(), 0xff232323u);
    EXPECT_EQ (left.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (left.getPixelAt (199, 35).getAlpha(), 0);

    // The bubble's own colours win over the look and feel's.
    bubble.setColour (PopupComponent::backgroundColourId, juce::Colour (0xff0000ff));
    bubble.setColour (PopupComponent::textColourId, juce::Colour (0xffffff00));
    const auto own = hugging (juce::Justification::centredLeft);
    EXPECT_EQ (own.getPixelAt (100, 3).getARGB(), 0xff0000ffu);

    bool yellowText = false;
    for (int x = inset; x < inset + textWidth && ! yellowText; ++x)
        for (int y = 0; y < 36 && ! yellowText; ++y)
            yellowText = own.getPixelAt (x, y).getARGB() == 0xffffff00u;

    EXPECT_TRUE (yellowText);
    tree.panel.setLookAndFeel (nullptr);
}

TEST (PopupComponentTest, ReadoutSnapshotShowsTheWholeTextInTheMonoFont)
{
    const auto lookAndFeel = cv::pluginCore::DefaultLookAndFeelHolder<PluginLookAndFeel>::getSharedInstance();

    // A 1050 x 900 editor, the size of a new one: bubble height 0.04 x 900 = 36, font 15.
    BubbleInEditor tree (1050, 900);
    auto& bubble = tree.bubble;
    bubble.setBounds (40, 30, 36, 36);
    bubble.setText (readout, juce::Justification::centredLeft);
    bubble.setVisible (true);

    ASSERT_EQ (bubble.getFont().getTypefacePtr()->getName(), "Azeret Mono");
    ASSERT_FLOAT_EQ (bubble.getFont().getHeight(), 15.0f);

    const auto area = bubble.getBounds().expanded (12);
    const auto snapshot = tree.editor.createComponentSnapshot (area, true, 1.0f);

    ASSERT_TRUE (ravo::test::writeArtefact (snapshot, "popup-bubble.png"));

    // The text area between the insets (a quarter of the height) holds the whole measured text, so
    // nothing is shortened with an ellipsis; its ink starts at the inset and ends inside the last
    // character's cell; every text pixel lies inside the bubble.
    const auto inset = 9;
    const auto textWidth = textWidthOf (bubble, readout);
    EXPECT_LE (textWidth, bubble.getWidth() - 2 * inset);

    const auto inBubble = snapshot.getClippedImage (bubble.getBounds() - area.getPosition());
    const auto [first, last] = textColumns (inBubble);
    const auto advance = bubble.getFont().getStringWidthFloat (")");
    EXPECT_NEAR (first, inset, 2);
    EXPECT_GT ((float) last, (float) (inset + textWidth) - advance);
    EXPECT_LE (last, inset + textWidth);

    for (int y = 0; y < snapshot.getHeight(); ++y)
    {
        for (int x = 0; x < snapshot.getWidth(); ++x)
        {
            if (isTextPixel (snapshot.getPixelAt (x, y)))
            {
                ASSERT_TRUE (bubble.getBounds().reduced (1).contains (juce::Point<int> (x, y) + area.getPosition())) << x << ", " << y;
            }
        }
    }
}
