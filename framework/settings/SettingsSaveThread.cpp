#include "SettingsSaveThread.h"

namespace cv::pluginCore
{
    SettingsSaveThread::SettingsSaveThread (std::function<void()> saveToRun)
        : juce::Thread ("Settings Saver")
        , save (std::move (saveToRun))
    {
    }

    SettingsSaveThread::~SettingsSaveThread()
    {
        stop();
    }

    void SettingsSaveThread::saveSoon()
    {
        // Does nothing while the thread runs.
        startThread (juce::Thread::Priority::low);
        notify();
    }

    void SettingsSaveThread::stop()
    {
        // A save is short; cutting one off would leave a temporary file behind.
        stopThread (-1);
    }

    void SettingsSaveThread::run()
    {
        while (! threadShouldExit())
        {
            wait (-1);

            // Each further change restarts the delay.
            while (! threadShouldExit() && wait (saveDelayMs))
            {
            }

            // On the way out the owner saves what is left.
            if (! threadShouldExit())
                save();
        }
    }
} // namespace cv::pluginCore
