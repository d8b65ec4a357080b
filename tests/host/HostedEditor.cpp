/*
 * Test helpers that show a hosted plug-in's editor as a top-level window, read its pixels from the
 * X server, and move the pointer and the focus there as a user would. The same file holds
 * process-wide helpers that read thread names and CPU times from /proc/self/task and run JUCE's
 * message loop with a timeout. Each X helper opens its own display connection and closes it before
 * returning, so no X state is kept between calls. capture returns an empty image while the editor
 * or its native window is missing.
 */
#include "HostedEditor.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace ravo::test
{
    // When the plug-in gives no editor, the object stays closed and isOpen reports false.
    // Otherwise the editor is placed at the position and put on the desktop with no style flags.
    HostedEditor::HostedEditor (juce::AudioPluginInstance& plugin, juce::Point<int> position)
        : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        editor->setTopLeftPosition (position);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    HostedEditor::~HostedEditor()
    {
        // Deleted while on the desktop: removing it first leaves the plug-in's window orphaned.
        editor.reset();
    }

    void HostedEditor::setSize (int width, int height)
    {
        if (editor != nullptr)
            editor->setSize (width, height);
    }

    juce::Image HostedEditor::capture() const
    {
        // Returns an empty image when there is no editor, no peer or no X display.
        if (editor == nullptr || editor->getPeer() == nullptr)
            return {};

        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return {};

        // Makes the server handle every request sent so far before the pixels are read.
        XSync (display, False);

        const auto window = (::Window) editor->getPeer()->getNativeHandle();

        // The window's own size: asking for more than it has fails.
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, window, &attributes);
        // For example, an editor 1300 wide in a window 1280 wide gives a picture 1280 wide.
        const auto width = juce::jmin (editor->getWidth(), attributes.width);
        const auto height = juce::jmin (editor->getHeight(), attributes.height);

        juce::Image picture;

        if (auto* image = XGetImage (display, window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap))
        {
            // Not cleared, because every pixel is written below.
            picture = juce::Image (juce::Image::RGB, width, height, false);
            const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const auto value = XGetPixel (image, x, y);
                    // Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7. For
                    // example, 0xFF8040 gives 255, 128, 64.
                    pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value & image->red_mask) >> 16), (juce::uint8) ((value & image->green_mask) >> 8), (juce::uint8) (value & image->blue_mask)));
                }
            }

            XDestroyImage (image);
        }

        XCloseDisplay (display);
        return picture;
    }

    void HostedEditor::movePointerTo (juce::Point<int> point) const
    {
        if (auto* display = XOpenDisplay (nullptr))
        {
            // The point is turned into screen coordinates and warped relative to the root window.
            const auto onScreen = editor->localPointToGlobal (point);
            XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, onScreen.x, onScreen.y);
            XCloseDisplay (display);
        }
    }

    void HostedEditor::focus() const
    {
        if (auto* display = XOpenDisplay (nullptr))
        {
            // From elsewhere, so that the focus really moves to the window.
            XSetInputFocus (display, PointerRoot, RevertToPointerRoot, CurrentTime);
            XSetInputFocus (display, (::Window) editor->getPeer()->getNativeHandle(), RevertToPointerRoot, CurrentTime);
            XCloseDisplay (display);
        }
    }

    //==============================================================================
    int countThreadsNamed (const juce::String& name)
    {
        // Each directory in /proc/self/task is one thread, and its "comm" file holds the name,
        // which Linux cuts to 15 characters. trim drops the trailing newline.
        int count = 0;

        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
            if (entry.getFile().getChildFile ("comm").loadFileAsString().trim() == name)
                ++count;

        return count;
    }

    bool waitUntilNoThreadNamed (const juce::String& name, int timeoutMs)
    {
        // Polls once a millisecond and returns false as soon as the counter passes the deadline.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (countThreadsNamed (name) != 0)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (1);
        }

        return true;
    }

    std::map<juce::String, double> cpuSecondsByThreadName()
    {
        std::map<juce::String, double> seconds;
        // utime and stime are counted in clock ticks. At 100 ticks a second, 250 plus 50 ticks
        // make 3 seconds.
        const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);

        for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
        {
            // After the name in parentheses: state, then 10 more fields before utime and stime.
            const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
            // The name is taken up to the last ")", so a name that holds parentheses stays whole.
            const auto name = stat.fromFirstOccurrenceOf ("(", false, false).upToLastOccurrenceOf (")", false, false);
            // The fields after the name start with the state. Index 11 is utime and index 12 is
            // stime, the 14th and 15th fields of the line. Threads sharing a name are summed.
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), true);

            if (fields.size() > 12)
                seconds[name] += (fields[11].getDoubleValue() + fields[12].getDoubleValue()) / ticksPerSecond;
        }

        return seconds;
    }

    void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        // The condition is tested before each 5 ms pump, so one that already holds returns at
        // once. The wait can run past the timeout by one pump.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            pump (5);
        }

        return true;
    }

    juce::File artefactsFolder()
    {
        // createDirectory does nothing when the folder already exists.
        const juce::File folder (RAVO_TEST_ARTEFACTS);
        folder.createDirectory();
        return folder;
    }
} // namespace ravo::test
