// The Standalone's window with the plug-in on a fake device, on the (virtual) screen: the display
// shows the input from the first start, a notice says when no input device is open, and JUCE's
// own windows (the window's title bar and notice, the audio settings, the save dialog and its
// overwrite question) keep legible sizes while the plug-in's look is JUCE's default; there the
// input meter's lit segments outshine the unlit ones and a ticked menu item shows a tick.
// Pictures of each are kept in out/test-artefacts/standalone-*.png.

#include "FakeAudioDevice.h"
#include "ImageTestHelpers.h"
#include "RavoEditorTestHelpers.h"
#include "ScratchFolder.h"
#include "TestArtefacts.h"
#include "framework/standalone/StandaloneProperties.h"
#include "framework/standalone/StandaloneSettingsComponent.h"
#include "framework/standalone/StandaloneWindow.h"

#include <atomic>
#include <cmath>
#include <map>
#include <thread>
#include <typeinfo>

using cv::pluginCore::StandaloneHost;
using cv::pluginCore::StandaloneWindow;
using ravo::test::FakeAudioIODevice;
using ravo::test::FakeAudioIODeviceType;

namespace
{
    using namespace cv::testing;

    /** The Standalone's host and window, with its properties in memory. */
    struct WindowRig
    {
        explicit WindowRig (std::unique_ptr<FakeAudioIODeviceType> type = std::make_unique<FakeAudioIODeviceType>())
            : host ([]
                    { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); },
                    &properties)
        {
            host.getDeviceManager().addAudioDeviceType (std::move (type));
            host.startAudio();

            window = std::make_unique<StandaloneWindow> ("Ravo", host, &properties);
            window->setVisible (true);
            runFor (200);
        }

        cv::ravo::AudioPluginAudioProcessorEditor& editor() { return dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor&> (*window->getContent().getEditor()); }

        juce::Image snapshot (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

        juce::PropertySet properties;
        StandaloneHost host;
        std::unique_ptr<StandaloneWindow> window;
    };

    /** The Standalone put together as the program does it, with its properties in the home
        folder's file (the test's private one) and a fake device. Deleting it quits as the program
        does: the window goes, then the host, which stores the plug-in's state, then the
        properties, which are saved.
    */
    struct Session
    {
        Session()
            : host ([]
                    { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); },
                    properties.get())
        {
            host.getDeviceManager().addAudioDeviceType (std::make_unique<FakeAudioIODeviceType>());
            host.startAudio();

            window = std::make_unique<StandaloneWindow> ("Ravo", host, properties.get());
            window->setVisible (true);
            runFor (100);
        }

        ~Session() { window = nullptr; }

        cv::ravo::AudioPluginAudioProcessorEditor& editor() { return dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor&> (*window->getContent().getEditor()); }

        cv::pluginCore::StandaloneProperties properties;
        StandaloneHost host;
        std::unique_ptr<StandaloneWindow> window;
    };

    /** The choices a user sees: analysis mode, FFT size, draw mode, scale and colour map. */
    const juce::StringArray choiceIds { "mode", "fftSize", "drawMode", "freqScale", "colourMap" };

    juce::AudioParameterChoice& findChoice (juce::AudioProcessor& processor, const juce::String& id)
    {
        auto& plugin = dynamic_cast<cv::ravo::AudioPluginAudioProcessor&> (processor);
        return dynamic_cast<juce::AudioParameterChoice&> (*plugin.getParameterTree().getParameter (id));
    }

    /** As "Classic / 256 / Static / Linear / neon". */
    juce::String choicesOf (juce::AudioProcessor& processor)
    {
        juce::StringArray names;

        for (const auto& id : choiceIds)
            names.add (findChoice (processor, id).getCurrentChoiceName());

        return names.joinIntoString (" / ");
    }

    /** Chooses as a user would: the colour map in the settings panel's box (which makes it the
        preferred one), the rest with their controls' parameters.
    */
    void choose (Session& session, const juce::String& choices)
    {
        auto names = juce::StringArray::fromTokens (choices, "/", {});
        names.trim();

        for (int i = 0; i < choiceIds.size() - 1; ++i)
        {
            auto& choice = findChoice (session.host.getProcessor(), choiceIds[i]);
            choice.setValueNotifyingHost (choice.convertTo0to1 ((float) choice.choices.indexOf (names[i])));
        }

        auto& colourBox = session.editor().getMainComponent().getSettingsPanel().getColourControl().getComboBox();

        for (int i = 0; i < colourBox.getNumItems(); ++i)
            if (colourBox.getItemText (i) == names[choiceIds.size() - 1])
                colourBox.setSelectedId (colourBox.getItemId (i), juce::sendNotificationSync);

        runFor (50);
    }

    constexpr float largestLegibleText = 20.0f;

    /** Every text of JUCE's widgets fits its place at a size JUCE itself would use. The plug-in's
        editor is left out: its widgets follow the editor's own size rules.
    */
    void expectLegible (juce::Component& component)
    {
        if (! component.isVisible() || dynamic_cast<juce::AudioProcessorEditor*> (&component) != nullptr)
            return;

        auto& lookAndFeel = component.getLookAndFeel();

        if (auto* label = dynamic_cast<juce::Label*> (&component); label != nullptr && label->getText().isNotEmpty())
        {
            const auto font = lookAndFeel.getLabelFont (*label);
            const auto area = lookAndFeel.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
            const auto lines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));

            EXPECT_LE (font.getHeight(), juce::jmin (largestLegibleText, (float) area.getHeight() + 1.0f)) << "label \"" << label->getText() << "\"";
            EXPECT_LE (font.getStringWidthFloat (label->getText()) * label->getMinimumHorizontalScale(), (float) (area.getWidth() * lines) + 1.0f) << "label \"" << label->getText() << "\"";
        }

        if (auto* button = dynamic_cast<juce::TextButton*> (&component); button != nullptr && button->getButtonText().isNotEmpty())
        {
            // V4 keeps up to 0.6 of the font height free on either side of the text.
            const auto font = lookAndFeel.getTextButtonFont (*button, button->getHeight());

            EXPECT_LE (font.getHeight(), juce::jmin (largestLegibleText, (float) button->getHeight())) << "button \"" << button->getButtonText() << "\"";
            EXPECT_LE (font.getStringWidthFloat (button->getButtonText()) + 1.2f * font.getHeight(), (float) button->getWidth()) << "button \"" << button->getButtonText() << "\"";
        }

        for (auto* child : component.getChildren())
            expectLegible (*child);
    }

    juce::TextButton* findButton (juce::Component& component, const juce::String& text)
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (&component); button != nullptr && button->getButtonText() == text)
            return button;

        for (auto* child : component.getChildren())
            if (auto* found = findButton (*child, text))
                return found;

        return nullptr;
    }

    template <typename WindowType>
    WindowType* findOnDesktop()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<WindowType*> (desktop.getComponent (i)))
                return window;

        return nullptr;
    }

    /** How many pixels of the picture are brighter than middle grey. */
    int countBright (const juce::Image& image)
    {
        int bright = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                    ++bright;

        return bright;
    }
} // namespace

TEST (StandaloneWindow, DisplaysTheInputFromTheFirstStartAndPlaysNothing)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig;
    auto* device = dynamic_cast<FakeAudioIODevice*> (rig.host.getDeviceManager().getCurrentAudioDevice());
    ASSERT_NE (device, nullptr);
    EXPECT_FALSE (rig.window->getContent().isNoticeVisible());

    auto& display = rig.editor().getMainComponent().getSpectrogram();
    EXPECT_EQ (countBright (rig.snapshot (display)), 0) << "nothing played yet";

    // The device's thread plays a loud sine, as a microphone would hear it.
    std::atomic<bool> running { true }, anythingPlayed { false };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> input (2, FakeAudioIODevice::blockSize), output (2, FakeAudioIODevice::blockSize);
        juce::int64 n = 0;

        while (running)
        {
            for (int i = 0; i < input.getNumSamples(); ++i, ++n)
                for (int channel = 0; channel < 2; ++channel)
                    input.setSample (channel, i, 0.5f * (float) std::sin (0.05 * (double) n));

            output.clear();
            device->render (input, output);

            if (output.getMagnitude (0, output.getNumSamples()) > 0.0f)
                anythingPlayed = true;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        } });

    const auto shown = runUntil ([&]
                                 { return countBright (rig.snapshot (display)) > 100; },
                                 5000);
    running = false;
    audio.join();

    ravo::test::writeArtefact (rig.snapshot (*rig.window), "standalone-window.png");
    EXPECT_TRUE (shown) << "the display shows the input";
    EXPECT_FALSE (anythingPlayed.load()) << "the output stays silent";
    expectLegible (*rig.window);
}

TEST (StandaloneWindow, SaysSoWhileNoInputDeviceIsOpen)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig (std::make_unique<FakeAudioIODeviceType> (0, 2));
    auto& content = rig.window->getContent();

    ASSERT_TRUE (content.isNoticeVisible());
    EXPECT_EQ (content.getNoticeText(), "No audio input device is open: there is nothing to analyse.");
    EXPECT_EQ (content.getHeight(), rig.editor().getHeight() + cv::pluginCore::StandaloneContent::noticeHeight);
    expectLegible (*rig.window);
    ravo::test::writeArtefact (rig.snapshot (*rig.window), "standalone-window-no-input.png");

    // Choosing a device with inputs takes the notice away, and the window shrinks to the editor.
    auto& devices = rig.host.getDeviceManager();
    devices.addAudioDeviceType (std::make_unique<FakeAudioIODeviceType> (2, 2, true, "Fake with inputs"));
    devices.setCurrentAudioDeviceType ("Fake with inputs", true);

    EXPECT_TRUE (runUntil ([&]
                           { return ! content.isNoticeVisible(); }));
    EXPECT_EQ (content.getHeight(), rig.editor().getHeight());
}

TEST (StandaloneWindow, OptionsSwitchMonitoringAndOpenLegibleAudioSettings)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig;

    const auto monitoringTicked = [&]
    {
        // The iterator refers to the menu, which must outlive it.
        const auto menu = rig.window->createOptionsMenu();

        for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
            if (item.getItem().itemID == StandaloneWindow::monitoringItem)
                return item.getItem().isTicked;

        return false;
    };

    EXPECT_FALSE (monitoringTicked());
    rig.window->menuItemChosen (StandaloneWindow::monitoringItem);
    EXPECT_TRUE (rig.host.isMonitoring());
    EXPECT_TRUE (monitoringTicked());

    const juce::Component::SafePointer<juce::DialogWindow> dialog (rig.window->showAudioSettings());
    runFor (200);
    ASSERT_NE (dialog.getComponent(), nullptr);

    expectLegible (*dialog);
    ravo::test::writeArtefact (rig.snapshot (*dialog), "standalone-audio-settings.png");

    // The dialog's switch is the same setting.
    auto* settings = dynamic_cast<cv::pluginCore::StandaloneSettingsComponent*> (dialog->getContentComponent());
    ASSERT_NE (settings, nullptr);
    EXPECT_TRUE (settings->getMonitoringButton().getToggleState());
    settings->getMonitoringButton().triggerClick();
    EXPECT_TRUE (runUntil ([&]
                           { return ! rig.host.isMonitoring(); }));

    dialog->exitModalState (0);
    EXPECT_TRUE (runUntil ([&]
                           { return dialog == nullptr; }));
}

TEST (StandaloneWindow, SaveDialogAndItsOverwriteQuestionKeepLegibleSizes)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig; // the plug-in's editor is open: its look is JUCE's default

    const ravo::test::ScratchFolder scratch { "ravo-save-dialog-" };
    const auto& folder = scratch.get();
    const auto existing = folder.getChildFile ("spectrogram.png");
    ASSERT_TRUE (existing.replaceWithText ("an earlier export"));

    {
        // The dialog JUCE's file chooser shows where the desktop has none of its own.
        juce::WildcardFileFilter filter ("*.png", {}, {});
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting, existing, &filter, nullptr);
        juce::FileChooserDialogBox dialog ("Save as png", {}, browser, true, browser.findColour (juce::AlertWindow::backgroundColourId));
        dialog.centreWithDefaultSize (nullptr);
        dialog.setVisible (true);
        runFor (300);

        expectLegible (dialog);
        ravo::test::writeArtefact (rig.snapshot (dialog), "standalone-save-dialog.png");

        auto* save = findButton (dialog, "Save");
        ASSERT_NE (save, nullptr);
        save->triggerClick();
        ASSERT_TRUE (runUntil ([]
                               { return findOnDesktop<juce::AlertWindow>() != nullptr; }));
        runFor (100);

        auto* question = findOnDesktop<juce::AlertWindow>();
        expectLegible (*question);
        const auto picture = rig.snapshot (*question);
        ravo::test::writeArtefact (picture, "standalone-save-dialog-overwrite.png");

        // The warning triangle lies whole inside the box, clear of its edges.
        juce::Rectangle<int> icon;
        int iconPixels = 0;

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (const auto pixel = picture.getPixelAt (x, y); pixel.getRed() > pixel.getGreen() + 40 && pixel.getRed() > pixel.getBlue() + 40)
                {
                    icon = iconPixels++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : icon.getUnion ({ x, y, 1, 1 });
                }

        EXPECT_GT (iconPixels, 200);
        EXPECT_TRUE (picture.getBounds().reduced (3).contains (icon)) << icon.toString() << " in " << picture.getBounds().toString();

        question->exitModalState (0);
        runFor (50);
    }
}

namespace
{
    /** A device type whose input and output devices are chosen apart, as ALSA's are: JUCE's
        settings then show the input device with its level meter.
    */
    struct SeparateInputAndOutputType : FakeAudioIODeviceType
    {
        bool hasSeparateInputsAndOutputs() const override { return true; }
    };

    /** Relative luminance of an sRGB colour (0 black to 1 white), as the WCAG define it. */
    double luminance (juce::Colour colour)
    {
        const auto linear = [] (juce::uint8 channel)
        {
            const auto c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
        };

        return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
    }

    /** The WCAG contrast ratio of two colours: 1 for the same luminance, 21 for black on white. */
    double contrast (juce::Colour a, juce::Colour b)
    {
        const auto la = luminance (a), lb = luminance (b);
        return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
    }

    juce::Component* findByClassName (juce::Component& component, const char* name)
    {
        if (juce::String (typeid (component).name()).contains (name))
            return &component;

        for (auto* child : component.getChildren())
            if (auto* found = findByClassName (*child, name))
                return found;

        return nullptr;
    }

    /** The colours of the meter's seven segments, from left to right, read at their centres (JUCE
        lays them out side by side inside a border of 2 pixels).
    */
    std::vector<juce::Colour> segmentColours (const juce::Image& meter)
    {
        std::vector<juce::Colour> colours;
        const auto segmentWidth = (meter.getWidth() - 4) / 7.0;

        for (int i = 0; i < 7; ++i)
            colours.push_back (meter.getPixelAt ((int) (2 + (i + 0.5) * segmentWidth), meter.getHeight() / 2));

        return colours;
    }

    /** The colour most pixels of the picture have. */
    juce::Colour mostCommonColour (const juce::Image& image)
    {
        std::map<juce::uint32, int> counts;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ++counts[image.getPixelAt (x, y).getARGB()];

        return juce::Colour (std::max_element (counts.begin(), counts.end(), [] (const auto& a, const auto& b)
                                               { return a.second < b.second; })
                                 ->first);
    }

    /** The leftmost column where the two pictures differ, and how many pixels do (-1 and 0 when none). */
    std::pair<int, int> differences (const juce::Image& a, const juce::Image& b)
    {
        auto leftmost = -1, count = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                {
                    leftmost = leftmost < 0 ? x : juce::jmin (leftmost, x);
                    ++count;
                }

        return { leftmost, count };
    }

    /** The leftmost column of the picture with a pixel that stands out from its most common
        colour; columns of one colour from top to bottom (edges) are not drawing.
    */
    int firstInkColumn (const juce::Image& image)
    {
        const auto background = mostCommonColour (image);

        for (int x = 0; x < image.getWidth(); ++x)
        {
            bool plain = true, ink = false;

            for (int y = 0; y < image.getHeight(); ++y)
            {
                plain = plain && image.getPixelAt (x, y) == image.getPixelAt (x, 0);
                ink = ink || contrast (image.getPixelAt (x, y), background) > 2.0;
            }

            if (ink && ! plain)
                return x;
        }

        return -1;
    }
} // namespace

TEST (StandaloneWindow, AudioSettingsMeterLightsItsSegmentsBrighterThanTheUnlitOnes)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig (std::make_unique<SeparateInputAndOutputType>());
    auto* device = dynamic_cast<FakeAudioIODevice*> (rig.host.getDeviceManager().getCurrentAudioDevice());
    ASSERT_NE (device, nullptr);

    const juce::Component::SafePointer<juce::DialogWindow> dialog (rig.window->showAudioSettings());
    runFor (200);
    ASSERT_NE (dialog.getComponent(), nullptr);
    auto* meter = findByClassName (*dialog, "InputLevelMeter");
    ASSERT_NE (meter, nullptr);

    // In silence no segment is lit: all seven look alike.
    for (const auto& colour : segmentColours (rig.snapshot (*meter)))
        EXPECT_EQ (colour, segmentColours (rig.snapshot (*meter)).front());

    // A tone peaking at -6 dBFS: JUCE's meter lights six of its seven segments.
    juce::AudioBuffer<float> input (2, FakeAudioIODevice::blockSize), output (2, FakeAudioIODevice::blockSize);

    for (int block = 0, n = 0; block < 10; ++block)
    {
        for (int i = 0; i < input.getNumSamples(); ++i, ++n)
            for (int channel = 0; channel < 2; ++channel)
                input.setSample (channel, i, 0.5f * (float) std::sin (0.05 * n));

        device->render (input, output);
    }

    runFor (300);
    const auto picture = rig.snapshot (*meter);
    const auto segments = segmentColours (picture);
    ravo::test::writeArtefact (rig.snapshot (*dialog), "standalone-audio-settings-meter.png");

    const auto lit = segments.front(), unlit = segments.back();

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (segments[(size_t) i], lit) << "segment " << i;

    // Lit segments stand out from the unlit one and from the window, and are the brighter.
    EXPECT_GT (luminance (lit), luminance (unlit)) << lit.toDisplayString (false) << " lit, " << unlit.toDisplayString (false) << " unlit";
    EXPECT_GE (contrast (lit, unlit), 3.0) << lit.toDisplayString (false) << " lit, " << unlit.toDisplayString (false) << " unlit";
    EXPECT_GE (contrast (lit, dialog->getBackgroundColour()), 3.0) << lit.toDisplayString (false) << " lit on " << dialog->getBackgroundColour().toDisplayString (false);

    dialog->exitModalState (0);
    EXPECT_TRUE (runUntil ([&]
                           { return dialog == nullptr; }));
}

TEST (StandaloneWindow, OptionsMenuTicksMonitoringWithAMarkThatHoveringDoesNotLookLike)
{
    CV_SKIP_WITHOUT_SCREEN();
    WindowRig rig;
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();

    // The menu as the Options button opens it; its items are the children of its window, in order.
    const auto openMenu = [&]() -> juce::Component*
    {
        juce::PopupMenu::dismissAllActiveMenus();
        runFor (100);
        mouse.setScreenPosition ({ 1.0f, 1.0f });
        rig.window->getOptionsButton().triggerClick();
        runFor (200);

        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); dynamic_cast<juce::TopLevelWindow*> (window) == nullptr && window->getNumChildComponents() > 2)
                return window;

        return nullptr;
    };

    const auto rowPicture = [&] (juce::Component& menu, int row)
    {
        auto* item = menu.getChildComponent (row);
        return menu.createComponentSnapshot (item->getBounds(), true, 1.0f);
    };

    constexpr int settingsRow = 0, monitoringRow = 1;

    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    const auto unticked = rowPicture (*menu, monitoringRow);
    const auto plain = rowPicture (*menu, settingsRow);

    rig.window->menuItemChosen (StandaloneWindow::monitoringItem);
    ASSERT_TRUE (rig.host.isMonitoring());
    menu = openMenu();
    ASSERT_NE (menu, nullptr);
    const auto ticked = rowPicture (*menu, monitoringRow);
    ravo::test::writeArtefact (menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f), "standalone-options-menu-ticked.png");

    // The mouse over "Audio Settings...".
    mouse.setScreenPosition (menu->getChildComponent (settingsRow)->getScreenBounds().getCentre().toFloat());
    ASSERT_TRUE (runUntil ([&]
                           { return ! ravo::test::samePixels (rowPicture (*menu, settingsRow), plain); }));
    runFor (100);
    const auto hovered = rowPicture (*menu, settingsRow);
    ravo::test::writeArtefact (menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f), "standalone-options-menu-hovered.png");

    // Ticking adds a mark in front of the text, and changes nothing else of the item.
    const auto [markLeft, markPixels] = differences (ticked, unticked);
    EXPECT_GE (markPixels, 20);
    EXPECT_GE (markLeft, 0);
    EXPECT_LT (markLeft, firstInkColumn (unticked));
    EXPECT_TRUE (ravo::test::samePixels (ticked.getClippedImage (ticked.getBounds().withTrimmedLeft (firstInkColumn (unticked))),
                                         unticked.getClippedImage (unticked.getBounds().withTrimmedLeft (firstInkColumn (unticked)))))
        << "the ticked item's text and background are those of the unticked one";

    // Hovering fills an item, so a hovered item and a ticked one differ at a glance.
    EXPECT_GE (contrast (mostCommonColour (hovered), mostCommonColour (ticked)), 3.0)
        << mostCommonColour (hovered).toDisplayString (false) << " hovered, " << mostCommonColour (ticked).toDisplayString (false) << " ticked";

    juce::PopupMenu::dismissAllActiveMenus();
    runFor (100);
}

TEST (StandaloneWindow, ResetGivesWhatANewInstanceGetsAndTheNextStartKeepsIt)
{
    CV_SKIP_WITHOUT_SCREEN();
    FreshSettings freshSettings;
    const juce::File propertiesFile ("~/.config/Ravo.settings");
    propertiesFile.deleteFile();

    const juce::String leftAtQuit = "Classic / 256 / Static / Linear / neon";
    const juce::String changedTo = "Enhanced / 8192 / Scroll / Log / pepper";

    {
        Session first;
        choose (first, leftAtQuit);
        EXPECT_EQ (choicesOf (first.host.getProcessor()), leftAtQuit);
    }

    {
        Session restored;
        EXPECT_EQ (choicesOf (restored.host.getProcessor()), leftAtQuit) << "the last state comes back at the next start";

        choose (restored, changedTo);
        restored.window->menuItemChosen (StandaloneWindow::resetItem);
        // A new instance: the parameters' defaults, with the colour map the user chose last.
        EXPECT_EQ (choicesOf (restored.host.getProcessor()), juce::String ("Enhanced / 2048 / Static / Log / pepper"));
        EXPECT_EQ (restored.editor().getMainComponent().getSettingsPanel().getColourControl().getComboBox().getText(), juce::String ("pepper"));

        // Again, from a state that the session itself made.
        choose (restored, leftAtQuit);
        restored.window->menuItemChosen (StandaloneWindow::resetItem);
        EXPECT_EQ (choicesOf (restored.host.getProcessor()), juce::String ("Enhanced / 2048 / Static / Log / neon"));
    }

    {
        Session next;
        EXPECT_EQ (choicesOf (next.host.getProcessor()), juce::String ("Enhanced / 2048 / Static / Log / neon")) << "the next start keeps the reset";
    }

    propertiesFile.deleteFile();
}
