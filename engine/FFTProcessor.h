#pragma once

#include "DropOldestFifo.h"
#include "WakeUpEvent.h"
#include "framework/processor/AsyncCallGuard.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

namespace cv::ravo
{
    /** The analysis thread "ana": turns the mono audio stream into spectrum frames, one per hop.

    The audio thread pushes samples into a lock-free FIFO and wakes "ana" once at least
    min(window length, hop) samples are queued. Each pass slides the analysis window by one
    hop, computes one spectrum ("Classic") or three for time-frequency reassignment
    ("Enhanced"), and queues a frame for the image builder. The window is one sample shorter
    than the FFT and zero-padded to it.

    Both FIFOs keep the newest data when full. Memory is allocated only on "ana", when the
    window length changes.
    */
    class FFTProcessor : public juce::Thread
        , private juce::Thread::Listener
    {
    public:
        struct Settings
        {
            /** The window length L; the FFT size is the next power of two, times the zero-pad factor. */
            int length = 0;
            /** 0, 1 or 2: FFT size times 1, 2 or 4. */
            int zeroPad = 0;
            /** 0 to 7: juce::dsp::WindowingFunction's methods; 8: gaussianWindow. */
            int window = 2;
        };

        static constexpr int gaussianWindow = 8;

        struct Bin
        {
            /** Linear amplitude: a full-scale sine at a bin centre reads about 1. */
            float magnitude = 0.0f;
            /** Enhanced only: samples from the window centre to the energy's centre. */
            float timeOffset = 0.0f;
            /** Enhanced only: Hz from the bin centre to the energy's frequency. */
            float frequencyOffset = 0.0f;
        };

        /** N/2 + 1 bins, for the FFT size N in force when the frame was made. */
        using Frame = std::vector<Bin>;

        static constexpr int sampleFifoCapacity = 163840;
        static constexpr int frameFifoCapacity = 50;
        /** The bins of the largest FFT (8192); frame slots reserve this many once. */
        static constexpr int maxBinsPerFrame = 4097;

        /** Starts "ana" unless told otherwise: without the thread, the owner drives the analysis
        by calling processPendingSamples() itself.
        */
        explicit FFTProcessor (bool startAnalysisThread = true);
        ~FFTProcessor() override;

        //==============================================================================
        // Audio thread. pushSamples() and setWindowLength() never allocate, wait or lock a mutex.

        /** Queues samples (dropping the oldest when full) and wakes "ana" when a pass is due.
        Ignored while frozen.
        */
        void pushSamples (const float* samples, int numSamples) noexcept;

        /** Requests a window length L (the FFT size minus one); "ana" applies it on its next
        wake-up. Costs one comparison when unchanged, else takes a short spin lock.
        */
        void setWindowLength (int length) noexcept;

        /** Records a new sample rate and, on a real change, posts a message that calls
        onSampleRateChanged on the message thread, unless this processor is gone by then, on
        whatever thread the host destroyed it. Rates that are not positive are ignored.
        The message allocates: call this from prepareToPlay, not per block.
        */
        void setSampleRate (double rate);

        //==============================================================================
        // Message thread.

        /** Bins at or below this level read 0; -100 dB or less lets everything through. */
        void setFloor (float floorDb) noexcept;

        /** Samples per frame; 0 stops the analysis. */
        void setHop (int samples) noexcept;

        /** Empties both FIFOs; the analysis window keeps its content. */
        void discardPendingData() noexcept;

        /** Like setWindowLength(), but also requests a zero-pad factor and a window. A request
        takes effect only with a new length.
        */
        void setSettings (const Settings&) noexcept;

        //==============================================================================
        // Image builder.

        /** Copies the oldest frame into destination (reusing its storage) and removes it;
        false, with destination unspecified, when no frame is queued.
        */
        bool popFrame (Frame& destination);

        int getNumFramesReady() const noexcept { return frameFifo.getNumReady(); }

        /** Counters for diagnostics: what the two FIFOs lost to overflow, and frames made. */
        std::uint64_t getNumSamplesDropped() const noexcept { return sampleFifo.getNumDropped(); }
        std::uint64_t getNumFramesDropped() const noexcept { return frameFifo.getNumDropped(); }
        std::uint64_t getNumFramesMade() const noexcept { return numFramesMade.load (std::memory_order_relaxed); }

        /** The FFT size N in force. */
        int getTransformSize() const noexcept { return transformSize; }
        /** The window length L in force. */
        int getWindowLength() const noexcept { return windowLength; }
        int getHop() const noexcept { return hop; }
        bool isEnhanced() const noexcept { return enhanced; }
        double getSampleRate() const noexcept { return sampleRate; }

        //==============================================================================
        /** One analysis pass: applies pending settings, then makes a frame for every hop of
        queued samples. "ana" runs it on each wake-up; call it only on a processor made
        without the thread.
        */
        void processPendingSamples();

        /** Called on the message thread with the new rate after setSampleRate() saw a change. */
        std::function<void (double)> onSampleRateChanged;

        /** While set, pushSamples() discards its input. */
        std::atomic<bool> freeze { false };

        /** While set, each pass also computes the reassignment offsets. */
        std::atomic<bool> enhanced { false };

    private:
        void run() override;
        void exitSignalSent() override;

        void applyPendingSettings();
        void buildWindows (const Settings&);
        void computeSpectrum (const std::vector<float>& windowToUse, std::vector<std::complex<float>>& destination) noexcept;
        void makeFrame() noexcept;

        static bool isValidLength (int) noexcept;
        static int getPaddedFFTSize (const Settings&) noexcept;
        static void differentiateWindow (const std::vector<float>& source, std::vector<float>& destination);

        std::atomic<float> gate { 0.0f };
        std::atomic<double> sampleRate { 44100.0 };

        juce::SpinLock settingsLock;
        Settings pendingSettings;            // guarded by settingsLock
        Settings currentSettings;            // written only by "ana", under settingsLock
        std::atomic<int> windowLength { 0 }; // currentSettings.length, for the other threads
        std::atomic<int> hop { 0 };

        Frame frame;
        DropOldestFifo<float> sampleFifo { sampleFifoCapacity };
        DropOldestFifo<Frame> frameFifo;
        std::atomic<std::uint64_t> numFramesMade { 0 };
        WakeUpEvent wakeUp;

        int numBins = 0;
        /** The window in [0, L); the next hop's samples arrive behind it, in [L, 2L). */
        std::vector<float> input;
        std::unique_ptr<juce::dsp::FFT> fft;
        std::atomic<int> transformSize { 0 };
        std::vector<float> window, derivativeWindow, timeRampedWindow;
        /** N entries each: room for the in-place real transform of N points. */
        std::vector<std::complex<float>> spectrum, derivativeSpectrum, timeRampedSpectrum;

        // Last, so it goes first: a sample-rate message never sees a half-destroyed processor.
        cv::pluginCore::AsyncCallGuard messages;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTProcessor)
    };
} // namespace cv::ravo
