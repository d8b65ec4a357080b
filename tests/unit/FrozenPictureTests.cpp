// A frozen picture in the real editor on the (virtual) screen, its image thread running: opening
// and closing the settings panel, the clean view and resizing keep the whole picture, scaled to
// the display's new size, and the export saves it. Snapshots go to out/test-artefacts/.

#include "ImageTestHelpers.h"
#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"

#include "editor/MainComponent.h"

#include <cmath>

namespace
{
    using namespace cv::testing;

    constexpr double sampleRate = 48000.0;
    constexpr int samplesPerColumn = 240; // 5 ms at 48 kHz

    /** The plug-in's editor on the screen. */
    struct ShownEditor
    {
        ShownEditor()
            : processor (makePreparedProcessor (sampleRate))
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
            , display (main.getSpectrogram())
            , builder (processor->getImageBuilder())
        {
            editor->setSize (546, 300);
            editor->setTopLeftPosition (60, 60);
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        ~ShownEditor()
        {
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }

        /** Whether the newest picture has the display's size. */
        bool pictureFitsTheDisplay() { return builder.getLatestImage().getBounds() == display.getLocalBounds(); }

        /** A tone rising from 100 Hz to 20 kHz over this many columns, over quiet noise, so that
            every column differs and every pixel has a colour; played as a host would, waiting for
            the image thread to draw it.
        */
        void playRisingTone (int numColumns)
        {
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (42);
            const auto numSamples = numColumns * samplesPerColumn;
            auto phase = 0.0;
            auto played = 0;

            while (played < numSamples)
            {
                const auto drawnBefore = builder.getNumColumnsDrawn();
                const auto chunkEnd = juce::jmin (numSamples, played + 20 * samplesPerColumn);
                const auto chunkColumns = (chunkEnd - played) / samplesPerColumn;

                for (; played < chunkEnd; played += block.getNumSamples())
                {
                    for (int i = 0; i < block.getNumSamples(); ++i)
                    {
                        const auto frequency = 100.0 * std::pow (200.0, (double) (played + i) / numSamples);
                        phase += juce::MathConstants<double>::twoPi * frequency / sampleRate;
                        const auto sample = (float) (0.5 * std::sin (phase)) + 0.001f * (random.nextFloat() - 0.5f);
                        block.setSample (0, i, sample);
                        block.setSample (1, i, sample);
                    }

                    processor->processBlock (block, midi);
                }

                // 20 columns at a time, so that the frames never overfill their queue (the first
                // frame waits for a whole window).
                ASSERT_TRUE (runUntil ([&]
                                       { return builder.getNumColumnsDrawn() + 5 >= drawnBefore + (std::uint64_t) chunkColumns; }));
            }
        }

        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        cv::ravo::MainComponent& main;
        cv::ravo::SpectrogramComponent& display;
        cv::ravo::SpectrogramImageBuilder& builder;
    };
} // namespace

TEST (FrozenPicture, StaysWholeThroughTheSettingsPanelTheCleanViewAResizeAndTheExport)
{
    CV_SKIP_WITHOUT_SCREEN();

    FreshSettings freshSettings;
    ShownEditor e;
    ASSERT_TRUE (runUntil ([&]
                           { return e.builder.isThreadRunning() && e.pictureFitsTheDisplay(); }));

    // A sweep and a half (Static): the first sweep's columns are still right of the cursor.
    e.playRisingTone (e.display.getWidth() * 3 / 2);

    setParameter (*e.processor, "freeze", 1.0f);
    runFor (100); // the last frames in flight are drawn
    const auto before = e.builder.getLatestImage().createCopy();
    ravo::test::writeArtefact (e.editor->createComponentSnapshot (e.editor->getLocalBounds()), "frozen-picture.png");

    const auto expectKeptWhole = [&] (const char* step)
    {
        SCOPED_TRACE (step);
        ASSERT_TRUE (runUntil ([&]
                               { return e.pictureFitsTheDisplay(); }));
        EXPECT_TRUE (ravo::test::looksScaledFrom (e.builder.getLatestImage(), before));
    };

    auto& settingsButton = e.main.getSideBar().getSettingsButton();
    settingsButton.triggerClick();
    ASSERT_TRUE (runUntil ([&]
                           { return e.main.getSettingsPanel().isVisible(); }));
    ASSERT_LT (e.display.getWidth(), before.getWidth());
    expectKeptWhole ("settings panel open");
    ravo::test::writeArtefact (e.editor->createComponentSnapshot (e.editor->getLocalBounds()), "frozen-picture-settings-open.png");

    settingsButton.triggerClick();
    ASSERT_TRUE (runUntil ([&]
                           { return ! e.main.getSettingsPanel().isVisible() && e.pictureFitsTheDisplay(); }));
    EXPECT_TRUE (ravo::test::samePixels (e.builder.getLatestImage(), before)) << "back at its own size, the very picture frozen";

    e.processor->getUIView().tree.setProperty ("CLEAN_VIEW_MODE", true, nullptr);
    ASSERT_TRUE (runUntil ([&]
                           { return e.display.getWidth() == e.editor->getWidth(); }));
    expectKeptWhole ("clean view");

    e.editor->setSize (700, 260);
    expectKeptWhole ("resized");
    ravo::test::writeArtefact (e.editor->createComponentSnapshot (e.editor->getLocalBounds()), "frozen-picture-clean-700x260.png");

    // The export saves the whole picture as it stands.
    const juce::TemporaryFile exported (".png");
    e.main.exportTo (exported.getFile());
    const auto saved = juce::PNGImageFormat::loadFrom (exported.getFile());
    EXPECT_TRUE (ravo::test::samePixels (saved, e.builder.getLatestImage()));
    EXPECT_TRUE (ravo::test::looksScaledFrom (saved, before));
}
