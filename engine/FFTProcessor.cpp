#include "FFTProcessor.h"

#include "SpectrumKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace cv::ravo
{
    namespace
    {
        const float* interleaved (const std::complex<float>* spectrum) noexcept
        {
            return reinterpret_cast<const float*> (spectrum);
        }
    } // namespace

    FFTProcessor::FFTProcessor (bool startAnalysisThread)
        : juce::Thread ("ana")
        , frameFifo (frameFifoCapacity, [] (Frame& slot)
                     { slot.reserve (maxBinsPerFrame); })
    {
        setSettings ({ 1023, 0, juce::dsp::WindowingFunction<float>::hann });
        applyPendingSettings();

        if (startAnalysisThread)
            startThread (juce::Thread::Priority::highest);
    }

    FFTProcessor::~FFTProcessor()
    {
        // Waits for the pass in progress, however long a loaded machine makes it: a thread
        // killed by force would leave what it was using half-done, and this is about to go.
        stopThread (-1);
    }

    //==============================================================================
    void FFTProcessor::pushSamples (const float* samples, int numSamples) noexcept
    {
        if (freeze)
        {
            skipInput();
            return;
        }

        // Recorded before the samples after the gap are written, so that "ana" sees it by the
        // time it takes them. Even before the first sample: the window's initial silence then
        // stands for audio that went by, not for the start of the audio.
        if (std::exchange (inputSkipped, false))
            latestSkip.store (sampleFifo.getNumWritten(), std::memory_order_release);

        // The end of a block larger than the whole FIFO is lost.
        if (sampleFifo.push (samples, numSamples) < numSamples)
            skipInput();

        if (sampleFifo.getNumReady() >= juce::jmin (windowLength.load(), hop.load()))
            wakeUp.signal();
    }

    void FFTProcessor::setWindowLength (int length) noexcept
    {
        if (length == windowLength || ! isValidLength (length))
            return;

        const juce::SpinLock::ScopedLockType lock (settingsLock);
        pendingSettings = { length, currentSettings.zeroPad, currentSettings.window };
    }

    void FFTProcessor::setSettings (const Settings& settings) noexcept
    {
        if (settings.length == windowLength || ! isValidLength (settings.length))
            return;

        const juce::SpinLock::ScopedLockType lock (settingsLock);
        pendingSettings = settings;
    }

    void FFTProcessor::setSampleRate (double rate)
    {
        // A rate of zero would turn every frequency into 0/0 further down the line.
        if (! (rate > 0.0 && std::isfinite (rate)))
            return;

        if (juce::approximatelyEqual (rate, sampleRate.load()))
            return;

        sampleRate = rate;

        messages.callAsync ([this]
                            {
            if (onSampleRateChanged != nullptr)
                onSampleRateChanged (getSampleRate()); });
    }

    void FFTProcessor::setFloor (float floorDb) noexcept
    {
        gate = floorDb > -100.0f ? std::pow (10.0f, 0.05f * floorDb) : 0.0f;
    }

    void FFTProcessor::setHop (int samples) noexcept
    {
        hop = samples;
    }

    void FFTProcessor::discardPendingData() noexcept
    {
        sampleFifo.discardAll();
        frameFifo.discardAll();
    }

    bool FFTProcessor::popFrame (Frame& destination)
    {
        return frameFifo.pop (&destination, 1, 1);
    }

    //==============================================================================
    void FFTProcessor::run()
    {
        while (! threadShouldExit())
        {
            wakeUp.wait();

            if (threadShouldExit())
                return;

            processPendingSamples();
        }
    }

    void FFTProcessor::processPendingSamples()
    {
        const juce::ScopedNoDenormals noDenormals;

        applyPendingSettings();

        const auto length = currentSettings.length;
        const auto hopSize = hop.load();

        if (hopSize < 1)
            return;

        // Planned here rather than with the settings, so that a processor that only ever
        // passes audio through (a host's scan) never plans one.
        if (fft == nullptr || fft->getSize() != transformSize)
            fft = std::make_unique<RealFFT> (transformSize);

        // Of a hop longer than the window only the first L samples enter it; the rest are
        // consumed unread.
        const auto numNew = juce::jmin (hopSize, length);
        const auto capacity = (int) input.size();

        auto anyFrameQueued = false;

        while (! threadShouldExit())
        {
            // New samples go straight behind the window; when the room behind it runs out, the
            // window moves back to the start.
            if (inputEnd + numNew > capacity)
            {
                std::copy (input.begin() + (inputEnd - length), input.begin() + inputEnd, input.begin());
                inputEnd = length;
            }

            // All the queued hops that fit, in one go, unless only the start of each enters.
            const auto numHops = hopSize <= length ? juce::jmin ((capacity - inputEnd) / numNew, sampleFifo.getNumReady() / hopSize)
                                                   : 1;

            SamplePosition first = 0;

            if (numHops < 1 || ! sampleFifo.pop (input.data() + inputEnd, numHops * numNew, numHops * hopSize, &first))
                break;

            noteBreaks (first, numHops * hopSize);

            for (int i = 0; i < numHops && ! threadShouldExit(); ++i)
            {
                inputEnd += numNew;

                if (spansBreak (first + (SamplePosition) (i * hopSize + numNew), length))
                    continue;

                // Written straight into its place in the queue.
                frameFifo.pushInPlace ([this] (Frame& frame)
                                       { makeFrame (frame); });

                // "ana" is the only writer: no read-modify-write needed.
                numFramesMade.store (numFramesMade.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
                anyFrameQueued = true;
            }
        }

        // One wake-up for the frames of a pass: the reader takes them all, and waking it per
        // frame would have it draw (and hand over its picture) several times per audio block.
        if (anyFrameQueued)
            framesQueued.signal();
    }

    void FFTProcessor::noteBreaks (SamplePosition firstTaken, int numTaken) noexcept
    {
        // Samples lost since the last pop, dropped when the FIFO was full or discarded.
        if (firstTaken != nextSample)
            latestBreak = firstTaken;

        // Read after the pop: a skip before any of the samples just taken was recorded before
        // they were written, so it is seen now. Later skips may hide earlier ones; waiting for
        // the latest waits out every one before it.
        if (const auto skip = latestSkip.load (std::memory_order_acquire); skip != noSkip)
            latestBreak = std::max (latestBreak.value_or (skip), skip);

        nextSample = firstTaken + (SamplePosition) numTaken;
    }

    bool FFTProcessor::spansBreak (SamplePosition windowEnd, int length) const noexcept
    {
        // The window holds the samples [windowEnd - length, windowEnd). Frames wait until they
        // all follow the latest break; those of samples from before it that "ana" had not
        // reached when it saw the break are lost too, which takes a freeze shorter than its lag.
        return latestBreak.has_value() && windowEnd < *latestBreak + (SamplePosition) length;
    }

    void FFTProcessor::computeSpectra (bool isEnhanced) noexcept
    {
        const auto* samples = input.data() + inputEnd - currentSettings.length;

        SpectrumKernels::applyWindows (samples,
                                       window.data(),
                                       isEnhanced ? derivativeWindow.data() : nullptr,
                                       timeRampedWindow.data(),
                                       windowed.get(),
                                       reinterpret_cast<float*> (windowedPair.get()),
                                       currentSettings.length);

        fft->perform (windowed.get(), spectrum.get());

        if (isEnhanced)
            fft->performPair (windowedPair.get(), pairSpectrum.get());
    }

    void FFTProcessor::makeFrame (Frame& frame) noexcept
    {
        const auto isEnhanced = enhanced.load();
        computeSpectra (isEnhanced);

        // Within the storage the slot reserved once, unless zero-padding asks for more.
        frame.resize ((size_t) numBins);

        const auto size = transformSize.load();
        const auto threshold = gate.load();
        const auto nyquist = size / 2;

        // One-sided amplitudes: every bin but DC and Nyquist stands for two.
        const auto scale = 2.0f / (float) size;
        const auto edgeScale = 1.0f / (float) size;

        if (isEnhanced)
        {
            const auto hertzPerRadian = (float) sampleRate.load() * -0.15915494f;
            const auto* x = interleaved (spectrum.get());
            const auto* z = interleaved (pairSpectrum.get());

            SpectrumKernels::makeEnhancedBins (x, z, size, frame.data(), 0, 1, edgeScale, threshold, hertzPerRadian, timeRampScale);
            SpectrumKernels::makeEnhancedBins (x, z, size, frame.data(), 1, nyquist, scale, threshold, hertzPerRadian, timeRampScale);
            SpectrumKernels::makeEnhancedBins (x, z, size, frame.data(), nyquist, nyquist + 1, edgeScale, threshold, hertzPerRadian, timeRampScale);
            return;
        }

        const auto* x = interleaved (spectrum.get());
        SpectrumKernels::makeClassicBins (x, frame.data(), 0, 1, edgeScale, threshold);
        SpectrumKernels::makeClassicBins (x, frame.data(), 1, nyquist, scale, threshold);
        SpectrumKernels::makeClassicBins (x, frame.data(), nyquist, nyquist + 1, edgeScale, threshold);
    }

    //==============================================================================
    void FFTProcessor::applyPendingSettings()
    {
        Settings pending;

        {
            const juce::SpinLock::ScopedLockType lock (settingsLock);
            pending = pendingSettings;
        }

        if (pending.length == currentSettings.length)
            return;

        const auto size = getPaddedFFTSize (pending);
        transformSize = size;
        numBins = size / 2 + 1;

        buildWindows (pending);

        // The window keeps its samples, oldest first: a longer one gains zeros at its end, a
        // shorter one keeps its oldest samples. Room for new ones follows: a few times the
        // window, so that moving it back to the start costs little per hop.
        const auto oldLength = currentSettings.length;
        const auto newLength = pending.length;
        std::vector<float> newInput ((size_t) (4 * newLength + 4096), 0.0f);

        if (oldLength > 0)
        {
            const auto* oldest = input.data() + inputEnd - oldLength;
            std::copy (oldest, oldest + juce::jmin (oldLength, newLength), newInput.begin());
        }

        input = std::move (newInput);
        inputEnd = newLength;

        windowed = RealFFT::allocateReal (size);
        windowedPair = RealFFT::allocateComplex (size);
        spectrum = RealFFT::allocateComplex (numBins);
        pairSpectrum = RealFFT::allocateComplex (size);

        {
            const juce::SpinLock::ScopedLockType lock (settingsLock);
            currentSettings = pending;
        }

        windowLength = pending.length;
    }

    bool FFTProcessor::isValidLength (int length) noexcept
    {
        // A window needs two points; anything shorter is a caller's mistake.
        jassert (length >= 2);
        return length >= 2;
    }

    int FFTProcessor::getPaddedFFTSize (const Settings& settings) noexcept
    {
        const auto zeroPad = juce::isPositiveAndBelow (settings.zeroPad, 3) ? settings.zeroPad : 0;
        return juce::nextPowerOfTwo (settings.length) << zeroPad;
    }

    void FFTProcessor::buildWindows (const Settings& settings)
    {
        using Windowing = juce::dsp::WindowingFunction<float>;

        const auto length = settings.length;
        window.resize ((size_t) length);
        derivativeWindow.resize ((size_t) length);
        timeRampedWindow.resize ((size_t) length);

        const auto centre = (float) (length - 1) * 0.5f;

        if (settings.window == gaussianWindow)
        {
            // Sigma of L/6, peak 1, with its analytic derivative.
            const auto slope = -35.999996f / ((float) length * (float) length);

            for (int n = 0; n < length; ++n)
            {
                const auto x = ((float) n - centre) * 6.0f / (float) length;
                window[(size_t) n] = std::exp (-0.5f * x * x);
                derivativeWindow[(size_t) n] = ((float) n - centre) * slope * window[(size_t) n];
            }
        }
        else
        {
            // An unknown window would leave the table unfilled.
            jassert (juce::isPositiveAndBelow (settings.window, (int) Windowing::numWindowingMethods));
            const auto method = juce::isPositiveAndBelow (settings.window, (int) Windowing::numWindowingMethods)
                                    ? (Windowing::WindowingMethod) settings.window
                                    : Windowing::hann;

            Windowing::fillWindowingTables (window.data(), (size_t) length, method, true, 5.0f);
            differentiateWindow (window, derivativeWindow);
        }

        const auto half = length / 2;

        // th reaches about L/4 and dh about 4/L: 16/L^2, rounded to a power of two, makes them
        // alike. Scaling by a power of two loses nothing.
        const auto lengthExponent = juce::roundToInt (std::log2 ((double) juce::nextPowerOfTwo (length)));
        timeRampScale = std::ldexp (1.0f, 2 * lengthExponent - 4);

        for (int n = 0; n < length; ++n)
            timeRampedWindow[(size_t) n] = (float) (n - half) * window[(size_t) n] / timeRampScale;
    }

    void FFTProcessor::differentiateWindow (const std::vector<float>& source, std::vector<float>& destination)
    {
        const auto n = (int) source.size();
        destination.clear();

        if (n < 2)
            return;

        destination.resize (source.size());

        // Detrended so that the central difference sees no step at the ends; the steps
        // come back as the impulses added to the first and last points.
        const auto first = source.front();
        const auto last = source.back();
        const auto mean = (first + last) * 0.5f;
        const auto slope = (first - last) / (float) (n - 1);
        const auto half = (n - 1) / 2;

        const auto detrended = [&] (int i)
        {
            return juce::isPositiveAndBelow (i, n) ? source[(size_t) i] - mean - (float) (i - half) * slope
                                                   : 0.0f;
        };

        for (int i = 0; i < n; ++i)
            destination[(size_t) i] = (detrended (i + 1) - detrended (i - 1)) * 0.5f + slope;

        destination.front() += mean;
        destination.back() -= mean;
    }
} // namespace cv::ravo
