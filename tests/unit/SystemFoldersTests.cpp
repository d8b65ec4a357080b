// Where the plug-in looks for its folders on Linux, and that a failed lookup creates nothing.

#include "FakeSystemFolders.h"
#include "framework/platform/AppDataFolders.h"

#include <gtest/gtest.h>

#include <map>

using cv::pluginCore::platform::XdgSystemFolders;

namespace
{
    // Builds folders whose environment lookup reads only the given map, so the tests never depend
    // on the real environment; a name missing from the map reads as an empty string, the same as
    // an unset variable.
    XdgSystemFolders withEnvironment (std::map<juce::String, juce::String> variables)
    {
        // The map is captured by value because the lambda is kept by the returned object after
        // this function's parameter is gone.
        return XdgSystemFolders ([variables] (const juce::String& name)
                                 {
                                     const auto found = variables.find (name);
                                     return found != variables.end() ? found->second : juce::String(); });
    }
} // namespace

TEST (XdgSystemFolders, ConfigFolderFollowsXdgConfigHomeThenHome)
{
    // Each row gives XDG_CONFIG_HOME, HOME and the expected full path, where an empty expected
    // path is the full path name of a default juce::File.
    const struct
    {
        const char* configHome;
        const char* home;
        const char* expected;
    } cases[] {
        { "/x/conf", "/home/u", "/x/conf" },
        { "", "/home/u", "/home/u/.config" },
        { "relative/conf", "/home/u", "/home/u/.config" }, // relative values are ignored
        { "~/conf", "/home/u", "/home/u/.config" },
        { "", "", "" }, // no HOME: unknown, not the filesystem root
        { "", "relative", "" },
        { "", "~", "" },
    };

    for (const auto& c : cases)
    {
        const auto folders = withEnvironment ({ { "XDG_CONFIG_HOME", c.configHome }, { "HOME", c.home } });
        // The streamed values name the failing row, since every row runs through this one check.
        EXPECT_EQ (folders.getUserConfigFolder().getFullPathName(), juce::String (c.expected))
            << "XDG_CONFIG_HOME=" << c.configHome << " HOME=" << c.home;
    }
}

TEST (XdgSystemFolders, DataFoldersFollowXdgDataDirsElseTheDefaults)
{
    // Joins the full paths with ':' so that both the order and any duplicates show in one compared
    // string.
    const auto paths = [] (const juce::Array<juce::File>& files)
    {
        juce::StringArray result;
        for (const auto& f : files)
            result.add (f.getFullPathName());
        return result.joinIntoString (":");
    };

    // "rel" is dropped as relative and the second "/opt/share" is kept only once, in first-seen
    // order, giving "/opt/share:/usr/share".
    EXPECT_EQ (paths (withEnvironment ({ { "XDG_DATA_DIRS", "/opt/share:rel:/usr/share:/opt/share" } }).getSystemDataFolders()),
               "/opt/share:/usr/share");
    EXPECT_EQ (paths (withEnvironment ({}).getSystemDataFolders()), "/usr/local/share:/usr/share");
    // When every entry is relative, the result is the same as when the variable is unset.
    EXPECT_EQ (paths (withEnvironment ({ { "XDG_DATA_DIRS", "rel:other" } }).getSystemDataFolders()), "/usr/local/share:/usr/share");
}

TEST (XdgSystemFolders, TheTestRunNeverSeesTheRealHome)
{
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // HOME must sit inside a folder whose name starts with "ravo-run-", so anything the run writes
    // under the user's home lands there.
    EXPECT_TRUE (juce::File (home).getParentDirectory().getFileName().startsWith ("ravo-run-")) << home;
    EXPECT_TRUE (cv::pluginCore::getUserAppDataFolder().isAChildOf (juce::File (home)));
}

TEST (AppDataFolders, UserFoldersAreCreatedAndTheFactoryFolderOnlyFound)
{
    const ravo::test::FakeSystemFolders folders;
    const auto config = folders.root.getChildFile ("config");

    // The user data folder is created as well as returned.
    EXPECT_EQ (cv::pluginCore::getUserDataFolder ("Corvel", "Ravo"), config.getChildFile ("Corvel/Ravo"));
    EXPECT_TRUE (config.getChildFile ("Corvel/Ravo").isDirectory());
    EXPECT_EQ (cv::pluginCore::getSharedDataFolder ("Corvel", "Ravo"), config.getChildFile ("Corvel/Ravo"));

    EXPECT_EQ (cv::pluginCore::getUserPresetsFolder ("Corvel", "Ravo"), juce::File());
    config.getChildFile ("Corvel/Ravo/presets").createDirectory();
    EXPECT_EQ (cv::pluginCore::getUserPresetsFolder ("Corvel", "Ravo"), config.getChildFile ("Corvel/Ravo/presets"));
    EXPECT_EQ (cv::pluginCore::getDesignerPresetsFolder ("Corvel", "Ravo"), juce::File());

    const auto factory = folders.root.getChildFile ("data/Corvel/Ravo/presets");
    EXPECT_EQ (cv::pluginCore::getFactoryPresetsFolder ("Corvel", "Ravo"), juce::File());
    // Looking up the factory folder must not create it.
    EXPECT_FALSE (factory.exists());
    factory.createDirectory();
    EXPECT_EQ (cv::pluginCore::getFactoryPresetsFolder ("Corvel", "Ravo"), factory);

    EXPECT_EQ (cv::pluginCore::findUserAppDataFolder ("Corvel"), config.getChildFile ("Corvel"));
    EXPECT_EQ (cv::pluginCore::findUserAppDataFolder ("Nobody"), juce::File());
    EXPECT_EQ (cv::pluginCore::findCommonAppDataFolder ("Corvel"), folders.root.getChildFile ("data/Corvel"));
    EXPECT_EQ (cv::pluginCore::findCommonAppDataFolder ("Nobody"), juce::File());
}

TEST (AppDataFolders, AFailedLookupCreatesNothingAtTheFilesystemRoot)
{
    const auto atRoot = juce::File ("/Corvel");
    // Recorded first so that the check at the end only runs when /Corvel was absent beforehand; an
    // existing folder there would otherwise fail the test.
    const auto existedBefore = atRoot.exists();
    // With true, each lookup below is expected to return an empty File rather than a path under
    // the filesystem root.
    const ravo::test::FakeSystemFolders folders (true);

    EXPECT_EQ (cv::pluginCore::getUserAppDataFolder(), juce::File());
    EXPECT_EQ (cv::pluginCore::getUserDataFolder ("Corvel", "Ravo"), juce::File());
    EXPECT_EQ (cv::pluginCore::getSharedDataFolder ("Corvel", "Ravo"), juce::File());
    EXPECT_EQ (cv::pluginCore::getUserPresetsFolder ("Corvel", "Ravo"), juce::File());
    EXPECT_EQ (cv::pluginCore::findUserAppDataFolder ("Corvel"), juce::File());

    if (! existedBefore)
    {
        EXPECT_FALSE (atRoot.exists());
    }
}
