#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace cv::pluginCore
{
    /** Runs a save shortly after a change, on a thread of its own: the change reaches the disk
        while the process runs, however it ends later, and no host, message or audio thread waits
        for the disk. A burst of changes is saved once, when no change has come for saveDelayMs.

        The thread starts with the first change and lives until stop() or the destructor, so
        whatever the save uses must outlive this object.
    */
    class SettingsSaveThread : private juce::Thread
    {
    public:
        explicit SettingsSaveThread (std::function<void()> saveToRun);
        ~SettingsSaveThread() override;

        /** Any thread but the audio thread: something changed, save it soon. */
        void saveSoon();

        /** Waits for a save in progress to end and stops the thread without saving again. */
        void stop();

        static constexpr int saveDelayMs = 10;

    private:
        void run() override;

        const std::function<void()> save;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsSaveThread)
    };
} // namespace cv::pluginCore
