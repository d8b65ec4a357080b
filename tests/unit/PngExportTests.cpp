// The PNG export: the file holds the newest picture at the image builder's own size (unrolled
// when it scrolls), gets the extension ".png", is remembered as "lastExportFile" and is where the
// next save dialog starts. No dialog opens: the tests answer in its place. A failed export says
// which file and why in a message box, and leaves neither the file nor a part of it behind.

#include "ChildTestProcess.h"
#include "RavoEditorTestHelpers.h"
#include "ScratchFolder.h"
#include "TestArtefacts.h"

#include "editor/MainComponent.h"
#include "editor/PngExport.h"
#include "framework/platform/LockedTemporaryFile.h"
#include "framework/settings/SettingsKeys.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sys/resource.h>

namespace
{
    using namespace cv::testing;
    using cv::pluginCore::SettingsKeys::lastExportFile;

    /** A scratch folder, and a look at what it holds. */
    struct ExportFolder
    {
        const juce::File& get() const noexcept { return folder; }

        /** What the folder holds, hidden files included, by name. */
        juce::StringArray names() const
        {
            juce::StringArray result;

            for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
                result.add (entry.getFile().getRelativePathFrom (folder));

            result.sort (false);
            return result;
        }

        const ravo::test::ScratchFolder scratch { "ravo-export-" };
        const juce::File& folder = scratch.get();
    };

    /** The plug-in's editor, a scratch folder, and "lastExportFile" cleared. */
    struct ExportFixture
    {
        ExportFixture()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
        {
            settings.setProperty (lastExportFile, juce::String());
        }

        ~ExportFixture() { processor->editorBeingDeleted (editor.get()); }

        juce::String remembered() const { return settings.getProperty (lastExportFile).toString(); }

        /** A scrolling picture, width x height, whose columns and rows all differ, stored rotated. */
        const cv::ravo::PictureExchange::Picture& drawScrollingPicture (int width, int height)
        {
            auto& builder = processor->getImageBuilder();
            builder.setScrollMode (true);
            builder.setFloor (-100.0f);
            builder.setImageSize (width, height);

            const auto numBins = (size_t) processor->getFFTProcessor().getTransformSize() / 2 + 1;

            // Two passes, so that the picture no longer starts at column 0 of its image.
            for (const auto numColumns : { width / 3, width })
            {
                std::vector<cv::ravo::FFTProcessor::Frame> frames;

                for (int column = 0; column < numColumns; ++column)
                {
                    cv::ravo::FFTProcessor::Frame frame (numBins);

                    for (size_t bin = 0; bin < numBins; ++bin)
                        frame[bin].magnitude = (float) std::pow (10.0, -(double) ((column * 7 + (int) bin) % 90) / 20.0);

                    frames.push_back (std::move (frame));
                }

                builder.processFrames (frames.data(), (int) frames.size());
            }

            return builder.getLatestPicture();
        }

        cv::pluginCore::PluginGlobalSettings settings;
        const ExportFolder scratch;
        const juce::File& folder = scratch.get();
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        cv::ravo::MainComponent& main;
    };

    /** No file of this process may grow past this many bytes while it lives (0: no limit); a
        write that would goes only part of the way and then fails, as on a disk that fills up.
    */
    constexpr rlim_t fileSizeLimit = 1024;

    struct FileSizeLimit
    {
        explicit FileSizeLimit (rlim_t bytes)
        {
            if (bytes == 0)
                return;

            getrlimit (RLIMIT_FSIZE, &previous);
            auto limited = previous;
            limited.rlim_cur = bytes;
            active = setrlimit (RLIMIT_FSIZE, &limited) == 0;

            // Writing past the limit raises SIGXFSZ, which would end the process: let the write fail instead.
            if (active)
                previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        }

        ~FileSizeLimit()
        {
            if (active)
            {
                setrlimit (RLIMIT_FSIZE, &previous);
                std::signal (SIGXFSZ, previousHandler);
            }
        }

        rlimit previous {};
        bool active = false;
        void (*previousHandler) (int) = SIG_DFL;
    };

    /** The message box on the screen, if there is one. */
    juce::AlertWindow* findMessageBox()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                return box;

        return nullptr;
    }

    /** An image whose pixels all differ from their neighbours. */
    juce::Image makeNoise (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, false);
        juce::Random random (1234);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000));

        return image;
    }
} // namespace

TEST (PngExport, WritesTheNewestPictureUnrolledAtTheBuildersSizeIntoANewFolderChain)
{
    ExportFixture f;
    const auto& stored = f.drawScrollingPicture (96, 40);
    ASSERT_EQ (stored.image.getWidth(), 96);
    ASSERT_NE (stored.start, 0) << "the picture should be stored rotated";

    // Column x of the picture is column (start + x) of the image, wrapping round.
    juce::Image expected (juce::Image::ARGB, 96, 40, false);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 96; ++x)
            expected.setPixelAt (x, y, stored.image.getPixelAt ((stored.start + x) % 96, y));

    ASSERT_NE (expected.getPixelAt (0, 20), expected.getPixelAt (95, 20)) << "columns should differ";

    f.main.exportTo (f.folder.getChildFile ("new/deeper/shot"));

    const auto written = f.folder.getChildFile ("new/deeper/shot.png");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (f.remembered(), written.getFullPathName());

    const auto decoded = juce::PNGImageFormat::loadFrom (written);
    ASSERT_TRUE (decoded.isValid());
    ASSERT_EQ (decoded.getBounds(), expected.getBounds());

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ (decoded.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
}

TEST (PngExport, RemembersThePngPathEvenWithoutAPictureAndStartsTheNextDialogThere)
{
    ExportFixture f;

    struct Case
    {
        const char* chosen;
        const char* remembered;
    };

    const Case cases[] = {
        { "shot", "shot.png" },                     // typed without an extension
        { "shot.jpg", "shot.png" },                 // another extension is replaced
        { "shot.PNG", "shot.PNG" },                 // the extension in any case stays
        { "sub/dir/shot.png", "sub/dir/shot.png" }, // a missing folder chain is made
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        f.main.exportTo (f.folder.getChildFile (c.chosen));

        // The display has never been shown: there is no picture, so nothing is written.
        const auto expected = f.folder.getChildFile (c.remembered);
        EXPECT_EQ (f.remembered(), expected.getFullPathName());
        EXPECT_FALSE (expected.exists());
        EXPECT_EQ (f.main.getExportStartLocation(), expected);
    }

    // The folder that could not be made still counts as remembered.
    f.folder.getChildFile ("blocker").create();
    f.main.exportTo (f.folder.getChildFile ("blocker/shot.png"));
    EXPECT_EQ (f.remembered(), f.folder.getChildFile ("blocker/shot.png").getFullPathName());
}

TEST (PngExport, StartsInThePicturesFolderUnlessAnAbsolutePathIsRemembered)
{
    ExportFixture f;
    const juce::File pictures (juce::String (std::getenv ("HOME")) + "/Pictures");
    ASSERT_TRUE (pictures.createDirectory());

    struct Case
    {
        juce::String remembered;
        juce::File start;
    };

    const auto deleted = f.folder.getChildFile ("gone/shot.png");

    const Case cases[] = {
        { "", pictures },
        { "relative/shot.png", pictures },
        { deleted.getFullPathName(), deleted }, // gone since, still the start with its name
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.remembered);
        f.settings.setProperty (lastExportFile, c.remembered);
        EXPECT_EQ (f.main.getExportStartLocation(), c.start);
    }

    // Without a Pictures folder there is no default start.
    ASSERT_TRUE (pictures.deleteRecursively());
    f.settings.setProperty (lastExportFile, "");
    EXPECT_EQ (f.main.getExportStartLocation(), juce::File());
}

TEST (PngExport, ButtonOpensASaveDialogAndCancellingChangesNothing)
{
    ExportFixture f;
    f.drawScrollingPicture (32, 20);
    f.settings.setProperty (lastExportFile, f.folder.getChildFile ("before.png").getFullPathName());

    int launchedFlags = 0;
    f.main.launchSaveDialog = [&] (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::FileChooser&)> onClosed)
    {
        launchedFlags = browserFlags;
        onClosed (chooser); // closed without a file: cancelled
    };

    f.main.getExportButton().triggerClick();
    runFor (10);

    EXPECT_EQ (launchedFlags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting);
    EXPECT_EQ (f.remembered(), f.folder.getChildFile ("before.png").getFullPathName());
    EXPECT_EQ (f.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (PngExport, WritingReplacesALongerFileWholeAndLeavesNothingElse)
{
    const auto image = makeNoise (40, 30);

    juce::MemoryOutputStream encoded;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, encoded));

    const ExportFolder folder;
    const auto file = folder.get().getChildFile ("shot.png");
    juce::MemoryBlock junk (encoded.getDataSize() * 4);
    junk.fillWith (0x5a);
    ASSERT_TRUE (file.replaceWithData (junk.getData(), junk.getSize()));

    EXPECT_TRUE (cv::ravo::writeImageToPngFile (image, file).wasOk());
    EXPECT_EQ (file.getSize(), (juce::int64) encoded.getDataSize());
    EXPECT_EQ (folder.names(), juce::StringArray ("shot.png")) << "no temporary file stays behind";

    const auto decoded = juce::PNGImageFormat::loadFrom (file);
    ASSERT_TRUE (decoded.isValid());
    EXPECT_EQ (decoded.getPixelAt (17, 11), image.getPixelAt (17, 11));
}

// Runs only as a child process of the next test: an export to shot.png in the shared folder
// that writes part of its picture, then is killed or told to finish.
TEST (PngExportChild, DISABLED_WritesPartOfAPictureThenWaits)
{
    const ravo::test::ChildTestSide side;
    const auto file = ravo::test::ChildTestSide::getSharedFolder().getChildFile ("shot.png");

    cv::pluginCore::LockedTemporaryFile temporary (file);
    ASSERT_TRUE (temporary.getStatus().wasOk()) << temporary.getStatus().getErrorMessage();
    ASSERT_TRUE (cv::ravo::writeWholly (temporary.getFile(), "\x89PNG", 4).wasOk());
    ravo::test::ChildTestSide::say ("writing " + temporary.getFile().getFileName());

    ASSERT_TRUE (ravo::test::ChildTestSide::waitForSignal ("finish", 60000));
    ASSERT_TRUE (temporary.overwriteTarget());
}

TEST (PngExport, AnExportRemovesWhatCutOffExportsLeftButNotTheFileOfOneInProgress)
{
    const ExportFolder folder;
    const auto file = folder.get().getChildFile ("shot.png");

    // As JUCE named the temporary files of shot.png, and as this export names them now.
    const juce::StringArray stale { ".shot_temp1a2b3c.png", ".shot_tempffff0000.png", ".shot_temp5e_2.png" };

    // An export never made a visible one: that name may be the user's picture.
    const juce::StringArray others { "shot_temp12.png", ".other_temp12.png", "shot.png.bak", ".shot_template.png", ".shot_temp12.jpg" };

    for (const auto& name : stale)
        folder.get().getChildFile (name).replaceWithText ("\x89PNG");

    for (const auto& name : others)
        folder.get().getChildFile (name).replaceWithText ("x");

    // Two other exports to the same file: one killed part-way, one still writing.
    ravo::test::ChildTestProcess killed (folder.get(), "PngExportChild.WritesPartOfAPictureThenWaits");
    ravo::test::ChildTestProcess writing (folder.get(), "PngExportChild.WritesPartOfAPictureThenWaits");
    const auto killedFile = killed.waitForLine ("writing");
    const auto writingFile = writing.waitForLine ("writing");
    ASSERT_TRUE (folder.get().getChildFile (killedFile).existsAsFile()) << killed.output;
    ASSERT_TRUE (folder.get().getChildFile (writingFile).existsAsFile()) << writing.output;
    killed.kill();

    const auto image = makeNoise (40, 30);
    ASSERT_TRUE (cv::ravo::writeImageToPngFile (image, file).wasOk());

    auto expected = others;
    expected.addArray ({ "shot.png", writingFile });
    expected.sort (false);
    EXPECT_EQ (folder.names().joinIntoString (" "), expected.joinIntoString (" "));
    EXPECT_TRUE (juce::PNGImageFormat::loadFrom (file).isValid());

    // The other export ends as it should.
    folder.get().getChildFile ("finish").create();
    EXPECT_TRUE (writing.finish()) << writing.output;
    EXPECT_EQ (file.getSize(), 4) << "its part-picture took the place of this one";

    expected.removeString (writingFile);
    expected.add ("finish");
    expected.sort (false);
    EXPECT_EQ (folder.names().joinIntoString (" "), expected.joinIntoString (" "));
}

TEST (PngExport, WritingOntoAFullDiskSaysSo)
{
    if (! juce::File ("/dev/full").exists())
        GTEST_SKIP() << "needs /dev/full";

    const char bytes[100] {};
    const auto result = cv::ravo::writeWholly (juce::File ("/dev/full"), bytes, sizeof (bytes));
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), juce::String (std::strerror (ENOSPC)));
}

TEST (PngExport, AFailedExportNamesTheFileAndTheReasonAndLeavesNoFile)
{
    CV_SKIP_WITHOUT_SCREEN();

    ExportFixture f;
    f.drawScrollingPicture (96, 40);

    juce::MemoryOutputStream encoded;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (f.processor->getImageBuilder().getLatestImage(), encoded));
    ASSERT_GT (encoded.getDataSize(), fileSizeLimit) << "the PNG should not fit under the file size limit";

    struct Case
    {
        const char* what;
        const char* chosen;                                     // inside a scratch folder
        juce::String reason;                                    // the system's words, or ours
        std::function<bool (const juce::File& folder)> prepare; // false when the case cannot fail here
        bool limitFileSize = false;
    };

    const auto fileInsteadOfFolder = [] (const juce::File& folder)
    { return folder.getChildFile ("blocker").create().wasOk(); };

    // Root may write anywhere a chmod forbids: those cases count only where writing is refused.
    const auto readOnlyFolder = [] (const juce::File& folder)
    { return folder.setReadOnly (true) && ! folder.getChildFile ("probe").create().wasOk(); };

    const auto readOnlyFile = [] (const juce::File& folder)
    {
        const auto file = folder.getChildFile ("shot.png");
        return file.replaceWithText ("before") && file.setReadOnly (true) && ! file.hasWriteAccess();
    };

    const auto nothingToPrepare = [] (const juce::File&)
    { return true; };

    const Case cases[] = {
        { "a file where its folder should be", "blocker/shot.png", std::strerror (EEXIST), fileInsteadOfFolder },
        { "a read-only folder", "shot.png", std::strerror (EACCES), readOnlyFolder },
        { "a read-only file", "shot.png", "The file is read-only", readOnlyFile },
        { "a disk that fills up", "shot.png", std::strerror (EFBIG), nothingToPrepare, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const ExportFolder folder;

        if (! c.prepare (folder.get()))
        {
            std::cout << "[ SKIPPED  ] " << c.what << ": not refused for this user\n";
            continue;
        }

        const auto before = folder.names();
        const auto file = folder.get().getChildFile (c.chosen);

        {
            const FileSizeLimit limit (c.limitFileSize ? fileSizeLimit : 0);
            f.main.exportTo (file);
        }

        auto* box = findMessageBox();
        ASSERT_NE (box, nullptr) << "the user should be told";
        EXPECT_EQ (box->getName(), "The picture could not be saved");
        const auto message = box->getDescription();
        EXPECT_TRUE (message.contains (file.getFullPathName())) << message;
        EXPECT_TRUE (message.endsWith ("\n\n" + c.reason)) << message;

        ravo::test::writeArtefact (box->createComponentSnapshot (box->getLocalBounds()), "export-failure-message.png");

        EXPECT_EQ (folder.names(), before) << "neither the file nor a part of it should stay";
        EXPECT_EQ (f.remembered(), file.getFullPathName());

        if (file.existsAsFile())
        {
            EXPECT_EQ (file.loadFileAsString(), "before");
        }

        // OK closes it.
        box->triggerButtonClick ("OK");
        EXPECT_TRUE (runUntil ([]
                               { return findMessageBox() == nullptr; }));
    }

    // A successful export says nothing.
    const ExportFolder folder;
    f.main.exportTo (folder.get().getChildFile ("shot.png"));
    runFor (20);
    EXPECT_EQ (findMessageBox(), nullptr);
    EXPECT_EQ (folder.names(), juce::StringArray ("shot.png"));
}
