// Draws the icons and writes them in JUCE's binary path format, which the plug-in embeds and
// reads back with juce::Path::loadPathFromStream: the editor's into resources/icons/, the
// framework's into framework/resources/icons/.
//
//     cmake --build out --target RavoIconGenerator
//     out/tools/icons/RavoIconGenerator resources/icons framework/resources/icons
//
// Every icon is drawn on a 24 x 24 grid (the word-mark on a 72 x 24 one) as centre lines, then
// stroked into a filled outline (non-zero winding), so that the buttons only have to fill them.

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
    constexpr float gridSize = 24.0f;
    constexpr float centre = gridSize * 0.5f;

    juce::Path stroked (const juce::Path& centreLines, float thickness, juce::PathStrokeType::JointStyle joint, juce::PathStrokeType::EndCapStyle cap)
    {
        juce::Path outline;
        juce::PathStrokeType (thickness, joint, cap).createStrokedPath (outline, centreLines);
        outline.setUsingNonZeroWinding (true);
        return outline;
    }

    /** Six arms, each with two pairs of side branches leaning outwards. */
    juce::Path snowflake()
    {
        juce::Path arm;
        arm.startNewSubPath (centre, centre);
        arm.lineTo (centre, centre - 10.5f);

        for (const auto& [distance, length] : { std::pair { 4.5f, 3.2f }, std::pair { 7.5f, 2.4f } })
        {
            const auto y = centre - distance;
            const auto reach = length * juce::MathConstants<float>::sqrt2 * 0.5f;
            arm.startNewSubPath (centre - reach, y - reach);
            arm.lineTo (centre, y);
            arm.lineTo (centre + reach, y - reach);
        }

        juce::Path lines;
        for (int i = 0; i < 6; ++i)
            lines.addPath (arm, juce::AffineTransform::rotation ((float) i * juce::MathConstants<float>::pi / 3.0f, centre, centre));

        return stroked (lines, 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    }

    /** A mountain and a sun in a rounded frame. */
    juce::Path picture()
    {
        juce::Path frame;
        frame.addRoundedRectangle (2.5f, 4.0f, 19.0f, 16.0f, 2.5f);

        auto icon = stroked (frame, 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        juce::Path mountain;
        mountain.startNewSubPath (5.0f, 17.5f);
        mountain.lineTo (10.0f, 10.5f);
        mountain.lineTo (13.5f, 15.0f);
        mountain.lineTo (15.5f, 12.5f);
        mountain.lineTo (19.0f, 17.5f);
        mountain.closeSubPath();
        icon.addPath (mountain);

        icon.addEllipse (15.2f, 6.8f, 3.2f, 3.2f);
        return icon;
    }

    /** Four brackets, each with its corner at the given point and its legs pointing by (dx, dy). */
    juce::Path brackets (float inset, float legLength, bool cornersInside)
    {
        juce::Path lines;

        for (const auto& [sx, sy] : { std::pair { -1.0f, -1.0f }, std::pair { 1.0f, -1.0f }, std::pair { 1.0f, 1.0f }, std::pair { -1.0f, 1.0f } })
        {
            // The outer corner of the grid on this side, and the corner point of the bracket.
            const auto outerX = centre + sx * (centre - inset);
            const auto outerY = centre + sy * (centre - inset);
            const auto cornerX = cornersInside ? outerX - sx * legLength : outerX;
            const auto cornerY = cornersInside ? outerY - sy * legLength : outerY;

            // Outward brackets open towards the centre, inward ones towards the grid's corner.
            const auto dx = cornersInside ? sx : -sx;
            const auto dy = cornersInside ? sy : -sy;

            lines.startNewSubPath (cornerX, cornerY + dy * legLength);
            lines.lineTo (cornerX, cornerY);
            lines.lineTo (cornerX + dx * legLength, cornerY);
        }

        return stroked (lines, 2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square);
    }

    /** Two legs meeting at a point on the right, with rounded ends: the framework's arrow. */
    juce::Path chevron()
    {
        juce::Path lines;
        lines.startNewSubPath (8.0f, 3.0f);
        lines.lineTo (17.0f, centre);
        lines.lineTo (8.0f, gridSize - 3.0f);

        return stroked (lines, 3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    }

    /** A wheel of eight teeth around a round hole. The hole runs the other way round, so that
        non-zero winding leaves it empty.
    */
    juce::Path cog()
    {
        constexpr int teeth = 8;
        constexpr float outer = 11.0f, inner = 8.2f, hole = 3.6f;
        constexpr auto step = juce::MathConstants<float>::twoPi / (float) teeth;

        // Each tooth: its flat top spans a third of its step, its sloping flanks a sixth each.
        auto pointAt = [] (float radius, float angle)
        { return juce::Point<float> (centre + radius * std::sin (angle), centre - radius * std::cos (angle)); };

        juce::Path icon;
        for (int i = 0; i < teeth; ++i)
        {
            const auto a = (float) i * step;
            const juce::Point<float> points[] = { pointAt (inner, a - step * 0.5f), pointAt (outer, a - step * 0.25f), pointAt (outer, a + step * 0.1f), pointAt (inner, a + step * 0.25f) };

            if (i == 0)
                icon.startNewSubPath (points[0]);
            else
                icon.lineTo (points[0]);

            for (int p = 1; p < 4; ++p)
                icon.lineTo (points[p]);
        }
        icon.closeSubPath();

        constexpr int holePoints = 32;
        icon.startNewSubPath (pointAt (hole, 0.0f));
        for (int i = 1; i < holePoints; ++i)
            icon.lineTo (pointAt (hole, -(float) i * juce::MathConstants<float>::twoPi / (float) holePoints));
        icon.closeSubPath();

        icon.setUsingNonZeroWinding (true);
        return icon;
    }

    /** The frame of the picture icon with its left band filled: a panel open beside the view. */
    juce::Path panelFrame()
    {
        constexpr float x = 2.5f, y = 4.0f, w = 19.0f, h = 16.0f, corner = 2.5f;

        juce::Path frame;
        frame.addRoundedRectangle (x, y, w, h, corner);
        auto icon = stroked (frame, 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        juce::Path band;
        band.addRoundedRectangle (x, y, 7.0f, h, corner, corner, true, false, true, false);
        icon.addPath (band);
        return icon;
    }

    /** The product name in capitals, drawn with straight strokes and a round O. */
    juce::Path wordMark()
    {
        constexpr float top = 4.0f, bottom = 20.0f, middle = 12.5f;
        constexpr float letterWidth = 13.0f, gap = 5.0f, left = 2.5f;

        juce::Path lines;
        auto x = left;

        // R: stem, bowl down to the middle, leg.
        lines.startNewSubPath (x, bottom);
        lines.lineTo (x, top);
        lines.lineTo (x + letterWidth - 4.5f, top);
        lines.quadraticTo (x + letterWidth, top, x + letterWidth, (top + middle) * 0.5f);
        lines.quadraticTo (x + letterWidth, middle, x + letterWidth - 4.5f, middle);
        lines.lineTo (x, middle);
        lines.startNewSubPath (x + letterWidth - 5.0f, middle);
        lines.lineTo (x + letterWidth, bottom);
        x += letterWidth + gap;

        // A: two legs and a bar.
        lines.startNewSubPath (x, bottom);
        lines.lineTo (x + letterWidth * 0.5f, top);
        lines.lineTo (x + letterWidth, bottom);
        lines.startNewSubPath (x + letterWidth * 0.22f, bottom - 5.0f);
        lines.lineTo (x + letterWidth * 0.78f, bottom - 5.0f);
        x += letterWidth + gap;

        // V.
        lines.startNewSubPath (x, top);
        lines.lineTo (x + letterWidth * 0.5f, bottom);
        lines.lineTo (x + letterWidth, top);
        x += letterWidth + gap;

        // O.
        lines.addEllipse (x, top, letterWidth + 1.0f, bottom - top);

        return stroked (lines, 2.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    }

    /** Two pages opened from a spine in the middle, their outer edges slightly raised. */
    juce::Path book()
    {
        juce::Path lines;

        for (const auto side : { -1.0f, 1.0f })
        {
            const auto outer = centre + side * 9.5f;
            lines.startNewSubPath (centre, 7.0f);
            lines.quadraticTo (centre + side * 4.5f, 4.0f, outer, 5.0f);
            lines.lineTo (outer, 18.0f);
            lines.quadraticTo (centre + side * 4.5f, 17.0f, centre, 20.0f);
        }

        lines.startNewSubPath (centre, 7.0f);
        lines.lineTo (centre, 20.0f);

        return stroked (lines, 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    }

    bool write (const juce::Path& path, const juce::File& file)
    {
        juce::MemoryOutputStream data;
        path.writePathToStream (data);

        if (! file.replaceWithData (data.getData(), data.getDataSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return false;
        }

        std::cout << file.getFileName() << ": " << data.getDataSize() << " bytes\n";
        return true;
    }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: RavoIconGenerator <plug-in icon folder> <framework icon folder>\n";
        return 1;
    }

    const auto plugin = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto framework = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    for (const auto& folder : { plugin, framework })
    {
        if (! folder.createDirectory())
        {
            std::cerr << "cannot create " << folder.getFullPathName() << "\n";
            return 1;
        }
    }

    const auto ok = write (snowflake(), plugin.getChildFile ("snowflake.bin"))
                    && write (picture(), plugin.getChildFile ("picture.bin"))
                    && write (brackets (3.0f, 5.0f, false), plugin.getChildFile ("corners_outward.bin"))
                    && write (brackets (3.0f, 5.0f, true), plugin.getChildFile ("corners_inward.bin"))
                    && write (cog(), plugin.getChildFile ("cog.bin"))
                    && write (panelFrame(), plugin.getChildFile ("panel_frame.bin"))
                    && write (wordMark(), plugin.getChildFile ("word_mark.bin"))
                    && write (book(), plugin.getChildFile ("book.bin"))
                    && write (chevron(), framework.getChildFile ("arrow.bin"));

    return ok ? 0 : 1;
}
