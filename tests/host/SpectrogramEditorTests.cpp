// The editor in a real window, hosted through the built VST3 as a DAW does: live audio goes in
// at the pace of real time and the picture on the screen is checked row by row.
// Snapshots are kept in out/test-artefacts/.

#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "RealTimeAudio.h"
#include "unit/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace ravo::test;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    bool hasScreen()
    {
        return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    }

    /** A parameter set the way a host's automation does, by its index among the choices. */
    void setChoice (juce::AudioPluginInstance& plugin, const juce::String& name, int index, int numChoices)
    {
        auto* parameter = findParameter (plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost ((float) index / (float) (numChoices - 1));
    }

    /** The spectrogram's area in the normal view: right of the side bar's column (5 % of the width). */
    juce::Rectangle<int> spectrogramArea (juce::Rectangle<int> editor)
    {
        const auto sideBar = juce::jmax (15, (int) ((float) editor.getWidth() * 0.05f));
        return editor.withTrimmedLeft (sideBar);
    }

    /** The picture row of a frequency on an axis from 0 Hz (bottom) to half the sample rate (top):
        linear, or one octave per step above 50 Hz with 0-50 Hz as tall as one octave.
    */
    int expectedRow (double frequency, int height, bool logarithmic)
    {
        const auto nyquist = sampleRate / 2.0;
        auto proportion = frequency / nyquist;

        if (logarithmic)
        {
            const auto octaves = std::log2 (nyquist / 50.0);
            proportion = frequency > 50.0 ? (std::log2 (frequency / 50.0) + 1.0) / (octaves + 1.0)
                                          : frequency / 50.0 / (octaves + 1.0);
        }

        return juce::roundToInt ((height - 1) * (1.0 - proportion));
    }

    /** The row, inside the area, whose summed brightness over these columns is the highest. */
    int brightestRow (const juce::Image& snapshot, juce::Rectangle<int> area, juce::Range<int> columns)
    {
        auto best = -1;
        auto bestSum = -1.0;

        for (int row = 0; row < area.getHeight(); ++row)
        {
            auto sum = 0.0;
            for (int x = columns.getStart(); x < columns.getEnd(); ++x)
                sum += snapshot.getPixelAt (area.getX() + x, area.getY() + row).getBrightness();

            if (sum > bestSum)
            {
                bestSum = sum;
                best = row;
            }
        }

        return best;
    }

    void save (const juce::Image& snapshot, const juce::String& name)
    {
        ASSERT_TRUE (snapshot.isValid()) << "no picture of the window for " << name;
        const auto file = artefactsFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (snapshot, stream);
    }

    /** Half a second of the tone, and on a busy machine (sanitizers) up to three seconds more
        until the columns show its line at the row; then a snapshot of the window.
    */
    juce::Image playUntilShown (juce::AudioPluginInstance& plugin, SineSource& sine, const HostedEditor& window, juce::Rectangle<int> area, juce::Range<int> columns, int row)
    {
        playInRealTime (plugin, sine, 0.5);
        auto snapshot = window.capture();

        for (int more = 0; more < 12 && std::abs (brightestRow (snapshot, area, columns) - row) > 2; ++more)
        {
            playInRealTime (plugin, sine, 0.25);
            snapshot = window.capture();
        }

        return snapshot;
    }

    std::unique_ptr<juce::AudioPluginInstance> preparedPlugin()
    {
        auto plugin = createPluginInstance();

        if (plugin != nullptr)
            plugin->prepareToPlay (sampleRate, blockSize);

        return plugin;
    }
} // namespace

TEST (HostEditor, ShowsEachSineAtItsRowOnTheLinearAndTheLogAxis)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    for (const auto logarithmic : { false, true })
    {
        SCOPED_TRACE (logarithmic ? "log" : "linear");

        auto plugin = preparedPlugin();
        ASSERT_NE (plugin, nullptr);
        setChoice (*plugin, "Draw Mode", 1, 2);
        setChoice (*plugin, "Freq Scale", logarithmic ? 1 : 0, 6);

        HostedEditor window (*plugin);
        ASSERT_TRUE (window.isOpen());
        const auto area = spectrogramArea (window.getEditor().getLocalBounds());
        const auto newest = juce::Range<int> (area.getWidth() - 40, area.getWidth() - 20);

        SineSource sine;
        sine.frequency = 1000.0;
        const auto first = playUntilShown (*plugin, sine, window, area, newest, expectedRow (1000.0, area.getHeight(), logarithmic));
        save (first, juce::String ("spectrogram-1kHz-") + (logarithmic ? "log" : "linear") + ".png");

        EXPECT_NEAR (brightestRow (first, area, newest), expectedRow (1000.0, area.getHeight(), logarithmic), 2);

        sine.frequency = 5000.0;
        const auto second = playUntilShown (*plugin, sine, window, area, newest, expectedRow (5000.0, area.getHeight(), logarithmic));
        save (second, juce::String ("spectrogram-1kHz-5kHz-") + (logarithmic ? "log" : "linear") + ".png");

        EXPECT_NEAR (brightestRow (second, area, newest), expectedRow (5000.0, area.getHeight(), logarithmic), 2);
    }
}

namespace
{
    /** The last column, in [from, to), whose pixel on the row (or next to it) is bright: the end
        of a line drawn along that row. -1 when there is none.
    */
    int lastBrightColumn (const juce::Image& snapshot, juce::Rectangle<int> area, int row, int from, int to)
    {
        for (int x = to - 1; x >= from; --x)
            for (int y = row - 1; y <= row + 1; ++y)
                if (snapshot.getPixelAt (area.getX() + x, area.getY() + y).getBrightness() > 0.5f)
                    return x;

        return -1;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
} // namespace

TEST (HostEditor, ScrollMovesThePictureStaticSweepsItAndFreezeStopsIt)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    auto plugin = preparedPlugin();
    ASSERT_NE (plugin, nullptr);
    setChoice (*plugin, "Draw Mode", 1, 2);

    HostedEditor window (*plugin);
    ASSERT_TRUE (window.isOpen());
    const auto area = spectrogramArea (window.getEditor().getLocalBounds());
    const auto row1k = expectedRow (1000.0, area.getHeight(), true);
    const auto width = area.getWidth();

    // 200 columns a second at 48 kHz: 0.3 s is 60 columns.
    SineSource sine;
    sine.frequency = 1000.0;
    playInRealTime (*plugin, sine, 0.3);
    sine.frequency = 5000.0;
    playInRealTime (*plugin, sine, 0.3);
    const auto scrolled = window.capture();
    playInRealTime (*plugin, sine, 0.3);
    const auto scrolledFurther = window.capture();
    save (scrolledFurther, "spectrogram-scroll.png");

    const auto endBefore = lastBrightColumn (scrolled, area, row1k, 0, width - 20);
    const auto endAfter = lastBrightColumn (scrolledFurther, area, row1k, 0, width - 20);
    ASSERT_GT (endBefore, width / 2) << "the 1 kHz line should end near the right edge";
    EXPECT_NEAR (endBefore - endAfter, 60, 20) << "Scroll moves the picture left as the audio goes on";

    // Static: the sweep starts again at the left edge and moves right, leaving what it drew.
    setChoice (*plugin, "Draw Mode", 0, 2);
    sine.frequency = 1000.0;
    playInRealTime (*plugin, sine, 0.3);
    const auto swept = window.capture();
    playInRealTime (*plugin, sine, 0.3);
    const auto sweptFurther = window.capture();
    save (sweptFurther, "spectrogram-static.png");

    const auto frontBefore = lastBrightColumn (swept, area, row1k, 0, width / 2);
    const auto frontAfter = lastBrightColumn (sweptFurther, area, row1k, 0, width / 2);
    ASSERT_GT (frontBefore, 20);
    EXPECT_NEAR (frontAfter - frontBefore, 60, 20) << "Static sweeps from left to right";
    EXPECT_TRUE (samePixels (swept, sweptFurther, area.withWidth (frontBefore - 10))) << "what the sweep drew stays in place";

    // Freeze: the picture stands still while the audio goes on; it moves again once released.
    auto* freeze = findParameter (*plugin, "Freeze");
    ASSERT_NE (freeze, nullptr);
    freeze->setValueNotifyingHost (1.0f);
    sine.frequency = 5000.0;
    playInRealTime (*plugin, sine, 0.3);
    const auto frozen = window.capture();
    playInRealTime (*plugin, sine, 0.3);
    const auto stillFrozen = window.capture();
    save (stillFrozen, "spectrogram-frozen.png");
    EXPECT_TRUE (samePixels (frozen, stillFrozen, area));

    // Resized while frozen, the whole picture stays, scaled: the first sweep's columns right of
    // the cursor too. Compared left of the icons in the right-hand corners, which do not scale.
    const auto leftPart = [] (juce::Rectangle<int> r)
    { return r.withWidth (juce::roundToInt (r.getWidth() * 0.85)); };

    window.setSize (800, 440);
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.getEditor().getWidth() == 800; }));
    pump (200);
    const auto resized = window.capture();
    save (resized, "spectrogram-frozen-resized.png");
    const auto resizedArea = spectrogramArea (window.getEditor().getLocalBounds());
    EXPECT_TRUE (looksScaledFrom (resized.getClippedImage (leftPart (resizedArea)), stillFrozen.getClippedImage (leftPart (area))));

    freeze->setValueNotifyingHost (0.0f);
    playInRealTime (*plugin, sine, 0.3);
    EXPECT_FALSE (samePixels (resized, window.capture(), resizedArea));
}

TEST (HostEditor, OpensAndClosesTenTimesWhileAudioRunsStoppingItsImageThreadEachTime)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    auto plugin = preparedPlugin();
    ASSERT_NE (plugin, nullptr);

    SineSource sine;
    AudioThread audio (*plugin, sine);
    EXPECT_TRUE (waitUntilNoThreadNamed ("ima")); // an earlier test's editor may have closed just now

    for (int round = 0; round < 10; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        {
            HostedEditor window (*plugin, { 40 + 20 * round, 40 });
            ASSERT_TRUE (window.isOpen());
            EXPECT_TRUE (pumpUntil ([]
                                    { return countThreadsNamed ("ima") == 1; }));
            pump (50);
        }
        EXPECT_TRUE (waitUntilNoThreadNamed ("ima"));
    }

    // The host takes the plug-in away while its editor shows and the audio runs: the editor
    // goes first (as every host must), the plug-in right after it, with no turn of the loop between.
    {
        auto window = std::make_unique<HostedEditor> (*plugin);
        EXPECT_TRUE (pumpUntil ([]
                                { return countThreadsNamed ("ima") == 1; }));
        pump (50);
        window.reset();
        audio.stop();
        plugin.reset();
    }

    pump (200);
    EXPECT_GT (audio.getNumBlocks(), 0);
    EXPECT_TRUE (waitUntilNoThreadNamed ("ima"));
    EXPECT_TRUE (waitUntilNoThreadNamed ("ana"));
}

TEST (HostEditor, CpuShareWithTheEditorOpenAt1818By1000)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    auto plugin = preparedPlugin();
    ASSERT_NE (plugin, nullptr);

    // Scroll first, so that the picture shifts from its first column on.
    setChoice (*plugin, "Draw Mode", 1, 2);

    HostedEditor window (*plugin);
    ASSERT_TRUE (window.isOpen());
    window.setSize (1818, 1000);
    EXPECT_TRUE (pumpUntil ([&]
                            { return window.getEditor().getWidth() == 1818; }));
    EXPECT_EQ (window.getEditor().getHeight(), 1000);

    SineSource sine;
    sine.frequency = 440.0;
    AudioThread audio (*plugin, sine);

    const auto cpuSeconds = []
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
               + 1.0e-6 * (double) (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };

    // Scroll repaints the whole picture on every refresh; Static, the default, a few columns.
    for (const auto mode : { 1, 0 })
    {
        setChoice (*plugin, "Draw Mode", mode, 2);
        pump (500);

        const auto threadsBefore = cpuSecondsByThreadName();
        const auto cpuBefore = cpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        pump (3000);
        const auto wallSeconds = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wallBefore);
        const auto share = 100.0 * (cpuSeconds() - cpuBefore) / wallSeconds;

        juce::String threads;
        for (const auto& [name, seconds] : cpuSecondsByThreadName())
        {
            const auto before = threadsBefore.count (name) != 0 ? threadsBefore.at (name) : 0.0;
            threads << " " << name << " " << juce::String (100.0 * (seconds - before) / wallSeconds, 1) << ";";
        }

        const auto label = mode == 0 ? "Static" : "Scroll";
        std::cout << "[ CPU      ] " << label << ": " << juce::String (share, 1) << " % of one core for the whole plug-in (and this host), editor "
                  << window.getEditor().getWidth() << " x " << window.getEditor().getHeight() << ", 48 kHz, 512-sample blocks;"
                  << threads << "\n";
        RecordProperty ((juce::String ("cpuPercent") + label).toStdString(), juce::String (share, 1).toStdString());
    }

    save (window.capture(), "spectrogram-1818x1000.png");
    audio.stop();
    EXPECT_GT (audio.getNumBlocks(), 0);
}

TEST (HostEditor, DrawsAtTheDisplaysOwnPixelsWhenTheHostScalesBy2AndHiDpiIs2x)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    // The host's scale (VST3 content scale) times the display's (1 here) is 2: a high-density display.
    for (const auto doubleResolution : { false, true })
    {
        SCOPED_TRACE (doubleResolution ? "2x" : "Normal");

        auto plugin = preparedPlugin();
        ASSERT_NE (plugin, nullptr);
        setChoice (*plugin, "Draw Mode", 1, 2);
        setChoice (*plugin, "HiDPI", doubleResolution ? 1 : 0, 2);

        HostedEditor window (*plugin);
        ASSERT_TRUE (window.isOpen());

        // Twice this still fits the screen.
        window.setSize (1050, 578);
        ASSERT_TRUE (pumpUntil ([&]
                                { return window.getEditor().getWidth() == 1050; }));
        const auto logicalBounds = window.getEditor().getLocalBounds();
        window.getEditor().setScaleFactor (2.0f);
        ASSERT_TRUE (pumpUntil ([&]
                                { return window.getEditor().getWidth() == 2 * logicalBounds.getWidth(); }));

        // The plug-in looks at the scale again once its window has moved.
        window.getEditor().setTopLeftPosition (60, 60);
        pump (200);

        const auto area = spectrogramArea (logicalBounds) * 2;
        const auto row = expectedRow (1000.0, area.getHeight(), true);
        const auto columns = juce::Range<int> (area.getWidth() - 80, area.getWidth() - 40);

        SineSource sine;
        const auto snapshot = playUntilShown (*plugin, sine, window, area, columns, row);
        save (snapshot, juce::String ("spectrogram-host-scale-2-") + (doubleResolution ? "2x" : "normal") + ".png");

        // The thickness of the 1 kHz line in the screen's pixels, over the newest columns.
        auto brightPixels = 0;
        for (int x = columns.getStart(); x < columns.getEnd(); ++x)
            for (int y = row - 6; y <= row + 6; ++y)
                if (snapshot.getPixelAt (area.getX() + x, area.getY() + y).getBrightness() > 0.5f)
                    ++brightPixels;

        const auto thickness = (float) brightPixels / (float) columns.getLength();
        EXPECT_NEAR (brightestRow (snapshot, area, columns), row, 3);

        if (doubleResolution)
            EXPECT_LT (thickness, 1.6f) << "one row of the picture is one pixel of the screen";
        else
            EXPECT_GE (thickness, 2.0f) << "one row of the picture is stretched over two pixels of the screen";
    }
}

TEST (HostEditor, ShowsThePauseTipWhileThePointerRestsOnTheSnowflake)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    auto plugin = preparedPlugin();
    ASSERT_NE (plugin, nullptr);

    HostedEditor window (*plugin);
    ASSERT_TRUE (window.isOpen());
    window.setSize (909, 500);
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.getEditor().getWidth() == 909; }));
    pump (200);

    // The side bar's second row, a square as wide as its column, holds Pause/Resume. The pointer
    // rests there and the user brings the window to the front: JUCE shows tips only then.
    const auto column = juce::jmax (15, (int) (909 * 0.05f));
    const juce::Point<int> pointer (column / 2, column + column / 2);
    window.movePointerTo (pointer);
    pump (100);
    window.focus();

    // The plug-in's look draws tips as JUCE's own does, where JUCE places them.
    juce::LookAndFeel_V4 look;
    const auto bounds = look.getTooltipBounds ("Pause", pointer, window.getEditor().getLocalBounds());
    juce::Image drawn (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (drawn);
        look.drawTooltip (g, "Pause", bounds.getWidth(), bounds.getHeight());
    }

    // The share of the tip's inside, clear of its rounded corners, that the window shows as drawn.
    const auto shareShown = [&] (const juce::Image& shown)
    {
        const auto inside = drawn.getBounds().reduced (3);
        int same = 0;

        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
            {
                const auto a = shown.getPixelAt (bounds.getX() + x, bounds.getY() + y);
                const auto b = drawn.getPixelAt (x, y);
                same += std::abs (a.getRed() - b.getRed()) <= 8 && std::abs (a.getGreen() - b.getGreen()) <= 8 && std::abs (a.getBlue() - b.getBlue()) <= 8;
            }

        return (double) same / (double) (inside.getWidth() * inside.getHeight());
    };

    juce::Image shown;
    const auto tipShown = pumpUntil ([&]
                                     {
                                         shown = window.capture();
                                         return shareShown (shown) > 0.98; },
                                     4000);
    save (shown, "spectrogram-tooltip.png");
    EXPECT_TRUE (tipShown);

    window.movePointerTo ({ -30, -30 });
}

namespace
{
    /** The columns of the picture that are bright over a third of its height or more away from
        the tone's row: vertical lines, which a steady tone never draws.
    */
    juce::Array<int> verticalLines (const juce::Image& snapshot, juce::Rectangle<int> area, int toneRow)
    {
        juce::Array<int> columns;

        for (int x = 0; x < area.getWidth(); ++x)
        {
            auto numBright = 0;

            for (int y = 0; y < area.getHeight(); ++y)
                if (std::abs (y - toneRow) > 8 && snapshot.getPixelAt (area.getX() + x, area.getY() + y).getBrightness() > 0.25f)
                    ++numBright;

            if (numBright >= area.getHeight() / 3)
                columns.add (x);
        }

        return columns;
    }
} // namespace

TEST (HostEditor, NeitherResumingNorReopeningDrawsALineThatIsNotInTheAudio)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    // The default view (Enhanced, 2048, Static, Log) of a steady 1 kHz tone at -6 dBFS: the
    // analysis skips the audio while frozen and while the editor is closed, and the tone goes on.
    auto plugin = preparedPlugin();
    ASSERT_NE (plugin, nullptr);
    auto* freeze = findParameter (*plugin, "Freeze");
    ASSERT_NE (freeze, nullptr);

    // The tone plays before the editor first opens, too.
    SineSource sine;
    playInRealTime (*plugin, sine, 0.3);
    auto window = std::make_unique<HostedEditor> (*plugin);
    ASSERT_TRUE (window->isOpen());
    playInRealTime (*plugin, sine, 1.0);

    freeze->setValueNotifyingHost (1.0f);
    playInRealTime (*plugin, sine, 0.5);
    freeze->setValueNotifyingHost (0.0f);
    playInRealTime (*plugin, sine, 0.5);

    window.reset();
    playInRealTime (*plugin, sine, 0.5);
    window = std::make_unique<HostedEditor> (*plugin);
    ASSERT_TRUE (window->isOpen());
    playInRealTime (*plugin, sine, 1.0);

    const auto snapshot = window->capture();
    save (snapshot, "spectrogram-after-resuming-and-reopening.png");
    const auto area = spectrogramArea (window->getEditor().getLocalBounds());
    const auto row = expectedRow (1000.0, area.getHeight(), true);

    EXPECT_NEAR (brightestRow (snapshot, area, { 0, area.getWidth() }), row, 2);
    juce::String lines;

    for (const auto x : verticalLines (snapshot, area, row))
        lines << x << " ";

    EXPECT_TRUE (lines.isEmpty()) << "vertical lines at the columns " << lines;
}
