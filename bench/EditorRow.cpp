/*
 * Measures the real editor shown in a desktop window while audio is fed at real-time pace, and
 * compares it with the same host running without the editor. benchEditor runs the cases on a
 * worker thread while the main thread stays in JUCE's dispatch loop. The worker does all creation
 * and destruction of processors, editors and windows through onMessageThread, which posts the work
 * and blocks until it has run. Each case first records CPU time and wake-ups per thread through
 * CpuSpan with no editor, then with the editor open. It then compares the spectrogram columns
 * drawn with the number the fed audio should give.
 */
#include "EditorRow.h"

#include "RealTimeAudio.h"

#include "ThreadCpuTime.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterLayout.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

using namespace cv::ravo;
using Clock = std::chrono::steady_clock;

namespace
{
    constexpr int blockSize = RealTimeAudio::blockSize;

    // One editor run: the sample rate, the fftSize choice index and three display switches become
    // processor parameters, and hostScale is the scale at which the window holds the editor.
    struct EditorCase
    {
        const char* label;
        double sampleRate;
        int fftChoice;
        bool enhanced, scroll, doubleResolution;
        float hostScale;
    };

    void setParameter (AudioPluginAudioProcessor& p, const juce::ParameterID& id, float plainValue)
    {
        auto* parameter = p.getParameterTree().getParameter (id.getParamID());
        // The plain value is mapped through the parameter's own range to 0..1. For choice
        // parameters, such as fftSize, the plain value is the index. The id must exist in the
        // tree, or the pointer is null.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** The cases run on a thread of their own while the message thread sits in its blocking
        loop, as a host's does: an idle host then costs nothing.
    */
    void waitFor (double seconds)
    {
        std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
    }

    template <typename Fn>
    void onMessageThread (Fn&& fn)
    {
        // Capturing by reference is sound because done.wait() returns only after fn has run.
        // Calling this on the message thread itself would block on a callback that thread can then
        // never dispatch.
        juce::WaitableEvent done;
        juce::MessageManager::callAsync ([&]
                                         {
            fn();
            done.signal(); });
        done.wait();
    }

    /** What a host's window does with a plug-in's editor: holds it at the host's scale and
        follows its size.
    */
    class HostWindow : public juce::Component
    {
    public:
        HostWindow (juce::AudioProcessorEditor& editorToShow, float scale)
            : editor (editorToShow)
        {
            setOpaque (true);
            // The scale is set before the editor is added, so its bounds in this window already
            // include the scale.
            editor.setScaleFactor (scale);
            addAndMakeVisible (editor);
            editor.setTopLeftPosition (0, 0);
            // Called by hand once, so the window takes the editor's size before it goes on the
            // desktop.
            childBoundsChanged (&editor);
            setTopLeftPosition (20, 20);
            // Flags 0: a plain top-level window with no title bar or other decoration.
            addToDesktop (0);
            setVisible (true);
        }

        ~HostWindow() override
        {
            // The window does not own the editor. It is detached here, so that when the window
            // goes the editor stays whole for its own owner to destroy.
            removeChildComponent (&editor);
        }

        void childBoundsChanged (juce::Component*) override
        {
            // getBoundsInParent includes the editor's scale transform, so at host scale 2 an
            // editor of 1818 x 1000 makes the window 3636 x 2000.
            setSize (editor.getBoundsInParent().getWidth(), editor.getBoundsInParent().getHeight());
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }

    private:
        juce::AudioProcessorEditor& editor;
    };

    using PerThread = std::map<std::string, double>;

    /** " name value;" for each thread whose value reaches minimum, with the given decimals. */
    std::string listOf (const PerThread& values, double minimum, int decimals)
    {
        // Entries come in the map's name order, and values below minimum are left out. With
        // decimals 1 and minimum 0.05, {"ana": 2.36} gives " ana 2.4;". With decimals 0 the value
        // is rounded to a whole number.
        std::string text;

        for (const auto& [name, value] : values)
            if (value >= minimum)
                text += " " + name + " " + (decimals > 0 ? juce::String (value, decimals) : juce::String (juce::roundToInt (value))).toStdString() + ";";

        return text;
    }

    /** CPU time per thread name and for the whole process over a span of the message loop. */
    struct CpuSpan
    {
        void begin()
        {
            // The snapshots are taken before the start time, so their own cost falls outside the
            // span.
            wakeUpsBefore = wakeUpsByThreadName();
            threadsBefore = cpuSecondsByThreadName();
            processBefore = cpuSecondsOfProcess();
            start = Clock::now();
        }

        void end()
        {
            elapsed = std::chrono::duration<double> (Clock::now() - start).count();
            // CPU seconds over wall seconds: 0.5 s of CPU in a 10 s span gives 5.0, and several
            // busy threads can take the figure past 100.
            processShare = 100.0 * (cpuSecondsOfProcess() - processBefore) / elapsed;
            threadShares = ratesSince (threadsBefore, cpuSecondsByThreadName(), elapsed / 100.0); // per cent of a core
            wakeUpRates = ratesSince (wakeUpsBefore, wakeUpsByThreadName(), elapsed);
        }

        // Threads under 0.05 % of a core are left out of the printed list.
        std::string threadList() const { return listOf (threadShares, 0.05, 1); }
        // Threads with fewer than 0.5 wake-ups per second are left out.
        std::string wakeUpList() const { return listOf (wakeUpRates, 0.5, 0); }

        PerThread threadsBefore, threadShares, wakeUpsBefore, wakeUpRates;
        double processBefore = 0.0, elapsed = 0.0, processShare = 0.0;
        Clock::time_point start;
    };

    std::unique_ptr<AudioPluginAudioProcessor> makeProcessor (const EditorCase& c)
    {
        std::unique_ptr<AudioPluginAudioProcessor> processor (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
        // Every parameter is set before prepareToPlay, so the processor is prepared with the
        // case's mode and FFT size already in place.
        setParameter (*processor, ParameterIDs::mode, c.enhanced ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIDs::fftSize, (float) c.fftChoice);
        setParameter (*processor, ParameterIDs::drawMode, c.scroll ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIDs::hiDPI, c.doubleResolution ? 1.0f : 0.0f);
        processor->setRateAndBufferSizeDetails (c.sampleRate, blockSize);
        processor->prepareToPlay (c.sampleRate, blockSize);
        return processor;
    }

    void runEditorCase (const EditorCase& c, double seconds)
    {
        std::unique_ptr<AudioPluginAudioProcessor> processor;
        // Created on the message thread, like everything else in the plug-in's lifetime here. The
        // call returns only once processor is set.
        onMessageThread ([&]
                         { processor = makeProcessor (c); });
        auto& builder = processor->getImageBuilder();
        auto& fft = processor->getFFTProcessor();

        RealTimeAudio audio (*processor, c.sampleRate);
        // Half a second of audio before the first span, so start-up work stays out of the
        // host-only figure.
        waitFor (0.5);

        // The host alone: audio through the plug-in, no editor.
        CpuSpan hostOnly;
        hostOnly.begin();
        waitFor (seconds);
        hostOnly.end();

        // The editor opens at 1818 x 1000 (times the host's scale on the screen).
        const auto columnsBefore = builder.getNumColumnsDrawn();
        const auto samplesDroppedBefore = fft.getNumSamplesDropped();
        const auto framesDroppedBefore = fft.getNumFramesDropped();
        // Counters are captured, and the expected count is restarted, here, so the column and drop
        // figures cover only the time since the editor opened.
        audio.resetExpectedColumns();

        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<HostWindow> window;

        onMessageThread ([&]
                         {
            // The editor is sized before the window is made, so the window's first size already
            // follows it.
            editor.reset (processor->createEditor());
            editor->setSize (1818, 1000);
            window = std::make_unique<HostWindow> (*editor, c.hostScale); });

        // One second passes before measuring, which keeps the editor's opening work out of the
        // open span.
        waitFor (1.0);
        CpuSpan open;
        open.begin();
        waitFor (seconds);
        open.end();

        juce::Image picture;
        onMessageThread ([&]
                         {
            // The latest picture is read for its size. The window is destroyed before the editor,
            // because the window holds a reference to it.
            picture = builder.getLatestImage();
            window.reset();
            editor.reset(); });

        // Everything queued is drawn before the columns are counted.
        waitFor (0.2);
        // Expected columns are floored, so a part-column of audio is not counted as missing.
        const auto columns = (double) (builder.getNumColumnsDrawn() - columnsBefore);
        const auto expected = std::floor (audio.getExpectedColumns());

        std::printf ("\n%s: %.0f Hz, %s, FFT %d, %s, \"%s\", host scale %.0f; picture %dx%d, %.1f s\n",
                     c.label,
                     c.sampleRate,
                     c.enhanced ? "Enhanced" : "Classic",
                     fftSizeForChoice (c.fftChoice),
                     c.scroll ? "Scroll" : "Static",
                     c.doubleResolution ? "2x" : "Normal",
                     (double) c.hostScale,
                     picture.getWidth(),
                     picture.getHeight(),
                     open.elapsed);
        std::printf ("  whole process, %% of one core: editor open %.2f, host only %.2f; plug-in's own share %.2f\n",
                     open.processShare,
                     hostOnly.processShare,
                     open.processShare - hostOnly.processShare);
        std::printf ("  threads, editor open (%%):%s\n", open.threadList().c_str());
        std::printf ("  threads, host only (%%):%s\n", hostOnly.threadList().c_str());
        std::printf ("  wake-ups per second, editor open:%s\n", open.wakeUpList().c_str());
        std::printf ("  wake-ups per second, host only:%s\n", hostOnly.wakeUpList().c_str());
        // The ratio is 0 when no column was expected, which avoids dividing by zero.
        std::printf ("  columns drawn / expected since the editor opened: %.3f (%.0f of %.0f); samples dropped %llu, frames dropped %llu\n",
                     expected > 0.0 ? columns / expected : 0.0,
                     columns,
                     expected,
                     (unsigned long long) (fft.getNumSamplesDropped() - samplesDroppedBefore),
                     (unsigned long long) (fft.getNumFramesDropped() - framesDroppedBefore));

        // The audio feed stops before the processor is destroyed on the message thread.
        audio.stop();
        onMessageThread ([&]
                         { processor.reset(); });
    }
} // namespace

void benchEditor (double seconds)
{
    std::printf ("\n== Editor: the editor in a window at 1818 x 1000, fed by stereo blocks of 512 at the audio rate\n");

    // No display means no window can be shown, so the whole row is skipped.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::printf ("  skipped: no X display (run under xvfb-run -a -s \"-screen 0 3840x2160x24\")\n");
        return;
    }

    // The cases need the message thread free to serve onMessageThread, so they run here. The last
    // step ends the dispatch loop, and main's thread then joins this one.
    std::thread cases ([seconds]
                       {
        runEditorCase ({ "Static, default settings", 48000.0, 3, true, false, false, 1.0f }, seconds);
        runEditorCase ({ "Scroll, default settings", 48000.0, 3, true, true, false, 1.0f }, seconds);
        // Choice 5 at 192 kHz with the 2x resolution in a window scaled by 2 gives the largest
        // picture of the three cases.
        runEditorCase ({ "Worst settings, Scroll", 192000.0, 5, true, true, true, 2.0f }, seconds);
        juce::MessageManager::getInstance()->stopDispatchLoop(); });

    // This blocks the calling thread, serving the cases' posted work, until the worker calls
    // stopDispatchLoop.
    juce::MessageManager::getInstance()->runDispatchLoop();
    cases.join();
}
