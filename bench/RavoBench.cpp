// Benchmarks of the analysis path and of painting its picture, run on the real classes without
// a host or a window.
// Every figure that can be is printed as a ratio against a reference.

#include "AudioInstructions.h"
#include "AudioThreadProbe.h"
#include "EditorRow.h"
#include "RealTimeAudio.h"
#include "ThreadCpuTime.h"
#include "common/IsolatedEnvironment.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "engine/ColourMap.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterLayout.h"
#include "framework/gui/PixelCopyingRenderer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include <fftw3.h>

#include <X11/Xlib.h>

using namespace cv::ravo;
using Clock = std::chrono::steady_clock;

namespace
{
    /** The calling thread's CPU time: what a figure costs, however busy the machine is with
        other work.
    */
    struct ThreadClock
    {
        using duration = std::chrono::nanoseconds;
        using time_point = std::chrono::time_point<ThreadClock>;

        static time_point now() noexcept
        {
            // CLOCK_THREAD_CPUTIME_ID counts only this thread's CPU time, so time spent preempted
            // or sleeping does not add to a figure.
            timespec time {};
            clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
            // Seconds and nanoseconds become one nanosecond count. The 64-bit product holds any
            // realistic thread time.
            return time_point (duration ((std::int64_t) time.tv_sec * 1'000'000'000 + time.tv_nsec));
        }
    };
} // namespace

namespace
{
    /** CPU seconds per call of fn, over at least minSeconds of repeated calls. */
    template <typename Fn>
    double secondsPerCall (Fn&& fn, double minSeconds = 0.2)
    {
        // Three uncounted calls first warm the caches and let any one-off setup in fn happen
        // outside the timing.
        for (int i = 0; i < 3; ++i)
            fn();

        long calls = 0;
        const auto start = ThreadClock::now();
        std::chrono::duration<double> elapsed {};

        do
        {
            // The clock is read once per batch of 16 calls, and at least one batch always runs. At
            // 1 ms per call the loop stops after 13 batches (208 calls, 0.208 s) and returns 1 ms.
            for (int i = 0; i < 16; ++i)
                fn();
            calls += 16;
            elapsed = ThreadClock::now() - start;
        } while (elapsed.count() < minSeconds);

        return elapsed.count() / (double) calls;
    }

    void fillWithNoise (juce::AudioBuffer<float>& buffer, int seed)
    {
        juce::Random random (seed);
        // Noise between -0.25 and 0.25. Callers pass the block size or FFT size as the seed, so
        // each size gets its own but repeatable signal.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
    }

    std::unique_ptr<AudioPluginAudioProcessor> makeProcessor()
    {
        // The cast relies on createPluginFilter returning this plug-in's processor class.
        return std::unique_ptr<AudioPluginAudioProcessor> (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
    }

    void setParameter (AudioPluginAudioProcessor& p, const juce::ParameterID& id, float plainValue)
    {
        auto* parameter = p.getParameterTree().getParameter (id.getParamID());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** What the display asks of the analysis for a sample rate and resolution. */
    struct Feed
    {
        int samplesPerColumn, hop, framesPerColumn;
    };

    Feed feedFor (double sampleRate, int fftSize, bool enhanced, bool doubleResolution)
    {
        // The column's span, 5 ms of audio, half that at double resolution. At 48 kHz, 48000 *
        // 0.005 gives 240 samples, and 120 at double resolution.
        const auto samplesPerColumn = juce::roundToInt (sampleRate * (double) 0.005f * (doubleResolution ? 0.5 : 1.0));
        // Enhanced hops by an eighth of the window length (a sixteenth at double resolution), at
        // least 64 and at most one column. With 240 samples per column and an FFT of 512, (511) /
        // 8 = 63 is raised to 64. With 2048, 2047 / 8 = 255 is held to 240.
        const auto hop = enhanced ? juce::jmin (samplesPerColumn, juce::jmax (64, (fftSize - 1) / (doubleResolution ? 16 : 8)))
                                  : samplesPerColumn;
        // Frames per column, rounded and at least 1: 240 / 64 = 3.75 gives 4, and 240 / 240 gives
        // 1.
        return { samplesPerColumn, hop, juce::jmax (1, juce::roundToInt ((float) samplesPerColumn / (float) hop)) };
    }

    //==============================================================================
    void benchAudioThread()
    {
        std::printf ("\n== Audio thread: analysis feed per block against a plain copy of the block\n");
        std::printf ("%-8s %6s %12s %12s %8s %7s %6s %6s\n", "layout", "block", "feed (ns)", "copy (ns)", "ratio", "allocs", "locks", "waits");

        for (const auto& set : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
        {
            auto processor = makeProcessor();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            // The same processor serves every block size of this layout. It is prepared for 4096,
            // the largest block tried below.
            processor->setBusesLayout (layout);
            processor->setRateAndBufferSizeDetails (48000.0, 4096);
            processor->prepareToPlay (48000.0, 4096);
            // A hop of 240 with the analysis running, as a showing display sets it, so
            // processBlock does its full feeding work.
            processor->getFFTProcessor().setHop (240);
            processor->setAnalysisPaused (false);

            for (const auto blockSize : { 32, 64, 128, 256, 512, 1024, 2048, 4096 })
            {
                juce::AudioBuffer<float> buffer (set.size(), blockSize), copy (set.size(), blockSize);
                fillWithNoise (buffer, blockSize);
                juce::MidiBuffer midi;

                // Both timings run on the same block. The reference only copies each channel into
                // a second buffer, the least a feed must do with the audio.
                const auto feed = secondsPerCall ([&]
                                                  { processor->processBlock (buffer, midi); });
                const auto plainCopy = secondsPerCall ([&]
                                                       {
                    for (int c = 0; c < buffer.getNumChannels(); ++c)
                        juce::FloatVectorOperations::copy (copy.getWritePointer (c), buffer.getReadPointer (c), blockSize); });

                // Probe a run of blocks, one of them with a new FFT size to take the spin lock path.
                AudioThreadProbe::resetCounts();
                // Each of the 200 blocks runs under its own probe, so only what happens on this
                // thread inside processBlock is counted. The counters are zeroed before and read
                // once after, and the columns give the totals over all 200 blocks.
                for (int i = 0; i < 200; ++i)
                {
                    // The parameter is set before block 100's probe is armed, so the setter's own
                    // work is not counted, only what processBlock does with the new size.
                    if (i == 100)
                        setParameter (*processor, ParameterIDs::fftSize, 5.0f);

                    AudioThreadProbe probe;
                    processor->processBlock (buffer, midi);
                }
                // Back to choice 3 after the probe run, so the next block size is timed with the
                // same setting as the first.
                setParameter (*processor, ParameterIDs::fftSize, 3.0f);
                const auto counts = AudioThreadProbe::counts();

                std::printf ("%-8s %6d %12.1f %12.1f %8.2f %7llu %6llu %6llu\n",
                             set.getDescription().toRawUTF8(),
                             blockSize,
                             feed * 1.0e9,
                             plainCopy * 1.0e9,
                             feed / plainCopy,
                             (unsigned long long) counts.allocations,
                             (unsigned long long) counts.locks,
                             (unsigned long long) counts.waits);
            }
        }
    }

    //==============================================================================
    /** One real forward FFTW transform of a size, planned with FFTW_MEASURE on aligned
        buffers: the least a frame's transform can cost.
    */
    struct LowerBoundTransform
    {
        // A real-to-complex transform of n points gives n / 2 + 1 complex bins, hence the output
        // size.
        explicit LowerBoundTransform (int size)
            : input (fftwf_alloc_real ((size_t) size))
            , output (fftwf_alloc_complex ((size_t) size / 2 + 1))
            , plan (fftwf_plan_dft_r2c_1d (size, input, output, FFTW_MEASURE))
        {
            // What measuring learnt would otherwise speed up the plans the analysis makes.
            fftwf_forget_wisdom();

            // FFTW_MEASURE overwrites the arrays while it plans, so the input is filled only after
            // the plan is made.
            juce::Random random (size);
            for (int i = 0; i < size; ++i)
                input[i] = random.nextFloat() - 0.5f;
        }

        ~LowerBoundTransform()
        {
            // The plan is destroyed before the buffers it was made on are freed.
            fftwf_destroy_plan (plan);
            fftwf_free (output);
            fftwf_free (input);
        }

        double secondsPerTransform()
        {
            // Many transforms to each reading of the thread's clock, which costs about as much
            // as ten small transforms on some machines.
            constexpr int transformsPerCall = 16;
            // A minimum of 0.05 s per measurement, shorter than the default, because the caller
            // repeats it over five rounds for each size.
            return secondsPerCall ([this]
                                   {
                                       for (int i = 0; i < transformsPerCall; ++i)
                                           fftwf_execute (plan); },
                                   0.05)
                   / transformsPerCall;
        }

        float* input;
        fftwf_complex* output;
        fftwf_plan plan;
    };

    /** CPU seconds of one analysis pass over the queued block, without queuing it. */
    double analysisSecondsPerCall (FFTProcessor& fft, const juce::AudioBuffer<float>& audio)
    {
        std::chrono::duration<double> analysing {};
        long calls = 0;

        // The first three passes are warm-up and are not timed. After them, passes go on until at
        // least 0.05 s has been timed, so calls is at least 1 before the division.
        for (int i = 0; i < 3 || analysing.count() < 0.05; ++i)
        {
            // The frames go, as "ima" takes them in use: a full queue would make every frame
            // drop the oldest. The pass before consumed every sample, so only frames go.
            fft.discardPendingData();
            fft.pushSamples (audio.getReadPointer (0), audio.getNumSamples());
            const auto start = ThreadClock::now();
            // Only the analysis pass is timed. Discarding and pushing the samples fall outside the
            // span.
            fft.processPendingSamples();

            if (i >= 3)
            {
                analysing += ThreadClock::now() - start;
                ++calls;
            }
        }

        return analysing.count() / (double) calls;
    }

    void benchAnalysisThread()
    {
        std::printf ("\n== \"ana\": one pass per frame at 48 kHz (hop as the display sets it), against the frame's transforms\n");
        std::printf ("   as FFTW_MEASURE plans on aligned buffers (the lower bound)\n");
        std::printf ("%-9s %6s %5s %14s %11s %7s %16s\n", "mode", "FFT", "hop", "per frame (us)", "bound (us)", "ratio", "real-time share");

        for (const auto enhanced : { false, true })
        {
            // Every FFT size the parameter layout offers, in each mode.
            for (const auto fftSize : fftSizes)
            {
                const auto feed = feedFor (48000.0, fftSize, enhanced, false);

                FFTProcessor fft (false);
                fft.setWindowLength (fftSize - 1);
                fft.enhanced = enhanced;
                fft.setHop (feed.hop);
                fft.processPendingSamples();

                // Like the bound, 256 frames to each reading of the clock (16 calls of 16
                // transforms), which costs more than a small transform on some machines.
                constexpr int framesPerCall = 256;
                // hop * 256 samples per pass: with a hop of 240, that is 61,440 samples.
                juce::AudioBuffer<float> audio (1, feed.hop * framesPerCall);
                fillWithNoise (audio, fftSize);

                // Rounds of both in turn, the fastest of each: other work on the machine only
                // ever slows a round down.
                LowerBoundTransform boundTransform (fftSize);
                // Both start far above any real result, so the first round's values replace them.
                auto perCall = 1.0e9, transform = 1.0e9;

                // Five rounds alternate the two measurements, so a slow spell on the machine tends
                // to hit both rather than just one.
                for (int round = 0; round < 5; ++round)
                {
                    perCall = std::min (perCall, analysisSecondsPerCall (fft, audio));
                    transform = std::min (transform, boundTransform.secondsPerTransform());
                }

                const auto perFrame = perCall / framesPerCall;
                // The bound counts three transforms per frame in Enhanced and one in Classic.
                const auto bound = (enhanced ? 3 : 1) * transform;
                // Frames the analysis must make each second: 48000 / 240 = 200. A frame costing 10
                // us then takes 10e-6 * 200 * 100 = 0.2 % of a core.
                const auto framesPerSecond = 48000.0 / feed.hop;

                std::printf ("%-9s %6d %5d %14.2f %11.2f %7.2f %15.2f%%\n",
                             enhanced ? "Enhanced" : "Classic",
                             fftSize,
                             feed.hop,
                             perFrame * 1.0e6,
                             bound * 1.0e6,
                             perFrame / bound,
                             100.0 * perFrame * framesPerSecond);
            }
        }
    }

    //==============================================================================
    void benchImageThread()
    {
        std::printf ("\n== \"ima\": Enhanced 2048-point frames, log axis, one column per frame\n");
        std::printf ("%-10s %-7s %14s %18s %17s\n", "picture", "mode", "column (us)", "publication (us)", "pass of 8 (us)");

        FFTProcessor fft (false);
        fft.setWindowLength (2047);
        fft.enhanced = true;
        fft.setHop (240);
        fft.processPendingSamples();

        juce::Random random (7);
        // 1025 bins, the n / 2 + 1 bins of a 2048-point real transform. Each bin gets three random
        // values in the ranges shown, the same for every size and mode.
        std::vector<FFTProcessor::Frame> frames (8, FFTProcessor::Frame (1025));
        for (auto& frame : frames)
            for (auto& bin : frame)
                bin = { random.nextFloat() * 0.1f, random.nextFloat() * 400.0f - 200.0f, random.nextFloat() * 40.0f - 20.0f };

        for (const auto& size : { juce::Point<int> { 1000, 700 }, { 2000, 1400 }, { 3600, 2000 } })
        {
            for (const auto scroll : { false, true })
            {
                // A new builder for each size and mode, so no state from a previous case is
                // carried over.
                SpectrogramImageBuilder builder (fft);
                builder.setImageSize (size.x, size.y);
                builder.setScrollMode (scroll);
                builder.setFrequencyScale (true);
                builder.setFloor (-100.0f);
                builder.setColourMap (std::make_unique<ColourMap> (5));

                const auto one = secondsPerCall ([&]
                                                 { builder.processFrames (frames.data(), 1); });
                const auto eight = secondsPerCall ([&]
                                                   { builder.processFrames (frames.data(), 8); });
                // The difference between eight frames and one is seven columns, and what stays in
                // a single call is the per-call publication cost. Example: one = 60 us and eight =
                // 410 us give 50 us per column and 10 us for publication.
                const auto column = (eight - one) / 7.0;

                std::printf ("%4dx%-5d %-7s %14.2f %18.2f %17.2f\n",
                             size.x,
                             size.y,
                             scroll ? "Scroll" : "Static",
                             column * 1.0e6,
                             (one - column) * 1.0e6,
                             eight * 1.0e6);
            }
        }
    }

    //==============================================================================
    void benchDisplay()
    {
        // What a window repaint costs the message thread: a scrolling picture stored as a ring,
        // painted whole into a window's pixels, against copying those bytes once.
        std::printf ("\n== Display: a scrolling picture painted whole into the window's pixels\n");
        std::printf ("%-10s %15s %19s %18s\n", "picture", "JUCE draw (ms)", "pixel copy (ms)", "copy : memcpy");

        for (const auto& size : { juce::Point<int> { 1000, 700 }, { 1727, 1000 }, { 3454, 2000 } })
        {
            const auto bounds = juce::Rectangle<int> (size.x, size.y);
            PictureExchange::Picture picture { juce::Image (juce::Image::ARGB, size.x, size.y, false), size.x / 3 };
            picture.image.clear (bounds, juce::Colours::darkorange);
            juce::Image window (juce::Image::ARGB, size.x, size.y, true);

            // A new renderer is built inside each timed call, so a context's setup cost is part of
            // every repaint figure.
            const auto paintWith = [&] (bool copying)
            {
                return secondsPerCall ([&]
                                       {
                                           std::unique_ptr<juce::LowLevelGraphicsContext> context;
                                           if (copying)
                                               context = std::make_unique<cv::pluginCore::PixelCopyingRenderer> (window, juce::Point<int>(), juce::RectangleList<int> (bounds));
                                           else
                                               context = std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (window, juce::Point<int>(), juce::RectangleList<int> (bounds));
                                           juce::Graphics g (*context);
                                           picture.draw (g, bounds); });
            };

            const auto drawing = paintWith (false);
            const auto copying = paintWith (true);

            const juce::Image::BitmapData from (picture.image, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData to (window, juce::Image::BitmapData::writeOnly);
            // One full picture of bytes, row stride times height, copied straight from the picture
            // into the window: the floor for any painting of it.
            const auto bytes = (size_t) from.lineStride * (size_t) size.y;
            const auto memcpyOnce = secondsPerCall ([&]
                                                    { std::memcpy (to.data, from.data, bytes); });

            // The last column is the pixel-copying renderer's time over one memcpy of the same
            // bytes, so 1.00 would mean no cost beyond the copy.
            std::printf ("%4dx%-5d %15.3f %19.3f %18.2f\n", size.x, size.y, drawing * 1.0e3, copying * 1.0e3, copying / memcpyOnce);
        }
    }

    //==============================================================================
    struct RealTimeCase
    {
        const char* label;
        double sampleRate;
        int fftChoice;
        bool enhanced, doubleResolution;
        int width, height;
        // The cases set these defaults by position after height, so a case with only the first
        // seven fields shows the display, is not frozen and draws Static.
        bool displayShowing = true;
        bool frozen = false;
        bool scroll = false;
    };

    void runRealTime (const RealTimeCase& c, double seconds)
    {
        auto processor = makeProcessor();
        setParameter (*processor, ParameterIDs::mode, c.enhanced ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIDs::fftSize, (float) c.fftChoice);
        setParameter (*processor, ParameterIDs::freeze, c.frozen ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIDs::drawMode, c.scroll ? 1.0f : 0.0f);

        constexpr auto blockSize = RealTimeAudio::blockSize;
        processor->setRateAndBufferSizeDetails (c.sampleRate, blockSize);
        processor->prepareToPlay (c.sampleRate, blockSize);

        const auto fftSize = fftSizeForChoice (c.fftChoice);
        const auto feed = feedFor (c.sampleRate, fftSize, c.enhanced, c.doubleResolution);
        // Double resolution doubles both sides of the picture, so 1818 x 1000 becomes 3636 x 2000.
        const auto scale = c.doubleResolution ? 2 : 1;

        auto& fft = processor->getFFTProcessor();
        auto& builder = processor->getImageBuilder();
        // Hop and frames per column are set straight from feedFor, as the display would set them,
        // since no display exists here.
        fft.setHop (feed.hop);
        builder.setFramesPerColumn (feed.framesPerColumn);
        builder.setImageSize (c.width * scale, c.height * scale);

        if (c.displayShowing)
        {
            // With the display showing, "ima" runs at high priority, anything queued so far is
            // dropped, and the analysis resumes. Without it, the analysis stays as prepareToPlay
            // leaves it.
            builder.startThread (juce::Thread::Priority::high);
            fft.discardPendingData();
            processor->setAnalysisPaused (false);
        }

        RealTimeAudio audio (*processor, c.sampleRate);

        const auto imaCpu = [&]
        { return builder.isThreadRunning() ? cpuSecondsOfThread ((pthread_t) builder.getThreadId()) : 0.0; };
        auto anaBefore = 0.0, imaBefore = 0.0, audioBefore = 0.0;

        // Frozen, "ima" only makes its first picture: the figures start once it has.
        if (c.frozen)
        {
            // One second, so that "ima" has made its first picture before the frozen figures
            // start.
            std::this_thread::sleep_for (std::chrono::seconds (1));
            anaBefore = cpuSecondsOfThread ((pthread_t) fft.getThreadId());
            imaBefore = imaCpu();
            audioBefore = audio.getCpuSeconds();
        }

        // Wake-up counts before the loop, turned into rates over the loop's elapsed time below.
        const auto wakeUpsBefore = wakeUpsByThreadName();

        // The message thread takes the newest picture at the display's rate, as the display does:
        // as it is stored, with the columns that changed.
        const auto framesBefore = fft.getNumFramesMade();
        const auto start = Clock::now();
        // A take every 16 ms, at most 62.5 per second, near the 60 Hz of a display. Each take adds
        // its own time to the period.
        while (Clock::now() - start < std::chrono::duration<double> (seconds))
        {
            builder.takeChanges();
            std::this_thread::sleep_for (std::chrono::milliseconds (16));
        }

        const auto elapsed = std::chrono::duration<double> (Clock::now() - start).count();
        // When not frozen, the before values are zero, so these are each thread's CPU time since
        // it started, divided below by the loop's time.
        const auto anaSeconds = cpuSecondsOfThread ((pthread_t) fft.getThreadId()) - anaBefore;
        const auto imaSeconds = imaCpu() - imaBefore;
        const auto audioSeconds = audio.getCpuSeconds() - audioBefore;

        auto wakeUpRates = ratesSince (wakeUpsBefore, wakeUpsByThreadName(), elapsed);

        // Every frame and column the fed audio gives, counted once the analysis and the picture
        // have caught up with it: none may be lost, the first second included.
        audio.stop();
        // Read after the feed stops, so every block that was fed is counted. Each column stands
        // for framesPerColumn frames.
        const auto expectedColumns = std::floor (audio.getExpectedColumns());
        const auto expectedFrames = expectedColumns * feed.framesPerColumn;

        // A loaded machine may keep "ima" on one pass for a while: it has caught up once the
        // queue is empty and no column has come for half a second.
        for (auto columnsSeen = ~std::uint64_t {}; fft.getNumFramesReady() > 0 || columnsSeen != builder.getNumColumnsDrawn();)
        {
            columnsSeen = builder.getNumColumnsDrawn();
            std::this_thread::sleep_for (std::chrono::milliseconds (500));
        }

        // Frames are counted before the analysis pauses. The thread is then stopped with -1, which
        // waits without a time limit for it to finish.
        const auto frames = fft.getNumFramesMade() - framesBefore;
        processor->setAnalysisPaused (true);
        builder.stopThread (-1);
        const auto columns = builder.getNumColumnsDrawn();

        std::printf ("\n%s: %.0f Hz, %s, %s, FFT %d, hop %d, %d frame(s)/column, picture %dx%d, %.1f s%s\n",
                     c.label,
                     c.sampleRate,
                     c.scroll ? "Scroll" : "Static",
                     c.enhanced ? "Enhanced" : "Classic",
                     fftSize,
                     feed.hop,
                     feed.framesPerColumn,
                     c.width * scale,
                     c.height * scale,
                     elapsed,
                     c.frozen ? " from 1 s after the start" : "");
        std::printf ("  CPU share of one core: audio feed %.2f%%, \"ana\" %.2f%%, \"ima\" %.2f%%, ana+ima %.2f%%\n",
                     100.0 * audioSeconds / elapsed,
                     100.0 * anaSeconds / elapsed,
                     100.0 * imaSeconds / elapsed,
                     100.0 * (anaSeconds + imaSeconds) / elapsed);
        // A name missing from the map is added by operator[] with value 0, so a thread that never
        // woke prints 0.0.
        std::printf ("  wake-ups per second: \"ana\" %.1f, \"ima\" %.1f\n", wakeUpRates["ana"], wakeUpRates["ima"]);
        // Each ratio is 0 when nothing was expected, which avoids dividing by zero.
        std::printf ("  frames made / expected: %.3f; columns drawn / expected: %.3f (%llu of %.0f)\n",
                     expectedFrames > 0.0 ? (double) frames / expectedFrames : 0.0,
                     expectedColumns > 0.0 ? (double) columns / expectedColumns : 0.0,
                     (unsigned long long) columns,
                     expectedColumns);
        // These are totals since the processor was made, not differences over the loop.
        std::printf ("  samples dropped: %llu; frames dropped: %llu\n",
                     (unsigned long long) fft.getNumSamplesDropped(),
                     (unsigned long long) fft.getNumFramesDropped());
    }

    void benchRealTime (double seconds)
    {
        std::printf ("\n== Real-time runs: stereo blocks of 512 at the audio rate, picture taken at 60 Hz\n");
        // false here is displayShowing, so this case runs the audio feed with no "ima" and the
        // analysis left as prepared.
        runRealTime ({ "No display", 48000.0, 3, true, false, 1000, 700, false }, seconds);
        runRealTime ({ "Display showing, frozen", 48000.0, 3, true, false, 1000, 700, true, true }, seconds);
        runRealTime ({ "Default settings", 48000.0, 3, true, false, 1000, 700 }, seconds);
        runRealTime ({ "Worst settings, Static", 192000.0, 5, true, true, 1818, 1000 }, seconds);
        // The last three values are displayShowing, frozen and scroll.
        runRealTime ({ "Worst settings, Scroll", 192000.0, 5, true, true, 1818, 1000, true, false, true }, seconds);
    }
} // namespace

namespace
{
    // Under Xvfb without a window manager JUCE provokes harmless X errors.
    int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    // Checked first, before any folder, X or JUCE setup, so the valgrind child runs only its
    // counted work and exits.
    if (runAudioInstructionsChild (argc, argv))
        return 0;

    // The editor reads and writes settings and may look for updates: not the user's, not online.
    const ravo::test::PrivateRunFolder folder;
    ravo::test::keepWebRequestsOnThisMachine();

    // XInitThreads must come before any other Xlib call, because JUCE and the benchmark threads
    // use X from more than one thread.
    XInitThreads();
    // Replaces Xlib's default handler, which exits the program on an X error.
    XSetErrorHandler (ignoreXErrors);

    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // --quick: 2 s real-time runs; --realtime: only the real-time runs; --editor: only the editor
    // row; --ana, --ima: only that thread's section; --offline: everything but the real-time runs
    // and the editor row.
    const auto quick = args.contains ("--quick");
    // The duration of each real-time run and of each span in the editor row.
    const auto seconds = quick ? 2.0 : 10.0;
    std::printf ("Ravo benchmark%s\n", quick ? " (quick)" : "");

    // --ana, --ima and --editor are checked in that order, and the first one given runs alone and
    // returns.
    if (args.contains ("--ana"))
    {
        benchAnalysisThread();
        return 0;
    }

    if (args.contains ("--ima"))
    {
        benchImageThread();
        return 0;
    }

    if (args.contains ("--editor"))
    {
        benchEditor (seconds);
        return 0;
    }

    // --realtime skips the offline sections. With --offline as well, nothing runs after this
    // point.
    if (! args.contains ("--realtime"))
    {
        benchAudioThread();
        benchAudioInstructions (argv[0]);
        benchAnalysisThread();
        benchImageThread();
        benchDisplay();
    }

    if (args.contains ("--offline"))
        return 0;

    // The real-time runs come before the editor row, which needs an X display and skips itself
    // when there is none.
    benchRealTime (seconds);
    benchEditor (seconds);
    return 0;
}
