#include "FFTProcessor.h"

#include <cmath>

namespace cv::ravo
{
    FFTProcessor::FFTProcessor (bool startAnalysisThread)
        : juce::Thread ("ana")
        , frameFifo (frameFifoCapacity, [] (Frame& slot)
                     { slot.reserve (maxBinsPerFrame); })
    {
        frame.resize (maxBinsPerFrame);

        setSettings ({ 1023, 0, juce::dsp::WindowingFunction<float>::hann });
        applyPendingSettings();

        addListener (this);

        if (startAnalysisThread)
            startThread (juce::Thread::Priority::highest);
    }

    FFTProcessor::~FFTProcessor()
    {
        stopThread (1000);
        removeListener (this);
    }

    //==============================================================================
    void FFTProcessor::pushSamples (const float* samples, int numSamples) noexcept
    {
        if (freeze)
            return;

        sampleFifo.push (samples, numSamples);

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

    void FFTProcessor::exitSignalSent()
    {
        wakeUp.signal();
    }

    void FFTProcessor::processPendingSamples()
    {
        const juce::ScopedNoDenormals noDenormals;

        applyPendingSettings();

        const auto length = currentSettings.length;
        const auto hopSize = hop.load();

        if (hopSize < 1)
            return;

        // Of a hop longer than the window only the first L samples enter it; the rest are
        // consumed unread.
        const auto numNew = juce::jmin (hopSize, length);

        while (! threadShouldExit() && sampleFifo.pop (input.data() + length, numNew, hopSize))
        {
            // The window slides by numNew: the samples just read behind it become its tail.
            std::memmove (input.data(), input.data() + numNew, (size_t) length * sizeof (float));
            makeFrame();
            frameFifo.push (&frame, 1);
            numFramesMade.fetch_add (1, std::memory_order_relaxed);
        }
    }

    void FFTProcessor::makeFrame() noexcept
    {
        const auto isEnhanced = enhanced.load();

        computeSpectrum (window, spectrum);

        if (isEnhanced)
        {
            computeSpectrum (derivativeWindow, derivativeSpectrum);
            computeSpectrum (timeRampedWindow, timeRampedSpectrum);
        }

        // Within the storage reserved in the constructor, unless zero-padding asks for more.
        frame.resize ((size_t) numBins);

        const auto threshold = gate.load();
        const auto hertzPerRadian = (float) sampleRate.load() * -0.15915494f;

        for (int k = 0; k < numBins; ++k)
        {
            const auto x = spectrum[(size_t) k];
            const auto magnitude = std::sqrt (x.real() * x.real() + x.imag() * x.imag());
            auto& bin = frame[(size_t) k];

            if (! (magnitude > threshold))
            {
                bin.magnitude = 0.0f;
                continue;
            }

            bin.magnitude = magnitude;

            if (isEnhanced && magnitude >= 1.0e-6f)
            {
                const auto weight = 1.0f / (magnitude * magnitude);
                const auto t = timeRampedSpectrum[(size_t) k];
                const auto d = derivativeSpectrum[(size_t) k];

                bin.timeOffset = std::fma (t.real(), x.real(), t.imag() * x.imag()) * weight;
                bin.frequencyOffset = std::fma (d.imag(), x.real(), -(d.real() * x.imag())) * weight * hertzPerRadian;
            }
        }
    }

    void FFTProcessor::computeSpectrum (const std::vector<float>& windowToUse,
                                        std::vector<std::complex<float>>& destination) noexcept
    {
        const auto length = currentSettings.length;
        const auto size = transformSize.load();
        auto* data = reinterpret_cast<float*> (destination.data());

        juce::FloatVectorOperations::multiply (data, input.data(), windowToUse.data(), length);
        juce::FloatVectorOperations::clear (data + length, size - length);

        fft->performRealOnlyForwardTransform (data, true);

        // One-sided amplitudes: every bin but DC and Nyquist stands for two.
        juce::FloatVectorOperations::multiply (data, 2.0f / (float) size, size + 2);
        data[0] *= 0.5f;
        data[size] *= 0.5f;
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
        fft = std::make_unique<juce::dsp::FFT> (juce::findHighestSetBit ((juce::uint32) size));
        transformSize = size;
        numBins = size / 2 + 1;

        buildWindows (pending);

        input.resize ((size_t) (2 * size));

        for (auto* s : { &spectrum, &derivativeSpectrum, &timeRampedSpectrum })
            s->resize ((size_t) size);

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

        for (int n = 0; n < length; ++n)
            timeRampedWindow[(size_t) n] = (float) (n - half) * window[(size_t) n];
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
