// The preset bookkeeping: no preset at first, the dirty flag and who hears about it, and when.

#include "MinimalProcessor.h"

#include <gtest/gtest.h>

#include <thread>

using cv::pluginCore::PresetsManager;

namespace
{
    // Records every dirty-state notification in arrival order, so a test can check how many came
    // and what each one said.
    struct DirtyLog : PresetsManager::Listener
    {
        void presetDirtyStateChanged (PresetsManager&, bool isDirty) override
        {
            // This holds even when the parameter changed on another thread, so notifications must
            // be handed over to the message thread and not sent from the changing thread.
            EXPECT_TRUE (juce::MessageManager::existsAndIsCurrentThread());
            calls.add (isDirty);
        }

        juce::Array<bool> calls;
    };

    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
} // namespace

TEST (PresetsManager, AFreshProcessorHasNoPresetIsCleanAndSavesNoPreset)
{
    ravo::test::MinimalProcessor p;
    EXPECT_EQ (p.getPresetsManager().getCurrentPreset(), juce::File());
    EXPECT_FALSE (p.getPresetsManager().isDirty());

    juce::MemoryBlock state;
    p.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName ("lastPreset"), nullptr);
}

TEST (PresetsManager, TheFirstParameterChangeMarksDirtyOnceAndSetDirtyOnlyReportsChanges)
{
    ravo::test::MinimalProcessor p;
    auto& manager = p.getPresetsManager();
    DirtyLog log;
    manager.addListener (&log);

    auto* gain = p.getParameterTree().getParameter ("gain");
    // Two changes but only one expected call: the flag goes from clean to dirty once, and the
    // second change finds it already dirty and tells nobody.
    gain->setValueNotifyingHost (0.1f);
    gain->setValueNotifyingHost (0.2f);
    EXPECT_TRUE (manager.isDirty());
    EXPECT_EQ (log.calls, juce::Array<bool> ({ true }));

    // The flag is already dirty, so this is no change and no listener is called.
    manager.setDirty (true);
    EXPECT_EQ (log.calls.size(), 1);

    manager.setDirty (false);
    // A repeated false is no change either, so only the first of these two calls is reported.
    manager.setDirty (false);
    EXPECT_EQ (log.calls, juce::Array<bool> ({ true, false }));

    // The log is destroyed before the processor, so it is taken off the manager's listeners while
    // it still exists.
    manager.removeListener (&log);
}

TEST (PresetsManager, ChangesFromOtherThreadsAreToldOnTheMessageThread)
{
    ravo::test::MinimalProcessor p;
    auto& manager = p.getPresetsManager();
    DirtyLog log;
    manager.addListener (&log);

    // As host automation does: the audio thread changes a parameter.
    std::thread ([&p]
                 { p.getParameterTree().getParameter ("gain")->setValueNotifyingHost (0.9f); })
        .join();
    // The flag is set by the time the thread has joined, but the listener has not been told yet:
    // that call waits for the message loop.
    EXPECT_TRUE (manager.isDirty());
    EXPECT_TRUE (log.calls.isEmpty());

    // Runs the message loop in 20 ms slices, at most 50 of them (about one second), and stops as
    // soon as the call arrives, so a missing call fails the check below and does not hang the
    // test.
    for (int i = 0; i < 50 && log.calls.isEmpty(); ++i)
        runMessageLoop (20);
    EXPECT_EQ (log.calls, juce::Array<bool> ({ true }));

    std::thread ([&manager]
                 { manager.setDirty (false); })
        .join();
    // The same wait for the clean notification, which a setDirty on another thread also delivers
    // through the message loop.
    for (int i = 0; i < 50 && log.calls.size() < 2; ++i)
        runMessageLoop (20);
    EXPECT_EQ (log.calls, juce::Array<bool> ({ true, false }));

    manager.removeListener (&log);
}
