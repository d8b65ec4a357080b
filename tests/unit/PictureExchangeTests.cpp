// The three-slot picture exchange between "ima" and the message thread.

#include "engine/PictureExchange.h"
#include "framework/gui/PixelCopyingRenderer.h"
#include "framework/look/LookAndFeel.h"

#include "TestArtefacts.h"
#include "X11TestWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using cv::ravo::PictureExchange;

namespace
{
    // Exercises the picture exchange only through its public calls. publish hands over the
    // writer's picture, optionally with the columns that changed and the column where a ring
    // starts. getLatestImage, getLatestPicture and takeChanges give the reader the newest whole
    // picture and the columns it must repaint. The helpers at the top read and write raw 32-bit
    // words through BitmapData, so every check compares exact stored values rather than colours.
    // The cases cover skipping stale pictures, storage kept apart from the caller's, size changes,
    // partial updates, ring unrolling and drawing, a concurrent writer, change reports and a real
    // X window grab.
    juce::Image makePicture (int width, int height, juce::uint32 value)
    {
        juce::Image picture (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        // The image is made without clearing, so every pixel must be written here before anything
        // reads it.
        juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<juce::uint32*> (pixels.getLinePointer (y))[x] = value;

        return picture;
    }

    // Columns are half-open, start inclusive and end exclusive, and are not checked against the
    // width, so callers keep them inside the picture.
    void fillColumns (juce::Image& picture, juce::Range<int> columns, juce::uint32 value)
    {
        juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = columns.getStart(); x < columns.getEnd(); ++x)
                reinterpret_cast<juce::uint32*> (pixels.getLinePointer (y))[x] = value;
    }

    juce::uint32 pixelAt (const juce::Image& picture, int x, int y)
    {
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        // Reads the raw word; x and y must lie inside the picture.
        return reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y))[x];
    }

    /** The one value every pixel holds, or nothing when they differ. */
    std::optional<juce::uint32> uniformValue (const juce::Image& picture)
    {
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        // Pixel (0, 0) is the reference, so the picture must not be empty; the concurrent test
        // skips null images before calling this.
        const auto first = reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (0))[0];

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y))[x] != first)
                    return std::nullopt;

        return first;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Differing sizes fail at once, before any per-pixel read could go out of range.
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pixelAt (a, x, y) != pixelAt (b, x, y))
                    return false;

        return true;
    }
} // namespace

TEST (PictureExchange, IsNullUntilTheFirstPublication)
{
    PictureExchange exchange;
    // Taking twice with nothing published must still give a null image both times.
    EXPECT_TRUE (exchange.getLatestImage().isNull());
    EXPECT_TRUE (exchange.getLatestImage().isNull());
}

TEST (PictureExchange, KeepsThePictureTakenLastUntilANewOneIsPublished)
{
    PictureExchange exchange;
    exchange.publish (makePicture (8, 4, 7));

    const auto& first = exchange.getLatestImage();
    // Storage identity is compared by pixel-data pointer, so a second take with no publication in
    // between must hand back the very same picture, not a fresh copy.
    const auto* firstData = first.getPixelData();
    const auto& second = exchange.getLatestImage();

    EXPECT_EQ (second.getPixelData(), firstData);
    EXPECT_EQ (uniformValue (second), 7u);
}

TEST (PictureExchange, SkipsToTheNewestOfSeveralPublications)
{
    PictureExchange exchange;
    auto picture = makePicture (8, 4, 1);

    for (juce::uint32 value : { 1u, 2u, 3u })
    {
        fillColumns (picture, { 0, 8 }, value);
        // Three publications with no take in between; the reader must get only the last one, value
        // 3, rather than a queue of older pictures.
        exchange.publish (picture);
    }

    EXPECT_EQ (uniformValue (exchange.getLatestImage()), 3u);
}

TEST (PictureExchange, ReaderNeverSharesStorageWithTheWriter)
{
    PictureExchange exchange;
    auto picture = makePicture (8, 4, 1);
    exchange.publish (picture);

    const auto taken = exchange.getLatestImage();
    // publish must copy into storage the exchange owns, so the taken image never points at the
    // caller's pixels.
    EXPECT_NE (taken.getPixelData(), picture.getPixelData());

    fillColumns (picture, { 0, 8 }, 2);
    // Overwriting the caller's picture after publishing must leave the taken picture at its old
    // value, 1.
    EXPECT_EQ (uniformValue (taken), 1u);
}

TEST (PictureExchange, APictureHeldOnToIsNeverDrawnOver)
{
    PictureExchange exchange;
    auto picture = makePicture (8, 4, 1);
    exchange.publish (picture);
    const juce::Image held = exchange.getLatestImage(); // a copy that outlives the next take

    // Enough publications and takes for the held picture's slot to come back to the writer.
    for (juce::uint32 value = 2; value <= 6; ++value)
    {
        fillColumns (picture, { 0, 8 }, value);
        exchange.publish (picture);

        // One take in the middle moves the reader to a newer slot, so across the five publications
        // the three slots are reused.
        if (value == 3)
            exchange.getLatestImage();
    }

    // juce::Image copies share their pixel data, so this only holds if the exchange never writes
    // into a slot that an outside image still refers to.
    EXPECT_EQ (uniformValue (held), 1u);
    EXPECT_EQ (uniformValue (exchange.getLatestImage()), 6u);
}

TEST (PictureExchange, FollowsSizeChanges)
{
    PictureExchange exchange;
    exchange.publish (makePicture (10, 10, 1));
    // The second picture is 20 x 5, not 10 x 10; the slot must take the new size rather than copy
    // into the old one.
    exchange.publish (makePicture (20, 5, 2));

    const auto& taken = exchange.getLatestImage();
    EXPECT_EQ (taken.getBounds(), juce::Rectangle<int> (0, 0, 20, 5));
    EXPECT_EQ (uniformValue (taken), 2u);
}

TEST (PictureExchange, PartialPublicationsKeepEverySlotInStep)
{
    // Each publication names only the columns it changed; whichever slot the reader gets, it
    // must equal the writer's picture at that publication.
    PictureExchange exchange;
    // A fixed seed makes the column ranges the same on every run.
    juce::Random random (1234);
    const int width = 37;
    auto picture = makePicture (width, 5, 0);
    exchange.publish (picture);

    for (juce::uint32 step = 1; step <= 400; ++step)
    {
        const auto start = random.nextInt (width);
        // The end stays within (start, width]; for start 36, nextInt (1) is 0 and the range is {
        // 36, 37 }.
        const auto columns = juce::Range<int> (start, start + 1 + random.nextInt (width - start));
        fillColumns (picture, columns, step);
        exchange.publish (picture, columns);

        // About one step in three takes a picture, so slots go several publications unread and
        // must still catch up on every column published meanwhile.
        if (random.nextInt (3) == 0)
        {
            // ASSERT stops at the first mismatch and reports its step number.
            ASSERT_TRUE (samePixels (exchange.getLatestImage(), picture)) << "after publication " << step;
        }
    }

    EXPECT_TRUE (samePixels (exchange.getLatestImage(), picture));
}

TEST (PictureExchange, RotatedPicturesUnrollAndPaintFromTheirStart)
{
    // Columns 0..9, each filled with its own opaque value, stored rotated to start at column 7.
    auto stored = makePicture (10, 4, 0);
    for (int x = 0; x < 10; ++x)
        fillColumns (stored, { x, x + 1 }, 0xff000000u | (juce::uint32) (x + 1));

    PictureExchange exchange;
    // Publishes the whole width with the ring starting at stored column 7.
    exchange.publish (stored, { 0, 10 }, 7);

    const auto& image = exchange.getLatestImage();
    ASSERT_FALSE (image.isNull());
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ (pixelAt (image, x, 2), 0xff000000u | (juce::uint32) ((x + 7) % 10 + 1)) << "column " << x;

    // Painted at twice the size, the same order comes out, every column two pixels wide.
    const auto& picture = exchange.getLatestPicture();
    // getLatestPicture keeps the ring start, 7, alongside its image instead of unrolling it.
    EXPECT_EQ (picture.start, 7);
    auto painted = makePicture (20, 8, 0);
    {
        juce::Graphics g (painted);
        // Low resampling quality, so at twice the size each column becomes two pixels with no
        // blended values between them.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        picture.draw (g, painted.getBounds());
    }

    for (int x = 0; x < 20; ++x)
        EXPECT_EQ (pixelAt (painted, x, 5), pixelAt (image, x / 2, 2)) << "pixel " << x;

    // In "2x" on a window scaled by 2 the picture is drawn at half its size: each of its pixels
    // meets one window pixel, in the same order, however the ring's start falls.
    for (const auto start : { 0, 3, 7 })
    {
        SCOPED_TRACE (start);
        const PictureExchange::Picture ring { stored, start };

        // Copied by the window's renderer, drawn by JUCE's own: the same pixels.
        for (const auto copying : { true, false })
        {
            // A distinct background shows which window pixels the picture did not touch.
            auto window = makePicture (24, 8, 0xff123456u);
            {
                const juce::RectangleList<int> clip (window.getBounds());
                std::unique_ptr<juce::LowLevelGraphicsContext> renderer;

                if (copying)
                    renderer = std::make_unique<cv::pluginCore::PixelCopyingRenderer> (window, juce::Point<int>(), clip);
                else
                    renderer = std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (window, juce::Point<int>(), clip);

                juce::Graphics g (*renderer);
                g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
                // The scale stands for a display scale of 2: the logical area { 1, 0, 5, 2 }
                // covers window pixels 2 to 11 across and 0 to 3 down, and row 3 is checked.
                g.addTransform (juce::AffineTransform::scale (2.0f));
                ring.draw (g, { 1, 0, 5, 2 });
            }

            for (int x = 0; x < 24; ++x)
                EXPECT_EQ (pixelAt (window, x, 3), x < 2 || x >= 12 ? 0xff123456u : 0xff000000u | (juce::uint32) ((x - 2 + start) % 10 + 1))
                    << "pixel " << x << (copying ? ", copied" : ", drawn");
        }
    }
}

TEST (PictureExchange, ConcurrentReaderOnlyEverSeesWholePicturesInOrder)
{
    // The writer fills each picture with its sequence number (changing its size now and then);
    // every picture the reader takes must be uniform, and the sequence must never go back.
    constexpr juce::uint32 numPictures = 3000;
    PictureExchange exchange;
    std::atomic<bool> writerDone { false };

    std::thread writer ([&]
                        {
                            auto picture = makePicture (48, 16, 0);

                            for (juce::uint32 sequence = 1; sequence <= numPictures; ++sequence)
                            {
                                // Every 500th step swaps in a new picture whose width alternates
                                // between 48 and 40, so the reader sees sizes change mid-run.
                                if (sequence % 500 == 0)
                                    picture = makePicture (picture.getWidth() == 48 ? 40 : 48, 16, sequence);
                                else
                                    fillColumns (picture, { 0, picture.getWidth() }, sequence);

                                exchange.publish (picture);
                            }

                            // Set only after the last publication.
                            writerDone = true; });

    juce::uint32 last = 0;
    int numTaken = 0, numTorn = 0, numBackwards = 0;

    for (bool finished = false; ! finished;)
    {
        // The flag is read before taking, so the final pass runs after the writer is done and must
        // see picture 3000; this is what lets the test expect last == numPictures.
        finished = writerDone.load();
        const auto& taken = exchange.getLatestImage();

        // Nothing published yet.
        if (taken.isNull())
            continue;

        const auto value = uniformValue (taken);

        if (! value.has_value())
        {
            // A picture that is not uniform mixes two publications.
            ++numTorn;
            continue;
        }

        numBackwards += *value < last ? 1 : 0;
        // Counts only new values, so the same picture taken twice is counted once.
        numTaken += *value != last ? 1 : 0;
        last = *value;
    }

    // The writer has already finished by now; joining releases the thread.
    writer.join();

    EXPECT_EQ (numTorn, 0);
    EXPECT_EQ (numBackwards, 0);
    EXPECT_EQ (last, numPictures);
    EXPECT_GT (numTaken, 0);
}

TEST (PictureExchange, ReportsTheColumnsChangedSinceTheReaderLastAsked)
{
    // A picture 100 columns wide; "all" is any range covering 0..100.
    const juce::Range<int> all { 0, 100 };
    const juce::Range<int> none;

    struct Publication
    {
        juce::Range<int> columns;
        int start;
    };

    struct Case
    {
        const char* what;
        std::vector<Publication> publications;
        bool takenInBetween;             // the picture taken by another reader call after the first publication
        juce::Range<int> expected;       // as the picture is seen
        juce::Range<int> expectedStored; // as it is stored
    };

    // The cases run in order on one exchange, each ending with takeChanges, so each starts with
    // nothing pending and inherits the previous ring start. With start 10 in a width of 100,
    // stored { 20, 22 } is seen at { 10, 12 }, stored { 2, 4 } at { 92, 94 }, and { 8, 12 }
    // straddles the start, so everything is repainted; changing the start, to 10 or back to 0,
    // also moves every column.
    const Case cases[] = {
        { "one publication", { { { 3, 5 }, 0 } }, false, { 3, 5 }, { 3, 5 } },
        { "pictures never taken", { { { 3, 5 }, 0 }, { { 8, 9 }, 0 } }, false, { 3, 9 }, { 3, 9 } },
        { "a picture taken, not asked about", { { { 3, 5 }, 0 }, { { 8, 9 }, 0 } }, true, { 3, 9 }, { 3, 9 } },
        { "nothing published", {}, false, none, none },
        { "the ring moved", { { { 0, 1 }, 10 } }, false, all, { 0, 1 } },
        { "ring kept, right of its start", { { { 20, 22 }, 10 } }, false, { 10, 12 }, { 20, 22 } },
        { "ring kept, left of its start", { { { 2, 4 }, 10 } }, false, { 92, 94 }, { 2, 4 } },
        { "ring kept, across its start", { { { 8, 12 }, 10 } }, false, all, { 8, 12 } },
        { "back from a ring", { { { 5, 6 }, 0 } }, false, all, { 5, 6 } },
    };

    PictureExchange exchange;
    const auto picture = makePicture (100, 2, 0xff000000u);
    exchange.publish (picture);
    // A publication naming no columns reports the whole picture as seen.
    EXPECT_TRUE (exchange.takeChanges().seen.contains (all));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        for (size_t i = 0; i < c.publications.size(); ++i)
        {
            exchange.publish (picture, c.publications[i].columns, c.publications[i].start);

            // Taking a picture between publications must not swallow changes still owed to
            // takeChanges.
            if (i == 0 && c.takenInBetween)
                exchange.getLatestPicture();
        }

        // Nothing may be missed; a little more than changed is allowed.
        const auto changes = exchange.takeChanges();

        // Empty expectations require an empty report; otherwise the report need only contain what
        // was expected.
        for (const auto& [changed, expected] : { std::pair { changes.seen, c.expected }, std::pair { changes.stored, c.expectedStored } })
            EXPECT_TRUE (expected.isEmpty() ? changed.isEmpty() : changed.contains (expected)) << changed.getStart() << ".." << changed.getEnd();
    }

    // A steady sweep, one column per publication and each picture taken, repaints no more than
    // the two newest columns each time.
    exchange.publish (picture, { 0, 1 }, 0);
    // Clears what is pending before the sweep starts.
    exchange.takeChanges();

    for (int x = 1; x < 100; ++x)
    {
        exchange.publish (picture, { x, x + 1 }, 0);
        const auto changed = exchange.takeChanges().seen;
        // With start 0, column x is newly changed, and at most one neighbour may come along with
        // it.
        EXPECT_TRUE (changed.contains ({ x, x + 1 }) && changed.getLength() <= 2) << x << ": " << changed.getStart() << ".." << changed.getEnd();
    }
}

TEST (PictureExchange, TheWindowShowsARingPicturePixelForPixelInNormalAnd2x)
{
    // No display, no window to grab.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no X display";

    // Opaque noise, stored as a ring starting at column 37.
    constexpr int width = 120, height = 50, start = 37;
    juce::Image stored (juce::Image::ARGB, width, height, false);
    juce::Random random (7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            stored.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    struct PictureView : juce::Component
    {
        PictureExchange::Picture picture;
        // Draws the ring into the whole component, through whatever renderer the window provides.
        void paint (juce::Graphics& g) override { picture.draw (g, getLocalBounds()); }
    };

    // A window painted the way the plug-in's windows are: through its look and feel's renderer.
    struct Window : juce::Component
    {
        cv::pluginCore::LookAndFeel lookAndFeel;
        PictureView view;

        // The window's paint runs through this look and feel's renderer.
        Window() { setLookAndFeel (&lookAndFeel); }
        // Cleared here, in the destructor body, before the lookAndFeel member is destroyed, so the
        // component never keeps a pointer to it.
        ~Window() override { setLookAndFeel (nullptr); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    };

    for (const auto doubled : { false, true })
    {
        SCOPED_TRACE (doubled ? "2x on a window part scaled by 2" : "Normal");

        Window window;
        window.setOpaque (true);
        window.setBounds (40, 40, 160, 80);
        // Gives the view the stored ring picture and its start.
        window.view.picture = { stored, start };
        window.view.setOpaque (true);
        window.addAndMakeVisible (window.view);

        // In "2x" the component is half the picture's size and shown at twice its size.
        if (doubled)
        {
            // At (5, 3) with half the size and scaled by 2, the view covers the same 120 x 50
            // window pixels from (10, 6) as in Normal.
            window.view.setBounds (5, 3, width / 2, height / 2);
            window.view.setTransform (juce::AffineTransform::scale (2.0f));
        }
        else
        {
            window.view.setBounds (10, 6, width, height);
        }

        window.addToDesktop (0);
        window.setVisible (true);

        const auto matches = [&] (const juce::Image& shown)
        {
            // Early grabs can be empty or smaller than the window; those count as not matching
            // yet.
            if (shown.getWidth() < 10 + width || shown.getHeight() < 6 + height)
                return false;

            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (shown.getPixelAt (10 + x, 6 + y).getARGB() != stored.getPixelAt ((x + start) % width, y).getARGB())
                        return false;

            return true;
        };

        juce::Image shown;
        // Up to 40 rounds of 50 ms of message dispatch, grabbing again after each, until the
        // window shows the picture.
        for (int attempt = 0; attempt < 40 && ! matches (shown); ++attempt)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            if (auto* peer = window.getPeer())
                shown = cv::testing::x11::grabWindow (*peer);
        }

        // Written whether or not the check passes, so a failure can be inspected.
        ravo::test::writeArtefact (shown, doubled ? "ring-picture-window-2x.png" : "ring-picture-window.png");
        EXPECT_TRUE (matches (shown));
    }
}
