// A frozen picture in the real editor on the (virtual) screen, its image thread running: opening
// and closing the settings panel, the clean view and resizing keep the whole picture, scaled to
// the display's new size, and the export saves it. Snapshots go to out/test-artefacts/.

#include "ImageTestHelpers.h"
#include "ShownEditor.h"
#include "TestArtefacts.h"

using namespace cv::testing;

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
    e.waitUntilPlayedIsDrawn();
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
