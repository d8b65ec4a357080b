// The embedded icons load as filled shapes on their 24 x 24 grid (the word-mark on a 72 x 24 one);
// a picture of them, as the buttons show them, is kept as out/test-artefacts/icons.png.

#include "TestArtefacts.h"
#include "editor/Icons.h"

#include <gtest/gtest.h>

namespace
{
    struct NamedIcon
    {
        const char* name;
        juce::Path path;
        float gridWidth = 24.0f;
    };

    std::vector<NamedIcon> allIcons()
    {
        return { { "snowflake", cv::ravo::Icons::snowflake() },
                 { "picture", cv::ravo::Icons::picture() },
                 { "outward corners", cv::ravo::Icons::outwardCorners() },
                 { "inward corners", cv::ravo::Icons::inwardCorners() },
                 { "chevron", cv::ravo::Icons::chevron() },
                 { "cog", cv::ravo::Icons::cog() },
                 { "panel frame", cv::ravo::Icons::panelFrame() },
                 { "word-mark", cv::ravo::Icons::wordMark(), 72.0f },
                 { "book", cv::ravo::Icons::book() } };
    }

    /** The share of the grid the icon covers, drawn large. */
    float coverage (const juce::Path& icon, float gridWidth)
    {
        const auto width = juce::roundToInt (gridWidth * 4.0f);
        juce::Image image (juce::Image::SingleChannel, width, 96, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillPath (icon, juce::AffineTransform::scale (4.0f));

        auto sum = 0.0f;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < width; ++x)
                sum += image.getPixelAt (x, y).getFloatAlpha();

        return sum / ((float) width * 96.0f);
    }
} // namespace

TEST (Icons, LoadAsFilledShapesOnTheirGrid)
{
    for (const auto& [name, path, gridWidth] : allIcons())
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (path.isUsingNonZeroWinding());
        EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, gridWidth, 24.0f).contains (path.getBounds()));
        // Spans the grid on its longer side (the chevron is tall and narrow).
        EXPECT_GT (juce::jmax (path.getBounds().getWidth() / gridWidth, path.getBounds().getHeight() / 24.0f), 0.75f);

        // Outlines, not hairlines, and not solid blocks either.
        const auto covered = coverage (path, gridWidth);
        EXPECT_GT (covered, 0.1f);
        EXPECT_LT (covered, 0.6f);
    }

    // The snowflake's arms are alike: it looks the same turned by 60 degrees.
    const auto snowflake = cv::ravo::Icons::snowflake();
    const auto turned = juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 3.0f, 12.0f, 12.0f);
    for (const auto& point : { juce::Point<float> (12.0f, 2.0f), juce::Point<float> (12.0f, 7.5f), juce::Point<float> (9.5f, 5.0f) })
        EXPECT_EQ (snowflake.contains (point), snowflake.contains (point.transformedBy (turned))) << point.toString();

    // The clean-view button's two states differ: the corners face away from or towards the middle.
    EXPECT_TRUE (cv::ravo::Icons::outwardCorners().contains (3.0f, 3.0f));
    EXPECT_FALSE (cv::ravo::Icons::inwardCorners().contains (3.0f, 3.0f));
    EXPECT_TRUE (cv::ravo::Icons::inwardCorners().contains (8.0f, 8.0f));

    // The chevron points right: its tip is at mid-height on the right, its open side on the left.
    const auto chevron = cv::ravo::Icons::chevron();
    EXPECT_TRUE (chevron.contains (17.5f, 12.0f));
    EXPECT_FALSE (chevron.contains (7.0f, 12.0f));
    EXPECT_GT (chevron.getBounds().getCentreX(), 12.0f);

    // The cog is a ring around an empty hole; the panel frame has its left band filled.
    EXPECT_FALSE (cv::ravo::Icons::cog().contains (12.0f, 12.0f));
    EXPECT_TRUE (cv::ravo::Icons::cog().contains (12.0f, 6.0f));
    EXPECT_TRUE (cv::ravo::Icons::panelFrame().contains (5.5f, 12.0f));
    EXPECT_FALSE (cv::ravo::Icons::panelFrame().contains (15.0f, 12.0f));
}

TEST (Icons, PictureOfTheButtonsIsKept)
{
    constexpr int size = 96;
    const auto icons = allIcons();
    juce::Image picture (juce::Image::RGB, size * (int) icons.size(), size, true);
    juce::Graphics g (picture);
    g.fillAll (juce::Colour (0xff151515));

    for (size_t i = 0; i < icons.size(); ++i)
    {
        g.setColour (juce::Colour (0xffeeeeee));
        g.fillPath (icons[i].path, icons[i].path.getTransformToScaleToFit (juce::Rectangle<float> ((float) i * size, 0.0f, size, size).reduced (12.0f), true));
    }

    EXPECT_TRUE (ravo::test::writeArtefact (picture, "icons.png"));
}
