#pragma once

#include "engine/AudioPluginAudioProcessor.h"

#include <atomic>
#include <thread>

/** An audio thread named "audio": plays stereo noise through the processor in blocks of 512 at
    the pace of real time until stopped, counting the picture columns that the audio it fed
    should give.
*/
class RealTimeAudio
{
public:
    static constexpr int blockSize = 512;

    RealTimeAudio (cv::ravo::AudioPluginAudioProcessor&, double sampleRate);
    ~RealTimeAudio();

    void stop();

    /** CPU seconds the thread has used so far. */
    double getCpuSeconds() const;

    /** Columns due from the audio fed to the analysis since the last reset: after audio that
        went by unanalysed, less the window's length of audio that then makes no frame.
    */
    double getExpectedColumns() const;
    void resetExpectedColumns() noexcept;

private:
    void run();

    cv::ravo::AudioPluginAudioProcessor& processor;
    const double sampleRate;
    std::atomic<bool> running { true };
    std::atomic<double> expectedColumns { 0.0 };
    std::atomic<int> numGaps { 0 };
    std::thread thread;
};
