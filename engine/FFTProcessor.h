#pragma once

#include "DropOldestFifo.h"
#include "RealFFT.h"
#include "WakeUpEvent.h"
#include "framework/processor/AsyncCallGuard.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <complex>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace cv::ravo
{
    /** The analysis thread "ana": turns the mono audio stream into spectrum frames, one per hop.

    The audio thread pushes samples into a lock-free FIFO and wakes "ana" once at least
    min(window length, hop) samples are queued. Each pass slides the analysis window by one
    hop, computes one spectrum ("Classic") or, for time-frequency reassignment
    ("Enhanced"), also the derivative and time-ramped spectra from one complex transform of the pair, and queues a frame for the image builder. The window is one sample shorter
    than the FFT and zero-padded to it.

    Both FIFOs keep the newest data when full. Memory is allocated only on "ana", when the
    window length changes. A pass that queues frames wakes the frame reader (the image builder) once.
    */
    class FFTProcessor : public juce::Thread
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
            /** Linear amplitude: a full-scale sine at a bin centre reads about 1; 0 at or
                below the gate.
            */
            float magnitude = 0.0f;
            /** Enhanced, above the gate: samples from the window centre to the energy's
                centre in this frame. Otherwise 0.
            */
            float timeOffset = 0.0f;
            /** Enhanced, above the gate: Hz from the bin centre to the energy's frequency in
                this frame. Otherwise 0.
            */
            float frequencyOffset = 0.0f;
        };

        /** N/2 + 1 bins, for the FFT size N in force when the frame was made. */
        using Frame = std::vector<Bin>;

        static constexpr int sampleFifoCapacity = 163840;
        /** Over a second of frames at the display's fastest rate at 192 kHz (a frame per 480
            samples): room to ride out the first passes of a large picture, whose fresh memory
            the system hands out slowly, without losing a frame. Slots hold only the bins used.
        */
        static constexpr int frameFifoCapacity = 512;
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

        /** The input goes by unanalysed (frozen, or the display hidden). The samples pushed
        next do not continue the window's, so no frame is made until the window holds only
        them: a frame across the gap would show the jump as a click that is not in the audio.
        */
        void skipInput() noexcept { inputSkipped = true; }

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

        /** Empties both FIFOs; the analysis window keeps its content. Samples thrown away
            leave a gap: frames resume once the window holds only samples pushed after it.
        */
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

        /** Blocks until a frame has been queued or wakeFrameReader() was called since the last
            wait. The frame reader's only wait.
        */
        void waitForFrames() noexcept { framesQueued.wait(); }

        /** Ends the frame reader's wait now, or makes its next one return at once. Any thread;
            takes no lock.
        */
        void wakeFrameReader() noexcept { framesQueued.signal(); }

        /** Counters for diagnostics: what the two FIFOs lost to overflow, and frames made. */
        std::uint64_t getNumSamplesDropped() const noexcept { return sampleFifo.getNumDropped(); }
        std::uint64_t getNumFramesDropped() const noexcept { return frameFifo.getNumDropped(); }
        std::uint64_t getNumFramesMade() const noexcept { return numFramesMade.load (std::memory_order_relaxed); }
        int getNumSamplesQueued() const noexcept { return sampleFifo.getNumReady(); }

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

        using SamplePosition = DropOldestFifo<float>::Index;

        void noteBreaks (SamplePosition firstTaken, int numTaken) noexcept;
        bool spansBreak (SamplePosition windowEnd, int length) const noexcept;
        void applyPendingSettings();
        void buildWindows (const Settings&);
        void computeSpectra (bool isEnhanced) noexcept;
        void makeFrame (Frame&) noexcept;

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

        DropOldestFifo<float> sampleFifo { sampleFifoCapacity };

        // Breaks in the input, by the sample FIFO's index of the first sample after them.
        static constexpr SamplePosition noSkip = std::numeric_limits<SamplePosition>::max();
        bool inputSkipped = false;                         // audio thread only
        std::atomic<SamplePosition> latestSkip { noSkip }; // written by the audio thread
        SamplePosition nextSample = 0;                     // "ana" only
        std::optional<SamplePosition> latestBreak;         // "ana" only

        DropOldestFifo<Frame> frameFifo;
        std::atomic<std::uint64_t> numFramesMade { 0 };
        WakeUpEvent wakeUp, framesQueued;
        WakeUpEvent::OnThreadExit wakeUpOnExit { *this, [this]
                                                 { wakeUp.signal(); } };

        int numBins = 0;
        /** The window's L samples, oldest first, end at inputEnd; behind them lies room for new ones. */
        std::vector<float> input;
        int inputEnd = 0;
        std::unique_ptr<RealFFT> fft;
        std::atomic<int> transformSize { 0 };
        /** h, dh, and th / timeRampScale. */
        std::vector<float> window, derivativeWindow, timeRampedWindow;
        /** A power of two that brings th's values near dh's, so that neither drowns the other
            in the transform they share.
        */
        float timeRampScale = 1.0f;
        /** The window's samples times h, zero-padded to N. */
        RealFFT::Buffer<float> windowed;
        /** The window's samples times dh and times th / timeRampScale, as one complex input,
            zero-padded to N.
        */
        RealFFT::Buffer<std::complex<float>> windowedPair;
        /** X_h (N/2 + 1 bins) and the N-point transform of the pair; not scaled. */
        RealFFT::Buffer<std::complex<float>> spectrum, pairSpectrum;

        // Last, so it goes first: a sample-rate message never sees a half-destroyed processor.
        cv::pluginCore::AsyncCallGuard messages;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTProcessor)
    };
} // namespace cv::ravo
