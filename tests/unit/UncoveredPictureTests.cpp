// Windows closed over the picture, on the (virtual) screen: whatever they uncover shows the
// picture again at once, in both draw modes, frozen or playing, whether the picture goes
// into the window pixel for pixel or is painted scaled. Snapshots go to out/test-artefacts/.

#include "ImageTestHelpers.h"
#include "ScratchFolder.h"
#include "ShownEditor.h"
#include "TestArtefacts.h"
#include "X11TestWindows.h"

#include <functional>

namespace
{
    using namespace cv::testing;

    /** What the screen shows where the display is, whatever window lies there. */
    juce::Image grabDisplay (ShownEditor& e)
    {
        return x11::grabScreen (e.display.getScreenBounds());
    }

    /** Runs the message loop until the display has been refreshed this many more times: what one
        refresh has painted is on the screen by the next, however busy the machine.
    */
    void runForRefreshes (ShownEditor& e, int numRefreshes)
    {
        auto numSeen = 0;
        const juce::VBlankAttachment counter (&e.display, [&]
                                              { ++numSeen; });
        ASSERT_TRUE (runUntil ([&]
                               { return numSeen >= numRefreshes; },
                               10000));
    }

    /** The display as the window shows it once it has been painted again from scratch. */
    juce::Image repaintedDisplay (ShownEditor& e)
    {
        e.display.repaint();
        runForRefreshes (e, 3);
        return grabDisplay (e);
    }

    /** Pixels of a that differ from b outside the given areas. */
    int countDifferences (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& ignored = {})
    {
        auto count = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (! ignored.containsPoint ({ x, y }) && a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;

        return count;
    }

    /** What the screen shows of the display once it matches the picture outside the given areas,
        or when the time is up: the server draws what a closed window uncovered a moment later.
    */
    juce::Image grabDisplayOnceItShows (ShownEditor& e, const juce::Image& picture, const juce::RectangleList<int>& ignored = {})
    {
        runUntil ([&]
                  { return countDifferences (grabDisplay (e), picture, ignored) == 0; },
                  5000);
        return grabDisplay (e);
    }

    /** The parts of the display that other components of the editor lie over. */
    juce::RectangleList<int> partsCovered (ShownEditor& e)
    {
        juce::RectangleList<int> covered;

        const std::function<void (juce::Component&)> addChildrenOf = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                if (! child->isVisible() || child == &e.display)
                    continue;

                if (child->isParentOf (&e.display))
                    addChildrenOf (*child);
                else
                    covered.add (e.display.getLocalArea (&parent, child->getBounds()));
            }
        };

        addChildrenOf (*e.editor);
        covered.clipTo (e.display.getLocalBounds());
        return covered;
    }

    /** After a few display refreshes, the pixels of the display that differ from what painting
        it again from scratch shows. The audio played is drawn first, so that only what the
        closed window uncovered can differ.
    */
    int differencesFromARepaint (ShownEditor& e, const juce::String& artefact)
    {
        e.waitUntilPlayedIsDrawn();
        runForRefreshes (e, 4);
        const auto shown = grabDisplay (e);

        ravo::test::writeArtefact (shown, artefact);
        return countDifferences (shown, repaintedDisplay (e));
    }

    /** The first window of this type on the desktop, or null. */
    template <typename WindowType>
    WindowType* findWindow()
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* window = dynamic_cast<WindowType*> (juce::Desktop::getInstance().getComponent (i)))
                return window;

        return nullptr;
    }

    /** Clicks the button of this text inside a window, as the user does. */
    bool clickButton (juce::Component& window, const juce::String& text)
    {
        auto* button = findDescendant<juce::TextButton> (window, [&] (juce::TextButton& b)
                                                         { return b.getButtonText() == text; });

        if (button == nullptr)
            return false;

        button->triggerClick();
        return true;
    }

    /** The area of the screen over the middle of the display, a third of its size. */
    juce::Rectangle<int> overTheMiddle (ShownEditor& e)
    {
        const auto area = e.display.getScreenBounds();
        return area.withSizeKeepingCentre (area.getWidth() / 3, area.getHeight() / 3);
    }
} // namespace

TEST (UncoveredPicture, ShowsThePictureAtOnceInEveryModeAndPath)
{
    CV_SKIP_WITHOUT_SCREEN();

    struct Case
    {
        const char* name;
        float drawMode;
        bool frozen, doubleResolution;
    };

    // A display in "2x" paints its picture at half size: no pixel is copied as it is.
    const Case cases[] = {
        { "static-frozen", 0.0f, true, false },
        { "static-playing", 0.0f, false, false },
        { "scroll-frozen", 1.0f, true, false },
        { "scroll-playing", 1.0f, false, false },
        { "static-frozen-2x", 0.0f, true, true },
        { "static-playing-2x", 0.0f, false, true },
        { "scroll-frozen-2x", 1.0f, true, true },
        { "scroll-playing-2x", 1.0f, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FreshSettings freshSettings;
        ShownEditor e;
        setParameter (*e.processor, "drawMode", c.drawMode);
        e.display.setHiDPI (c.doubleResolution);
        ASSERT_TRUE (runUntil ([&]
                               { return e.builder.isThreadRunning() && e.pictureFitsTheDisplay(); }));

        e.playRisingTone (e.display.getWidth() / 2);

        if (c.frozen)
            setParameter (*e.processor, "freeze", 1.0f);

        e.waitUntilPlayedIsDrawn();
        const auto before = grabDisplay (e);

        const auto cover = x11::createHostWindow (overTheMiddle (e), 0xffffff);
        ASSERT_TRUE (runUntil ([&]
                               { return countDifferences (grabDisplay (e), before) > 0; }))
            << "the window must show over the picture";

        // Playing, the picture goes on under the window and after it closes.
        if (! c.frozen)
            e.playRisingTone (20);

        // The window goes, as a window manager takes a closed dialog's frame away; JUCE then
        // asks the server something, as it does all the time (here whether its window is
        // minimised), and the answer comes in behind the server's word of the uncovered area.
        x11::destroyHostWindow (cover);
        EXPECT_TRUE (e.display.isShowing());

        if (! c.frozen)
            e.playRisingTone (10);

        EXPECT_EQ (differencesFromARepaint (e, juce::String ("uncovered-") + c.name + ".png"), 0);
    }
}

TEST (UncoveredPicture, TheSaveDialogAndItsMessagesLeaveTheFrozenPictureWhole)
{
    CV_SKIP_WITHOUT_SCREEN();

    // The dialog opens in the middle of the screen: so does the editor, which it then covers.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    struct Case
    {
        const char* name;
        bool fileExists, fails;
    };

    const Case cases[] = {
        { "saved", false, false },
        { "overwritten", true, false },
        { "failed", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FreshSettings freshSettings;
        ShownEditor e (screen.withSizeKeepingCentre (1000, 720));
        ASSERT_TRUE (runUntil ([&]
                               { return e.builder.isThreadRunning() && e.pictureFitsTheDisplay(); }));

        e.playRisingTone (e.display.getWidth() / 2);
        setParameter (*e.processor, "freeze", 1.0f);
        e.waitUntilPlayedIsDrawn();

        // Pixel for pixel, as the display shows a picture of its own size, but where a button
        // or the resize corner lies over it.
        const auto covered = partsCovered (e);
        const auto before = grabDisplayOnceItShows (e, e.builder.getLatestImage(), covered);
        ASSERT_EQ (countDifferences (before, e.builder.getLatestImage(), covered), 0);

        // A folder whose "folder" is a file cannot be made, whoever runs the test.
        const ravo::test::ScratchFolder start { "ravo-save-" };
        const auto folder = start.get().getChildFile ("pictures");
        ASSERT_TRUE (c.fails ? folder.replaceWithText ("a file") : folder.createDirectory().wasOk());
        const auto chosen = folder.getChildFile ("picture.png");

        if (c.fileExists)
            ASSERT_TRUE (chosen.replaceWithText ("an older picture"));

        // JUCE's own dialog, as a desktop without a native one shows it.
        std::unique_ptr<juce::FileChooser> chooser;
        e.main.launchSaveDialog = [&] (juce::FileChooser&, int flags, std::function<void (const juce::FileChooser&)> onClosed)
        {
            chooser = std::make_unique<juce::FileChooser> (TRANS ("Save as png"), start.get(), "*.png", false);
            chooser->launchAsync (flags, [&chooser, onClosed] (const juce::FileChooser&)
                                  { onClosed (*chooser); });
        };

        e.main.getExportButton().triggerClick();
        ASSERT_TRUE (runUntil ([&]
                               { return findWindow<juce::FileChooserDialogBox>() != nullptr && countDifferences (grabDisplay (e), before) > 0; }))
            << "the dialog must show over the picture";

        auto* dialog = findWindow<juce::FileChooserDialogBox>();
        auto* browser = findDescendant<juce::FileBrowserComponent> (*dialog);
        ASSERT_NE (browser, nullptr);
        browser->setFileName (chosen.getFullPathName());
        ASSERT_TRUE (clickButton (*dialog, TRANS ("Save")));

        if (c.fileExists)
        {
            ASSERT_TRUE (runUntil ([]
                                   { return findWindow<juce::AlertWindow>() != nullptr; }));
            ASSERT_TRUE (clickButton (*findWindow<juce::AlertWindow>(), TRANS ("Overwrite")));
        }

        ASSERT_TRUE (runUntil ([]
                               { return findWindow<juce::FileChooserDialogBox>() == nullptr; }));

        if (c.fails)
        {
            // The message says why; around it the picture shows, not the dialog.
            auto* message = findWindow<juce::AlertWindow>();
            ASSERT_NE (message, nullptr);
            const juce::RectangleList<int> underTheMessage (e.display.getLocalArea (nullptr, message->getScreenBounds()));
            const auto shown = grabDisplayOnceItShows (e, before, underTheMessage);
            ravo::test::writeArtefact (shown, "uncovered-export-failed-message.png");
            EXPECT_EQ (countDifferences (shown, before, underTheMessage), 0);
            ASSERT_TRUE (clickButton (*message, TRANS ("OK")));
        }
        else
        {
            EXPECT_TRUE (juce::PNGImageFormat::loadFrom (chosen).isValid());
        }

        const auto shown = grabDisplayOnceItShows (e, before);
        ravo::test::writeArtefact (shown, juce::String ("uncovered-export-") + c.name + ".png");
        EXPECT_EQ (countDifferences (shown, before), 0);
    }
}
