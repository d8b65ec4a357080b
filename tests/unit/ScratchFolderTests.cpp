// Each run's and each test's scratch files in folders of their own, made atomically: runs at once
// and a run's child processes never meet at a folder that both picked by name, and what a test
// made goes when it ends, also where it made a folder read-only or linked to one outside.

#include "ChildTestProcess.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
    juce::File temporaryFolder() { return juce::File::getSpecialLocation (juce::File::tempDirectory); }
} // namespace

TEST (RunFolder, HomeAndTemporaryFolderLieTogetherInAFolderOnlyTheUserMayEnter)
{
    const juce::File home (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    const auto run = home.getParentDirectory();

    EXPECT_EQ (temporaryFolder(), run.getChildFile ("tmp"));
    EXPECT_EQ (fs::status (run.getFullPathName().toStdString()).permissions(), fs::perms::owner_all);
}

// Runs only as the child process of the next test, which kills it.
TEST (RunFolderChild, DISABLED_SaysWhereItsFoldersAreThenWaits)
{
    const ravo::test::ChildTestSide side;
    side.say ("home " + juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    side.say ("temporary " + temporaryFolder().getFullPathName());
    side.waitForSignal ("never");
}

TEST (RunFolder, AChildRunKeepsItsFoldersInItsParentsTemporaryFolderEvenWhenKilled)
{
    const ravo::test::ScratchFolder shared;
    ravo::test::ChildTestProcess child (shared.get(), "RunFolderChild.SaysWhereItsFoldersAreThenWaits");
    const juce::File home (child.waitForLine ("home "));
    const juce::File temporary (child.waitForLine ("temporary "));
    child.kill();

    // Removed with this run's folder, at its end.
    const auto childRun = home.getParentDirectory();
    EXPECT_EQ (childRun.getParentDirectory(), temporaryFolder()) << child.output;
    EXPECT_EQ (temporary, childRun.getChildFile ("tmp")) << child.output;
    EXPECT_TRUE (childRun.isDirectory());
}

TEST (ScratchFolder, EachIsANewFolderOfItsOwnInTheRunsTemporaryFolder)
{
    const ravo::test::ScratchFolder first ("same-"), second ("same-");

    EXPECT_NE (first.get(), second.get());
    for (const auto& folder : { first.get(), second.get() })
    {
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (folder.getParentDirectory(), temporaryFolder());
        EXPECT_TRUE (folder.getFileName().startsWith ("same-"));
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
}

TEST (ScratchFolder, GoesWithAllItHoldsAndNothingThatItsLinksPointAt)
{
    const ravo::test::ScratchFolder outside;
    const auto kept = outside.get().getChildFile ("kept");
    ASSERT_TRUE (kept.getChildFile ("file").create());
    fs::permissions (kept.getFullPathName().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto keptPermissions = fs::status (kept.getFullPathName().toStdString()).permissions();

    juce::File gone;
    {
        const ravo::test::ScratchFolder scratch;
        const auto& folder = scratch.get();
        gone = folder;
        ASSERT_TRUE (folder.getChildFile ("locked/inner/file").create());
        ASSERT_TRUE (kept.createSymbolicLink (folder.getChildFile ("locked/link"), true));
        ASSERT_TRUE (folder.getChildFile ("locked/loop").createSymbolicLink (folder.getChildFile ("locked/loop"), true));

        for (const auto* path : { "locked/inner", "locked" })
            fs::permissions (folder.getChildFile (path).getFullPathName().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
    }

    EXPECT_FALSE (gone.exists());
    EXPECT_TRUE (kept.getChildFile ("file").existsAsFile());
    EXPECT_EQ (fs::status (kept.getFullPathName().toStdString()).permissions(), keptPermissions) << "a link is not followed";
}
