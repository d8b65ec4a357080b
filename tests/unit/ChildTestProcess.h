#pragma once

// Other processes that share a folder with the test: this test program run again, running one
// disabled test. The parent talks to a child through files in the shared folder, the child to
// the parent through lines on its output. A child's settings live in the shared folder's
// "config" folder; its private run folder lies in the parent's temporary folder, so that what a
// killed child leaves goes with the parent's run.

#include "framework/platform/SystemFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace ravo::test
{
    inline constexpr const char* sharedFolderVariable = "RAVO_TEST_SHARED_FOLDER";
    inline constexpr const char* childValueVariable = "RAVO_TEST_CHILD_VALUE";

    /** The parent's handle on a child process. */
    class ChildTestProcess
    {
    public:
        /** Starts the child running <suite>.DISABLED_<name>, given as "suite.name". */
        ChildTestProcess (const juce::File& sharedFolder, const juce::String& testName, const juce::String& value = {})
        {
            started = process.start ({ "env",
                                       juce::String (sharedFolderVariable) + "=" + sharedFolder.getFullPathName(),
                                       juce::String (childValueVariable) + "=" + value,
                                       juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                       "--gtest_filter=" + testName.upToFirstOccurrenceOf (".", true, false) + "DISABLED_" + testName.fromFirstOccurrenceOf (".", false, false),
                                       "--gtest_also_run_disabled_tests" },
                                     juce::ChildProcess::wantStdOut);
        }

        ~ChildTestProcess()
        {
            if (process.isRunning())
                kill();
        }

        /** Reads the child's output up to its line that starts with prefix; the rest of that line,
            or "(ended)" when the child ended first.
        */
        juce::String waitForLine (const juce::String& prefix)
        {
            // A byte at a time: a larger read would wait for more output than the child writes.
            for (juce::String line; started;)
            {
                char c = 0;

                if (process.readProcessOutput (&c, 1) != 1)
                    break;

                if (c != '\n')
                {
                    line += c;
                    continue;
                }

                output << line << "\n";

                if (line.startsWith (prefix))
                    return line.fromFirstOccurrenceOf (prefix, false, false).trim();

                line.clear();
            }

            return "(ended)";
        }

        /** Waits for the child to end by itself; true when it passed. */
        bool finish()
        {
            waitForLine ("(no such line)");

            // JUCE gives a child that a signal ended the exit code 0 too: it passed only when its
            // test said so.
            return process.waitForProcessToFinish (10000) && process.getExitCode() == 0
                   && output.contains ("[  PASSED  ] 1 test.");
        }

        /** SIGKILL: nothing of the child runs after this. */
        void kill()
        {
            process.kill();
            process.waitForProcessToFinish (10000);
        }

        bool isRunning() const { return process.isRunning(); }

        /** Everything the child said, for failure messages. */
        juce::String output;

    private:
        juce::ChildProcess process;
        bool started = false;
    };

    /** The child's side. */
    struct ChildTestSide : public cv::pluginCore::platform::SystemFolders
    {
        ChildTestSide()
        {
            // Run by hand, without a parent: nothing is written anywhere.
            if (! getSharedFolder().isDirectory())
                std::exit (1);
        }

        static juce::File getSharedFolder() { return juce::File (juce::SystemStats::getEnvironmentVariable (sharedFolderVariable, {})); }
        static juce::String getValue() { return juce::SystemStats::getEnvironmentVariable (childValueVariable, {}); }

        static void say (const juce::String& line) { std::cout << line << std::endl; }

        /** Waits for the parent to make a file of that name in the shared folder. */
        static bool waitForSignal (const juce::String& name, int timeoutMs = 20000)
        {
            for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs; ! getSharedFolder().getChildFile (name).exists();)
            {
                if (juce::Time::getMillisecondCounter() > end)
                    return false;

                juce::Thread::sleep (2);
            }

            return true;
        }

        juce::File getUserConfigFolder() const override { return getSharedFolder().getChildFile ("config"); }
        juce::Array<juce::File> getSystemDataFolders() const override { return {}; }

        const cv::pluginCore::platform::ScopedSystemFolders scope { *this };
    };
} // namespace ravo::test
