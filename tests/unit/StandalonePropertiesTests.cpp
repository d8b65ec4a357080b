// The Standalone's own properties file (~/.config/Ravo.settings) as outside input: whatever the
// user or another program left there, the Standalone starts, with that file's values when it is
// a good one, else with the defaults, the file moved aside next to it unless the user made it
// read-only. The files that would crash or hang the program are tried on the built program in a
// child process, with a home folder of its own.

#include "EditorTestHelpers.h"
#include "OutsideFileHelpers.h"
#include "ScratchFolder.h"
#include "common/IsolatedEnvironment.h"
#include "framework/platform/FileWriteLock.h"
#include "framework/standalone/StandaloneProperties.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

// The process's own environment, null-terminated as POSIX gives it; the StandaloneProgram
// constructor copies from it to build the child's environment.
extern char** environ;

using cv::pluginCore::StandaloneProperties;
namespace fs = std::filesystem;
using namespace ravo::test;

namespace
{
    // A well-formed properties document with a plain value (windowX is 12) and an XML-valued one
    // (audioSetup); the tests check both to tell whether a file's values were used.
    const std::string goodFile = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                 "\n<PROPERTIES>\n  <VALUE name=\"windowX\" val=\"12\"/>\n  <VALUE name=\"audioSetup\">\n"
                                 "    <DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"Built-in\"/>\n  </VALUE>\n</PROPERTIES>\n";

    std::string nested (int depth)
    {
        // Opens depth <a> elements inside a VALUE and closes none of them, nor VALUE or
        // PROPERTIES, so the text is both deep and unterminated; depth 2 ends in <VALUE
        // name="x"><a><a>.
        return R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="x">)" + juce::String::repeatedString ("<a>", depth).toStdString();
    }

    /** The plug-in's state in the properties, as JUCE's own functions read it back. */
    std::unique_ptr<juce::XmlElement> storedState (const juce::File& propertiesFile)
    {
        const auto document = juce::parseXML (propertiesFile);
        // No document (missing or unparseable file) means no state.
        if (document == nullptr)
            return nullptr;

        for (auto* value : document->getChildWithTagNameIterator ("VALUE"))
        {
            juce::MemoryBlock state;

            // The first VALUE named filterState whose val decodes as base64 is taken; the decoded
            // bytes are JUCE's binary form of the XML state, which getXmlFromBinary turns back
            // into an element.
            if (value->getStringAttribute ("name") == "filterState" && state.fromBase64Encoding (value->getStringAttribute ("val")))
                return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        }

        return nullptr;
    }

    /** The choices in a stored state, as "mode fftSize drawMode freqScale colourMap" indices. */
    juce::String storedChoices (const juce::XmlElement& state)
    {
        juce::StringArray values;

        // The ids are read in a fixed order so the result is compared by position; a missing
        // PARAMS child or id adds nothing, so the string gets shorter rather than keeping a gap.
        for (const auto* id : { "mode", "fftSize", "drawMode", "freqScale", "colourMap" })
            if (const auto* params = state.getChildByName ("PARAMS"))
                if (const auto* param = params->getChildByAttribute ("id", id))
                    values.add (juce::String (param->getDoubleAttribute ("value")));

        return values.joinIntoString (" ");
    }

    /** The built Standalone in a child process with a home folder of its own, on the test's
        display; what it prints goes to a file in that folder.
    */
    class StandaloneProgram
    {
    public:
        explicit StandaloneProgram (const juce::File& homeToUse)
            : home (homeToUse)
        {
            std::vector<std::string> variables;

            // Every variable is copied except HOME and those starting XDG_; the child gets them
            // only from homeVariables for its own home, so none of the parent's values are left
            // alongside.
            for (auto** variable = environ; *variable != nullptr; ++variable)
                if (const std::string text (*variable); text.rfind ("HOME=", 0) != 0 && text.rfind ("XDG_", 0) != 0)
                    variables.push_back (text);

            for (const auto& [name, value] : ravo::test::homeVariables (toPath (home)))
                variables.push_back (name + "=" + value);

            // These pointers point into the strings held by variables, which must stay alive until
            // posix_spawn has run; the trailing null ends the list.
            std::vector<char*> environment;
            for (auto& variable : variables)
                environment.push_back (variable.data());
            environment.push_back (nullptr);

            std::string program (RAVO_STANDALONE_PATH);
            char* arguments[] { program.data(), nullptr };

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            // The child's stdout is created or truncated as output.txt in its home, then stderr is
            // duplicated onto it; the dup2 must come after the open, so both streams land in the
            // one file.
            posix_spawn_file_actions_addopen (&actions, 1, getOutputFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2 (&actions, 1, 2);

            // A failed spawn leaves pid at 0, so started() is false and isRunning() and the
            // destructor do nothing.
            if (posix_spawn (&pid, program.c_str(), &actions, nullptr, arguments, environment.data()) != 0)
                pid = 0;

            posix_spawn_file_actions_destroy (&actions);
        }

        ~StandaloneProgram()
        {
            // A child still running is killed and reaped, so no process outlives the test and
            // status holds how it ended.
            if (isRunning())
            {
                kill (pid, SIGKILL);
                waitpid (pid, &status, 0);
            }
        }

        bool started() const { return pid > 0; }

        bool isRunning()
        {
            if (pid <= 0 || ended)
                return false;

            // A non-blocking poll; once waitpid returns the pid the child is reaped and ended
            // latches, so waitpid is never called on that pid again.
            ended = waitpid (pid, &status, WNOHANG) == pid;
            return ! ended;
        }

        /** Asks it to quit, as Ctrl+C in its terminal does, and waits for it to end. */
        bool quit (int timeoutMs)
        {
            kill (pid, SIGINT);

            // The deadline is taken once on JUCE's millisecond counter; the loop polls every 10 ms
            // and gives up with false, leaving the child to the destructor's SIGKILL.
            for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs; isRunning();)
            {
                if (juce::Time::getMillisecondCounter() > end)
                    return false;

                juce::Thread::sleep (10);
            }

            return true;
        }

        /** How it ended: "exit 0", "signal 11". */
        juce::String getEnd() const
        {
            if (! ended)
                return "running";

            // A child that died from a signal reads as "signal 11" for a segmentation fault; one
            // that quit normally reads as "exit 0".
            return WIFSIGNALED (status) ? "signal " + juce::String (WTERMSIG (status)) : "exit " + juce::String (WEXITSTATUS (status));
        }

        juce::File getOutputFile() const { return home.getChildFile ("output.txt"); }

    private:
        juce::File home;
        pid_t pid = 0;
        int status = 0;
        bool ended = false;
    };
} // namespace

TEST (StandaloneProperties, FilesThatWouldCrashOrHangTheProgramAreSetAsideAndItStartsWithDefaults)
{
    // The program opens a window, so without a screen there is nothing to run.
    CV_SKIP_WITHOUT_SCREEN();

    struct Case
    {
        const char* name;
        Thing thing;
        std::string text;
    } const cases[] {
        { "60000 levels of nesting", Thing::text, nested (60'000) },
        { "a processing instruction before text", Thing::text, R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="x"><?a b?>text</VALUE></PROPERTIES>)" },
        { "an entity that names itself", Thing::text, R"(<?xml version="1.0"?><!DOCTYPE PROPERTIES [<!ENTITY a "&a;&a;">]><PROPERTIES><VALUE name="x" val="&a;"/></PROPERTIES>)" },
        { "a named pipe", Thing::pipe, {} },
    };

    const auto check = [] (const Case& c, const juce::File& home)
    {
        const auto file = home.getChildFile (".config/Ravo.settings");
        const auto aside = home.getChildFile (".config/Ravo.settings.refused");
        // The case's kind of thing is made at the settings path, and its snapshot is taken before
        // the program starts, so it can be compared with what is set aside.
        make (c.thing, c.text, file);
        const Snapshot before (file);

        {
            StandaloneProgram program (home);
            ASSERT_TRUE (program.started());

            // Up and running: the file is out of the way and the program goes on, where JUCE's
            // parser would crash on these files at once or stay busy with them for ever.
            const auto setAside = cv::testing::runUntil ([&]
                                                         { return aside.exists() || ! program.isRunning(); },
                                                         30'000);
            // The wait also ends when the program dies, so setAside alone does not prove survival;
            // both must hold, and getEnd tells a crash from an exit.
            EXPECT_TRUE (setAside && program.isRunning()) << program.getEnd();
            // Half a second more catches a crash that comes just after the file was moved aside;
            // on failure the program's output is printed too.
            juce::Thread::sleep (500);
            ASSERT_TRUE (program.isRunning()) << program.getEnd() << "\n"
                                              << program.getOutputFile().loadFileAsString();

            // SIGINT must end it normally within 20 seconds, with exit status 0.
            EXPECT_TRUE (program.quit (20'000));
            EXPECT_EQ (program.getEnd(), juce::String ("exit 0"));
        }

        // The program is gone by here; the file beside the new one must match the snapshot of the
        // original, a pipe included.
        ASSERT_TRUE (Snapshot (aside) == before) << "kept as it was, next to the new file";

        // One line says so, naming both files.
        const auto output = juce::StringArray::fromLines (home.getChildFile ("output.txt").loadFileAsString());
        const auto said = output.joinIntoString ("\n");
        int lines = 0;

        for (const auto& line : output)
            if (line.contains ("could not read its settings file"))
            {
                // Lines are counted so that a message printed twice fails as surely as none.
                ++lines;
                EXPECT_TRUE (line.contains (file.getFullPathName()) && line.contains (aside.getFullPathName())) << line;
            }

        EXPECT_EQ (lines, 1) << said;

        // The new file holds the state of a new instance: Enhanced, 2048, Static, Log, the first map.
        const auto state = storedState (file);
        ASSERT_NE (state, nullptr) << file.loadFileAsString();
        // The indices follow storedChoices' fixed order.
        EXPECT_EQ (storedChoices (*state), juce::String ("1 3 0 1 0"));
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The ScratchFolder temporary lives until the end of this statement, so each case's home
        // exists for the whole of check.
        check (c, ScratchFolder ("ravo-standalone-home-").get());
    }
}

TEST (StandaloneProperties, BadOrProtectedFilesGiveDefaultsOrTheirValuesAndAreKept)
{
    struct Case
    {
        const char* name;
        Thing thing;
        std::string text;
        bool readOnly;
        bool withItsValues;
        Afterwards afterwards;
    };

    auto huge = goodFile;
    // The value of filterState alone is maxFileSize bytes, so the well-formed document exceeds the
    // limit by the rest of goodFile and the markup.
    huge.insert (huge.find ("</PROPERTIES>"), "<VALUE name=\"filterState\" val=\"" + std::string (StandaloneProperties::maxFileSize, 'A') + "\"/>");

    using A = Afterwards;
    // Per case: whether it is read-only, whether its values (windowX 12, audioSetup) must be read,
    // and what becomes of the file; an empty file is replaced without being set aside, and a
    // read-only one is left as it is, garbage or not.
    const Case cases[] {
        { "a good file", Thing::text, goodFile, false, true, A::replaced },
        { "a good file with a byte-order mark", Thing::text, "\xef\xbb\xbf" + goodFile, false, true, A::replaced },
        { "empty", Thing::text, {}, false, false, A::replaced },
        { "garbage", Thing::text, "garbage", false, false, A::setAside },
        { "not UTF-8", Thing::text, "<PROPERTIES><VALUE name=\"windowX\" val=\"\xff\xfe\"/></PROPERTIES>", false, false, A::setAside },
        { "XML of another kind", Thing::text, R"(<settings windowX="12"/>)", false, false, A::setAside },
        { "a broken properties document", Thing::text, R"(<?xml version="1.0"?><PROPERTIES><VALUE name="windowX")", false, false, A::setAside },
        { "deep nesting within the size limit", Thing::text, nested (2'000), false, false, A::setAside },
        { "larger than the limit", Thing::text, huge, false, false, A::setAside },
        { "a folder", Thing::folder, {}, false, false, A::setAside },
        { "a read-only good file", Thing::text, goodFile, true, true, A::leftAsItIs },
        { "a read-only file of garbage", Thing::text, "garbage", true, false, A::leftAsItIs },
    };

    // The test process's own home folder, where ~ leads.
    const juce::File file ("~/.config/Ravo.settings");
    const auto folder = file.getParentDirectory();

    const auto check = [&] (const Case& c)
    {
        make (c.thing, c.text, file);

        // Read permission only, for owner and group: nobody may write it, so the save at the end
        // cannot replace it.
        if (c.readOnly)
            fs::permissions (toPath (file), fs::perms::owner_read | fs::perms::group_read);

        // Both are taken before the properties load, so expectAfterwards sees the file as made and
        // every message from loading and saving.
        const Snapshot before (file);
        LogCapture log;

        {
            StandaloneProperties properties;
            auto* settings = properties.get();
            ASSERT_NE (settings, nullptr);
            EXPECT_EQ (settings->getValue ("windowX", "none"), c.withItsValues ? "12" : "none");
            EXPECT_EQ (settings->getXmlValue ("audioSetup") != nullptr, c.withItsValues);

            // The file is read back only after this block, once the properties are destroyed;
            // monitorInput in it shows that a save happened.
            settings->setValue ("monitorInput", true);
        }

        const auto saved = juce::parseXML (file);
        const auto savedValue = [&] (const char* key)
        {
            if (saved != nullptr)
                if (const auto* value = saved->getChildByAttribute ("name", key))
                    return value->getStringAttribute ("val");

            // An unreadable file and a missing key both give "(none)".
            return juce::String ("(none)");
        };

        expectAfterwards (c.afterwards, file, before, log, c.withItsValues);

        // A file left as it is keeps its old text, so the new values are checked only where it was
        // rewritten.
        if (c.afterwards != A::leftAsItIs)
        {
            EXPECT_EQ (savedValue ("monitorInput"), "1");
            EXPECT_EQ (savedValue ("windowX"), c.withItsValues ? "12" : "(none)");
        }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts without the folder, so no set-aside file or folder from an earlier case
        // is carried over.
        folder.deleteRecursively();
        check (c);
    }

    folder.deleteRecursively();
}

TEST (StandaloneProperties, SavesUnderTheWriteLockThroughALinkAndClearsWhatKilledSavesLeft)
{
    const juce::File link ("~/.config/Ravo.settings");
    const auto folder = link.getParentDirectory();
    const auto dotfiles = juce::File ("~/dotfiles");
    const auto target = dotfiles.getChildFile ("Ravo.settings");
    const auto savedValue = [] (const juce::File& f)
    {
        const auto xml = juce::parseXML (f);
        const auto* value = xml != nullptr ? xml->getChildByAttribute ("name", "monitorInput") : nullptr;
        return value != nullptr ? value->getStringAttribute ("val") : juce::String ("(none)");
    };

    folder.deleteRecursively();
    dotfiles.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory() && dotfiles.createDirectory());
    ASSERT_TRUE (target.replaceWithText (goodFile));
    // The settings path is a symbolic link to the real file in dotfiles; the checks after the
    // saves require the link to stay a link and the target to get the value.
    fs::create_symlink (toPath (target), toPath (link));

    // What a save killed between writing and renaming leaves beside the file it writes.
    const auto leftOver = dotfiles.getChildFile ("Ravo_temp1f2e3d.settings");
    // The name matches the *_temp* pattern counted at the end.
    ASSERT_TRUE (leftOver.replaceWithText ("<PROPERTIES>"));

    {
        StandaloneProperties properties;
        EXPECT_EQ (properties.get()->getValue ("windowX"), "12") << "read through the link";
        properties.get()->setValue ("monitorInput", true);

        {
            // Another process saving: nothing is written meanwhile, its temporary file stays.
            const cv::pluginCore::FileWriteLock otherWriter (target, 0);
            ASSERT_TRUE (otherWriter.isLocked());
            properties.save();
            EXPECT_EQ (savedValue (target), "(none)");
            EXPECT_TRUE (leftOver.existsAsFile());
        }

        // With the lock released this save writes through the link; the properties are then
        // destroyed at the end of the block.
        properties.save();
    }

    EXPECT_TRUE (link.isSymbolicLink()) << "the link stays";
    EXPECT_EQ (savedValue (target), "1");
    // The left-over temporary file is gone, and no other *_temp* file remains.
    EXPECT_FALSE (leftOver.exists());
    EXPECT_EQ (dotfiles.getNumberOfChildFiles (juce::File::findFiles, "*_temp*"), 0);

    // Both folders are removed so later tests start without them.
    folder.deleteRecursively();
    dotfiles.deleteRecursively();
}
