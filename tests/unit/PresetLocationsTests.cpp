// The preset folders a processor builds: user and designer folders made, the factory one only found.

#include "FakeSystemFolders.h"
#include "framework/presets/PresetLocations.h"
#include "framework/presets/PresetsManager.h"

#include <gtest/gtest.h>

using cv::pluginCore::PresetLocations;

// Each of the two rounds builds a fresh PresetLocations, and the second starts after the first
// deleted the Ravo folder, so the user and designer folders must be created by the constructor,
// not only found.
TEST (PresetLocations, CreatesUserAndDesignerFoldersEvenAfterTheyWereDeleted)
{
    const ravo::test::FakeSystemFolders folders;
    const auto ravoFolder = folders.root.getChildFile ("config/Corvel/Ravo");

    for (int round = 0; round < 2; ++round)
    {
        const PresetLocations locations ("Corvel", "Ravo");

        EXPECT_EQ (locations.userPresetsFolder, ravoFolder.getChildFile ("presets"));
        EXPECT_EQ (locations.designerPresetsFolder, ravoFolder.getChildFile ("DesignersPresets"));
        EXPECT_TRUE (locations.userPresetsFolder.isDirectory());
        EXPECT_TRUE (locations.designerPresetsFolder.isDirectory());
        EXPECT_EQ (locations.presetExtension, ".cvpreset");

        // No factory folder: none is created, and there is no initial preset to load.
        EXPECT_EQ (locations.factoryPresetsFolder, juce::File());
        EXPECT_EQ (locations.initPresetFile, juce::File());
        // The factory side is only looked up: no "data" directory may appear under the fake root.
        EXPECT_FALSE (folders.root.getChildFile ("data").exists());

        ravoFolder.deleteRecursively();
    }
}

TEST (PresetLocations, FindsAnInstalledFactoryFolder)
{
    const ravo::test::FakeSystemFolders folders;
    const auto factory = folders.root.getChildFile ("data/Corvel/Ravo/presets");
    // The factory folder must exist before PresetLocations is built, because it is looked for only
    // at construction.
    factory.createDirectory();

    const PresetLocations locations ("Corvel", "Ravo");
    EXPECT_EQ (locations.factoryPresetsFolder, factory);
    // The init preset is derived from the factory folder alone: Init plus the preset extension,
    // though the file itself is never made.
    EXPECT_EQ (locations.initPresetFile, factory.getChildFile ("Init.cvpreset"));
}

TEST (PresetLocations, WithoutAUserFolderEverythingIsEmptyAndNothingIsCreated)
{
    const auto atRoot = juce::File ("/presets");
    // With an empty user folder, the child folders would land at the filesystem root. So this
    // records whether either already existed, and the check below runs only when neither did.
    const auto existedBefore = atRoot.exists() || juce::File ("/DesignersPresets").exists();
    const ravo::test::FakeSystemFolders folders (true);

    const PresetLocations locations ("Corvel", "Ravo");
    EXPECT_EQ (locations.userPresetsFolder, juce::File());
    EXPECT_EQ (locations.designerPresetsFolder, juce::File());

    if (! existedBefore)
    {
        EXPECT_FALSE (atRoot.exists() || juce::File ("/DesignersPresets").exists());
    }
}
