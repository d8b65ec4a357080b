#pragma once

// Files the program did not write itself, made for a test and looked at afterwards: what is at a
// path before and after, what the program logs meanwhile.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace ravo::test
{
    inline std::filesystem::path toPath (const juce::File& f) { return f.getFullPathName().toStdString(); }

    /** Takes what is written to the log while it lives. */
    struct LogCapture : public juce::Logger
    {
        LogCapture() { setCurrentLogger (this); }
        ~LogCapture() override { setCurrentLogger (nullptr); }
        void logMessage (const juce::String& message) override { lines.add (message); }

        juce::StringArray lines;
    };

    /** The type, permissions and bytes of whatever is at a path, without following a link. */
    struct Snapshot
    {
        explicit Snapshot (const juce::File& f)
        {
            std::error_code error;
            const auto status = std::filesystem::symlink_status (toPath (f), error);
            type = status.type();
            permissions = status.permissions();

            if (type == std::filesystem::file_type::regular)
                f.loadFileAsData (content);
        }

        bool operator== (const Snapshot& other) const { return type == other.type && permissions == other.permissions && content == other.content; }

        std::filesystem::file_type type;
        std::filesystem::perms permissions;
        juce::MemoryBlock content;
    };

    enum class Thing
    {
        text,     // a file holding the case's text
        pipe,     // a named pipe
        folder,   // a folder
        linkLoop, // a symbolic link to itself
        hugeFile  // a file holding the case's text, made 50 MB long
    };

    /** Makes the thing at that path, and the folder it is in. */
    inline void make (Thing thing, const std::string& text, const juce::File& f)
    {
        f.getParentDirectory().createDirectory();

        switch (thing)
        {
            case Thing::text:
                f.replaceWithData (text.data(), text.size());
                break;
            case Thing::pipe:
                ASSERT_EQ (mkfifo (f.getFullPathName().toRawUTF8(), 0644), 0);
                break;
            case Thing::folder:
                f.getChildFile ("inside").create();
                break;
            case Thing::linkLoop:
                std::filesystem::create_symlink (toPath (f), toPath (f));
                break;
            case Thing::hugeFile:
                f.replaceWithData (text.data(), text.size());
                std::filesystem::resize_file (toPath (f), 50 * 1024 * 1024);
                break;
        }
    }

    /** What becomes of a file the program reads and then saves its settings to. */
    enum class Afterwards
    {
        setAside,  // moved next to it, a new file saved in its place
        replaced,  // read, and a new file saved in its place
        leftAsItIs // read-only: never written or moved
    };

    /** Checks what is at the file and next to it, and what was logged, once the program has
        read the file, whose snapshot is before, and saved. A file set aside is logged in one
        line naming both; one left as it was is logged only when it gave no values.
    */
    inline void expectAfterwards (Afterwards afterwards, const juce::File& file, const Snapshot& before, const LogCapture& log, bool withItsValues)
    {
        const auto aside = file.getSiblingFile (file.getFileName() + ".refused");

        switch (afterwards)
        {
            case Afterwards::setAside:
                EXPECT_TRUE (Snapshot (aside) == before) << "kept, as it was, next to the new file";
                ASSERT_EQ (log.lines.size(), 1);
                EXPECT_TRUE (log.lines[0].contains (file.getFullPathName()) && log.lines[0].contains (aside.getFullPathName())) << log.lines[0];
                break;

            case Afterwards::replaced:
                EXPECT_FALSE (std::filesystem::exists (std::filesystem::symlink_status (toPath (aside))));
                EXPECT_TRUE (log.lines.isEmpty()) << log.lines.joinIntoString ("\n");
                break;

            case Afterwards::leftAsItIs:
                EXPECT_TRUE (Snapshot (file) == before);
                EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "nothing written beside it";
                EXPECT_EQ (log.lines.size(), withItsValues ? 0 : 1) << log.lines.joinIntoString ("\n");
                break;
        }
    }
} // namespace ravo::test
