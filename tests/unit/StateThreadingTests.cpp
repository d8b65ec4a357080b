// Host saves and loads on a host thread while the editor's side works on the message thread.
// Meant to be run under ThreadSanitizer too (a build with -DRAVO_SANITIZER=thread).

#include "FakeSystemFolders.h"
#include "MinimalProcessor.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using cv::ravo::AudioPluginAudioProcessor;

namespace
{
    std::unique_ptr<AudioPluginAudioProcessor> makeProcessor()
    {
        return std::unique_ptr<AudioPluginAudioProcessor> (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
    }

    juce::MemoryBlock stateWithCleanBounds (const juce::String& bounds)
    {
        auto p = makeProcessor();
        p->getUIView().cleanBounds = bounds;
        juce::MemoryBlock state;
        p->getStateInformation (state);
        return state;
    }
} // namespace

TEST (StateThreading, HostThreadSavesAndLoadsWhileTheMessageThreadEdits)
{
    const ravo::test::FakeSystemFolders folders;
    const juce::MemoryBlock states[] { stateWithCleanBounds ("0 0 100 100"), stateWithCleanBounds ("0 0 200 200") };
    constexpr int rounds = 60;

    auto p = makeProcessor();
    std::atomic<bool> hostDone { false };

    std::thread host ([&]
                      {
                          for (int i = 0; i < rounds; ++i)
                          {
                              juce::MemoryBlock saved;
                              p->getStateInformation (saved);
                              p->setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());

                              // A host that makes and drops instances on its own thread meanwhile
                              // (the framework part: the plug-in's own also starts analysis objects).
                              if (i % 10 == 0)
                              {
                                  const ravo::test::MinimalProcessor instance;
                              }

                              const cv::pluginCore::PluginGlobalSettings handle;
                              handle.getProperty (cv::pluginCore::SettingsKeys::preferedMap);
                          }

                          hostDone = true; });

    for (int i = 0; ! hostDone; ++i)
    {
        p->getUIView().normalBounds = "0 0 " + juce::String (i) + " 10";

        // Sometimes the last handle, so the file is written here while the host thread makes one.
        cv::pluginCore::PluginGlobalSettings settings;
        settings.setProperty (cv::pluginCore::SettingsKeys::defaultWidth, i);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    host.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    juce::MemoryBlock saved;
    p->getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    static_assert (rounds % 2 == 0, "the last load is the second state");
    EXPECT_EQ (p->getUIView().cleanBounds.get(), "0 0 200 200");
    EXPECT_EQ (xml->getChildByName ("Settings")->getChildByName ("UIVIEW")->getStringAttribute ("CLEAN_BOUNDS"), "0 0 200 200");
}
