/*
 * Runs the processor on a thread of its own, feeding it a looped second of seeded stereo noise one
 * block at a time and sleeping until each block's real-time deadline. After each block it adds to
 * expectedColumns the columns that block should yield, but only if analysis was unpaused both
 * before and after the call. A run of skipped blocks counts as one gap once feeding resumes, and
 * getExpectedColumns takes off a window's worth of columns per gap. The counters are atomics, so
 * other threads may read them while this one runs; the destructor stops and joins the thread.
 */
#include "RealTimeAudio.h"

#include "ThreadCpuTime.h"

#include <chrono>
#include <utility>

double RealTimeAudio::getExpectedColumns() const
{
    // After audio that went by unanalysed, a window's length of new audio makes no column. Its
    // length is the one in force by now: the analysis takes a new size only with that audio.
    const auto& fft = processor.getFFTProcessor();
    // Example: hop 256 and 2 frames per column give 512 samples per column, so each 512-sample
    // block adds one column.
    const auto samplesPerColumn = (double) (fft.getHop() * juce::jmax (1, processor.getImageBuilder().getFramesPerColumn()));
    // With a window of 2048, 512 samples per column and 3 gaps, 12 columns are taken off; a zero
    // hop takes off nothing rather than dividing by zero.
    const auto lost = samplesPerColumn > 0.0 ? numGaps * fft.getWindowLength() / samplesPerColumn : 0.0;
    return expectedColumns - lost;
}

void RealTimeAudio::resetExpectedColumns() noexcept
{
    expectedColumns = 0.0;
    numGaps = 0;
}

// The thread is the last member declared, so processor, sampleRate and the atomics are set before
// run() starts.
RealTimeAudio::RealTimeAudio (cv::ravo::AudioPluginAudioProcessor& p, double rate)
    : processor (p)
    , sampleRate (rate)
    , thread ([this]
              { run(); })
{
}

RealTimeAudio::~RealTimeAudio()
{
    stop();
}

void RealTimeAudio::stop()
{
    // The loop tests this flag once per block, so join waits at most one block and its sleep.
    running = false;

    if (thread.joinable())
        thread.join();
}

double RealTimeAudio::getCpuSeconds() const
{
    // native_handle is not const, hence the cast.
    return cpuSecondsOfThread (const_cast<std::thread&> (thread).native_handle());
}

void RealTimeAudio::run()
{
    using Clock = std::chrono::steady_clock;
    // Under this name cpuSecondsByThreadName and wakeUpsByThreadName report the thread.
    pthread_setname_np (pthread_self(), "audio");

    // A second of noise made beforehand, so that the thread's time is the processing.
    juce::AudioBuffer<float> noise (2, (int) sampleRate), buffer (2, blockSize);
    // A fixed seed gives the same noise on every run.
    juce::Random random (3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);

    juce::MidiBuffer midi;
    auto& fft = processor.getFFTProcessor();
    auto& builder = processor.getImageBuilder();
    const auto blockDuration = std::chrono::duration<double> (blockSize / sampleRate);
    auto deadline = Clock::now();
    int position = 0;
    auto skippedSinceFed = false;

    while (running)
    {
        // At 48000 Hz, 93 blocks fit; the 94th starts again at 0 and the last 384 samples are
        // never played.
        if (position + blockSize > noise.getNumSamples())
            position = 0;

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, noise, ch, position, blockSize);
        position += blockSize;

        const auto fedBefore = ! processor.isAnalysisPaused();
        processor.processBlock (buffer, midi);

        // The pause may change inside processBlock, so a block counts as fed only if analysis ran
        // both before and after it.
        if (! fedBefore || processor.isAnalysisPaused())
        {
            skippedSinceFed = true;
        }
        else if (fft.getHop() > 0)
        {
            expectedColumns = expectedColumns + blockSize / (double) (fft.getHop() * juce::jmax (1, builder.getFramesPerColumn()));

            // exchange clears the flag, so a whole run of skipped blocks adds one gap.
            if (std::exchange (skippedSinceFed, false))
                ++numGaps;
        }

        // Deadlines step from the start, not from now, so late wake-ups don't add up to drift;
        // when behind, sleep_until returns at once and the thread catches up.
        deadline += std::chrono::duration_cast<Clock::duration> (blockDuration);
        std::this_thread::sleep_until (deadline);
    }
}
