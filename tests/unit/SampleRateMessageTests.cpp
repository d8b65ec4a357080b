// A sample-rate change posts a message to the message thread. Hosts may prepare and destroy the
// processor on their own thread while that message is queued or running; the two must never
// touch the same memory unsynchronised. Meant to run under ThreadSanitizer (tools/sanitize.sh
// thread), which reports the race these tests provoke when the hand-off is unsafe.

#include "engine/AudioPluginAudioProcessor.h"
#include "engine/FFTProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
    /** Runs the host's work on a thread of its own while the message thread delivers. */
    void onHostThreadWhileDelivering (const std::function<void()>& hostWork)
    {
        std::atomic<bool> hostDone { false };

        std::thread host ([&]
                          {
            hostWork();
            hostDone = true; });

        while (! hostDone)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    /** Lets some messages arrive before, some during and some after the destruction. */
    void pauseForRound (int round)
    {
        std::this_thread::sleep_for (std::chrono::microseconds ((round % 6) * 100));
    }
} // namespace

TEST (SampleRateMessage, AnalysisDestroyedOnAHostThreadWhileItsMessageIsUnderway)
{
    constexpr int rounds = 60;
    std::atomic<int> delivered { 0 };

    onHostThreadWhileDelivering ([&]
                                 {
        for (int round = 0; round < rounds; ++round)
        {
            auto fft = std::make_unique<cv::ravo::FFTProcessor> (false);
            fft->onSampleRateChanged = [&delivered] (double) { ++delivered; };
            fft->setSampleRate (44100.0 + round);
            pauseForRound (round);
            fft.reset();
        } });

    // Each message either ran while its analysis existed or was dropped.
    EXPECT_LE (delivered.load(), rounds);
}

TEST (SampleRateMessage, ProcessorPreparedAndDestroyedOnAHostThread)
{
    // Made on the message thread, as hosts do; prepared at a new rate and destroyed on theirs.
    constexpr int rounds = 10;
    std::vector<std::unique_ptr<juce::AudioProcessor>> processors;

    for (int round = 0; round < rounds; ++round)
        processors.emplace_back (createPluginFilter());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    onHostThreadWhileDelivering ([&]
                                 {
        for (int round = 0; round < rounds; ++round)
        {
            auto& processor = processors[(size_t) round];
            processor->setRateAndBufferSizeDetails (48000.0 + round, 512);
            processor->prepareToPlay (48000.0 + round, 512);
            pauseForRound (round);
            processor.reset();
        } });
}
