// Settings files the plug-in could not have written, and ones the user protected: every one
// gives the defaults or its own values, never takes the process down or holds it up, and is
// kept as it was.

#include "OutsideFileHelpers.h"
#include "SettingsFileFixture.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"

#include <filesystem>

using cv::pluginCore::PluginGlobalSettings;
namespace Keys = cv::pluginCore::SettingsKeys;
namespace fs = std::filesystem;
using namespace ravo::test;

namespace
{
    const juce::String validText = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                   "\n<PROPERTIES><VALUE name=\"settings\"><settings defaultWidth=\"700\"/></VALUE></PROPERTIES>\n";

    enum class ReadOnly
    {
        no,
        file,
        folder
    };

    enum class Ends
    {
        withDefaults,
        withItsValues
    };

    struct Case
    {
        const char* name;
        Thing thing;
        std::string text;
        ReadOnly readOnly;
        Ends ends;
        Afterwards afterwards;
    };

    void make (const Case& c, const juce::File& f)
    {
        ravo::test::make (c.thing, c.text, f);

        if (c.readOnly == ReadOnly::file)
            fs::permissions (toPath (f), fs::perms::owner_read | fs::perms::group_read);
        else if (c.readOnly == ReadOnly::folder)
            fs::permissions (toPath (f.getParentDirectory()), fs::perms::owner_read | fs::perms::owner_exec);
    }
} // namespace

TEST_F (SettingsFile, BadOrProtectedFilesGiveDefaultsOrTheirValuesAndAreKept)
{
    const auto nested = [] (int depth)
    { return "<PROPERTIES><VALUE name=\"settings\">" + juce::String::repeatedString ("<a>", depth).toStdString(); };

    const auto good = validText.toStdString();
    constexpr auto entities = R"(<?xml version="1.0"?><!DOCTYPE PROPERTIES [<!ENTITY a "&a;&a;">]><PROPERTIES><VALUE name="settings" val="&a;"/></PROPERTIES>)";
    constexpr auto valueNotXml = R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings" val="&lt;settings defaultWidth="/></PROPERTIES>)";

    using T = Thing;
    using R = ReadOnly;
    using E = Ends;
    using A = Afterwards;

    const Case cases[] {
        { "deep nesting, within the size limit", T::text, nested (20'000), R::no, E::withDefaults, A::setAside },
        { "deep nesting, 60000 levels", T::text, nested (60'000), R::no, E::withDefaults, A::setAside },
        { "entity expansion", T::text, entities, R::no, E::withDefaults, A::setAside },
        { "a named pipe", T::pipe, {}, R::no, E::withDefaults, A::setAside },
        { "a folder", T::folder, {}, R::no, E::withDefaults, A::setAside },
        { "a link loop", T::linkLoop, {}, R::no, E::withDefaults, A::setAside },
        { "50 MB", T::hugeFile, good, R::no, E::withDefaults, A::setAside },
        { "garbage", T::text, "garbage", R::no, E::withDefaults, A::setAside },
        { "not UTF-8", T::text, "\xff\xfe garbage", R::no, E::withDefaults, A::setAside },
        { "XML of another kind", T::text, R"(<settings defaultWidth="700"/>)", R::no, E::withDefaults, A::setAside },
        { "a broken properties document", T::text, R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings")", R::no, E::withDefaults, A::setAside },
        { "empty", T::text, {}, R::no, E::withDefaults, A::replaced },
        { "a settings value that is not XML", T::text, valueNotXml, R::no, E::withDefaults, A::replaced },
        { "a good file", T::text, good, R::no, E::withItsValues, A::replaced },
        { "a good file with a byte-order mark", T::text, "\xef\xbb\xbf" + good, R::no, E::withItsValues, A::replaced },
        { "a read-only file", T::text, good, R::file, E::withItsValues, A::leftAsItIs },
        { "a file in a read-only folder", T::text, good, R::folder, E::withItsValues, A::leftAsItIs },
        { "a read-only file of garbage", T::text, "garbage", R::file, E::withDefaults, A::leftAsItIs },
    };

    const auto folder = file().getParentDirectory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        folder.deleteRecursively();
        folder.createDirectory();
        make (c, file());
        const Snapshot before (file());

        LogCapture log;
        {
            PluginGlobalSettings settings;
            EXPECT_EQ (settings.getProperty (Keys::defaultWidth, "-1").toString(), c.ends == Ends::withItsValues ? "700" : "-1");

            // A change, and time for it to be saved; the last handle then saves once more.
            settings.setProperty (Keys::defaultHeight, "321");
            juce::Thread::sleep (50);
        }

        expectAfterwards (c.afterwards, file(), before, log, c.ends == Ends::withItsValues);

        if (c.afterwards != A::leftAsItIs)
        {
            EXPECT_EQ (stored ("defaultHeight"), "321");
            EXPECT_EQ (stored ("defaultWidth"), c.ends == Ends::withItsValues ? "700" : "(none)");
        }

        fs::permissions (toPath (folder), fs::perms::owner_all);
    }
}

TEST_F (SettingsFile, AFileSetAsideBeforeIsNotOverwritten)
{
    write ("garbage one");
    {
        const PluginGlobalSettings settings;
    }

    write ("garbage two");
    {
        const PluginGlobalSettings settings;
    }

    EXPECT_EQ (file().getSiblingFile ("Ravo.settings.refused").loadFileAsString(), "garbage one");
    EXPECT_EQ (file().getParentDirectory().findChildFiles (juce::File::findFiles, false, "Ravo.settings*.refused").size(), 2);
}
