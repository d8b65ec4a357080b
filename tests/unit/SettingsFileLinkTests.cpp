// A settings file that is a symbolic link, as a folder of dotfiles gives: saves go to the file
// the link points to, and the link stays.

#include "SettingsFileFixture.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"

#include <sys/stat.h>

#include <filesystem>

using cv::pluginCore::PluginGlobalSettings;
namespace Keys = cv::pluginCore::SettingsKeys;
namespace fs = std::filesystem;

namespace
{
    const juce::String goodText = R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="700"/></VALUE></PROPERTIES>)";

    fs::path toPath (const juce::File& f) { return f.getFullPathName().toStdString(); }

    juce::String linkText (const juce::File& link)
    {
        std::error_code error;
        return fs::is_symlink (fs::symlink_status (toPath (link), error)) ? juce::String (fs::read_symlink (toPath (link)).string()) : "(not a link)";
    }

    /** The names in a folder, sorted, between spaces. */
    juce::String namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names.joinIntoString (" ");
    }
} // namespace

TEST_F (SettingsFile, ALinkedFileIsWrittenThroughAndTheLinkStays)
{
    enum class Target
    {
        good,     // holds settings
        missing,  // a dangling link into a folder that exists
        noFolder, // a dangling link into a folder that does not
        readOnly, // a read-only file
        garbage   // something we could not have written
    };

    const struct
    {
        const char* name;
        const char* link;    // the link's text, relative to the settings folder or absolute
        const char* through; // an intermediate link in the dotfiles folder, or none
        Target target;
    } cases[] {
        { "absolute link", "$/dotfiles/Ravo.settings", nullptr, Target::good },
        { "relative link", "../../../dotfiles/Ravo.settings", nullptr, Target::good },
        { "a chain of links", "../../../dotfiles/current.settings", "Ravo.settings", Target::good },
        { "dangling link", "../../../dotfiles/Ravo.settings", nullptr, Target::missing },
        { "dangling link into no folder", "../../../nowhere/Ravo.settings", nullptr, Target::noFolder },
        { "link to a read-only file", "../../../dotfiles/Ravo.settings", nullptr, Target::readOnly },
        { "link to garbage", "../../../dotfiles/Ravo.settings", nullptr, Target::garbage },
    };

    const auto folder = file().getParentDirectory();
    const auto dotfiles = folders.root.getChildFile ("dotfiles");
    const auto target = dotfiles.getChildFile ("Ravo.settings");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        folder.deleteRecursively();
        dotfiles.deleteRecursively();
        folder.createDirectory();

        if (c.target != Target::noFolder)
            dotfiles.createDirectory();

        if (c.target == Target::good || c.target == Target::readOnly)
            target.replaceWithText (goodText);
        else if (c.target == Target::garbage)
            target.replaceWithText ("garbage");

        if (c.target == Target::readOnly)
            fs::permissions (toPath (target), fs::perms::owner_read | fs::perms::group_read);

        if (c.through != nullptr)
            fs::create_symlink (c.through, toPath (dotfiles.getChildFile ("current.settings")));

        const auto linkTo = juce::String (c.link).replace ("$", folders.root.getFullPathName());
        fs::create_symlink (linkTo.toStdString(), toPath (file()));

        {
            PluginGlobalSettings settings;
            EXPECT_EQ (settings.getProperty (Keys::defaultWidth, "-1").toString(), c.target == Target::good || c.target == Target::readOnly ? "700" : "-1");
            settings.setProperty (Keys::defaultHeight, "321");
            juce::Thread::sleep (50);
        }

        EXPECT_EQ (linkText (file()), linkTo) << "the link stays as it was";
        EXPECT_EQ (namesIn (folder), "Ravo.settings") << "nothing written beside the link";

        switch (c.target)
        {
            case Target::good:
            case Target::missing:
                EXPECT_EQ (stored ("defaultHeight"), "321");
                EXPECT_EQ (stored ("defaultWidth"), c.target == Target::good ? "700" : "(none)");
                EXPECT_TRUE (fs::is_regular_file (fs::symlink_status (toPath (target))));
                EXPECT_EQ (namesIn (dotfiles), c.through != nullptr ? ".Ravo.settings.lock Ravo.settings current.settings" : ".Ravo.settings.lock Ravo.settings");
                break;

            case Target::noFolder:
                EXPECT_FALSE (folders.root.getChildFile ("nowhere").exists()) << "no folder made where the link points";
                break;

            case Target::readOnly:
                EXPECT_EQ (target.loadFileAsString(), goodText);
                EXPECT_EQ (namesIn (dotfiles), "Ravo.settings");
                break;

            case Target::garbage:
                EXPECT_EQ (dotfiles.getChildFile ("Ravo.settings.refused").loadFileAsString(), "garbage") << "kept beside the file it was";
                EXPECT_EQ (stored ("defaultHeight"), "321");
                EXPECT_EQ (stored ("defaultWidth"), "(none)");
                break;
        }
    }
}
