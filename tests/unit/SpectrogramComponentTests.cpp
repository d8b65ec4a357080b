// The spectrogram display: hop and frames per column, picture size, the frequency read-out, the
// Shift-click freeze, what it paints, and the image thread following its visibility.

#include "RavoEditorTestHelpers.h"

#include "editor/SpectrogramComponent.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::AudioPluginAudioProcessor;
    using cv::ravo::SpectrogramComponent;

    // Bundles a prepared processor with a display wired to its FFT processor and image builder;
    // the builder's thread is never started here, so each test draws pictures itself on the test
    // thread.
    struct DisplayFixture
    {
        explicit DisplayFixture (double sampleRate = 48000.0)
            : processor (makePreparedProcessor (sampleRate))
            , display (*processor, processor->getFFTProcessor(), processor->getImageBuilder())
        {
        }

        /** The picture the builder would draw now (its thread is not running). */
        juce::Rectangle<int> pictureBounds()
        {
            // One builder pass on this thread applies the size the display last asked for and
            // draws any queued frames; only after it does getLatestImage reflect a setSize or
            // setHiDPI call.
            processor->getImageBuilder().processPendingFrames();
            return processor->getImageBuilder().getLatestImage().getBounds();
        }

        // Declared before display, so it is built first; the display's initialiser dereferences
        // it, and swapping the two members would hand the display a null processor.
        std::unique_ptr<AudioPluginAudioProcessor> processor;
        SpectrogramComponent display;
    };

    // Records every read-out the display reports; the callbacks capture this, so the recorder has
    // to outlive every mouse event sent to the display.
    struct ReadoutRecorder
    {
        explicit ReadoutRecorder (SpectrogramComponent& display)
        {
            display.onReadout = [this] (const juce::MouseEvent& e, const juce::String& text)
            {
                texts.add (text);
                positions.add (e.position);
            };
            display.onReadoutEnd = [this] (const juce::MouseEvent&)
            { ++ends; };
        }

        // texts and positions grow together, one entry per read-out, so index i of each describes
        // the same event.
        juce::StringArray texts;
        juce::Array<juce::Point<float>> positions;
        int ends = 0;
    };
} // namespace

// computeHop is static, so every rate, mode, FFT size and resolution combination is checked
// without building a component.
TEST (SpectrogramComponent, HopAndFramesPerColumnFollowRateModeAndSize)
{
    struct Case
    {
        double sampleRate;
        bool enhanced;
        int fftSize;
        bool doubleResolution;
        int samplesPerColumn, hop, framesPerColumn;
    };

    // Samples per column are 5 ms of audio: 240 at 48 kHz, 960 at 192 kHz, halved to 120 in 2x. In
    // the Classic rows the hop equals that count with one frame per column, and a rate of 0 gives
    // 0 samples, hop 0 and one frame.
    const Case cases[] = {
        { 48000.0, false, 256, false, 240, 240, 1 },
        { 48000.0, false, 8192, false, 240, 240, 1 },
        { 48000.0, true, 1024, false, 240, 127, 2 },
        { 48000.0, true, 256, false, 240, 64, 4 },
        { 48000.0, true, 8192, false, 240, 240, 1 },
        { 48000.0, true, 1024, true, 120, 64, 2 },
        // 5 ms as a float is a hair under 0.005: 220.4999... samples round down.
        { 44100.0, false, 2048, false, 220, 220, 1 },
        { 44100.0, true, 512, false, 220, 64, 3 },
        { 192000.0, false, 256, false, 960, 960, 1 },
        { 0.0, true, 2048, false, 0, 0, 1 },
    };

    for (const auto& c : cases)
    {
        const auto result = SpectrogramComponent::computeHop (c.sampleRate, c.enhanced, c.fftSize, c.doubleResolution);
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, " + (c.enhanced ? "Enhanced " : "Classic ") + juce::String (c.fftSize) + (c.doubleResolution ? " 2x" : ""));
        EXPECT_EQ (result.samplesPerColumn, c.samplesPerColumn);
        EXPECT_EQ (result.hop, c.hop);
        EXPECT_EQ (result.framesPerColumn, c.framesPerColumn);
    }
}

TEST (SpectrogramComponent, SendsTheHopForTheParametersAndTheSampleRate)
{
    DisplayFixture f (44100.0);
    auto& fft = f.processor->getFFTProcessor();

    // Mode 0 gives the Classic hop of 220 at 44.1 kHz; mode 1 with size index 1 gives 64, the same
    // as the Enhanced 512 row of the table above.
    setParameter (*f.processor, "mode", 0.0f);
    EXPECT_EQ (f.display.getHop(), 220);
    EXPECT_EQ (fft.getHop(), 220);

    setParameter (*f.processor, "mode", 1.0f);
    setParameter (*f.processor, "fftSize", 1.0f); // 512
    EXPECT_EQ (fft.getHop(), 64);

    // The empty choices after "8192" are 8192, not a size of 0 (which would give a hop of 64).
    setParameter (*f.processor, "fftSize", 9.0f);
    EXPECT_EQ (fft.getHop(), 220);

    // A new sample rate reaches the display through the FFT thread's message.
    setParameter (*f.processor, "mode", 0.0f);
    // The hop changes asynchronously, so the test pumps the message loop until the FFT processor
    // reports 96000 × 0.005 = 480.
    f.processor->prepareToPlay (96000.0, 512);
    EXPECT_TRUE (runUntil ([&]
                           { return fft.getHop() == 480; }));
    EXPECT_EQ (f.display.getSamplesPerColumn(), 480);
}

TEST (SpectrogramComponent, AsksForAPictureOfItsSizeTwiceThatIn2xAndNeverHuge)
{
    DisplayFixture f;
    f.display.setSize (300, 200);
    // Without 2x the picture is exactly the component's size.
    EXPECT_EQ (f.pictureBounds(), juce::Rectangle<int> (300, 200));

    // 2x doubles both sides of the picture and halves the samples per column from 240 to 120, as
    // in computeHop's double-resolution case.
    f.display.setHiDPI (true);
    EXPECT_EQ (f.pictureBounds(), juce::Rectangle<int> (600, 400));
    EXPECT_EQ (f.display.getSamplesPerColumn(), 120);

    // Setting 2x again when it is already on leaves the samples per column at 120 rather than
    // halving them again.
    f.display.setHiDPI (true);
    EXPECT_EQ (f.display.getSamplesPerColumn(), 120);

    // The editor's largest size in "2x" would be 20000 x 20000: 1.6 GB for each of four copies.
    f.display.setSize (10000, 3000);
    // Each side is clamped on its own: in 2x the doubled 20000 and 6000 both hit the limit, while
    // without 2x the height of 3000 stays as it is.
    EXPECT_EQ (f.pictureBounds(), juce::Rectangle<int> (SpectrogramComponent::maximumImageSide, SpectrogramComponent::maximumImageSide));

    f.display.setHiDPI (false);
    EXPECT_EQ (f.pictureBounds(), juce::Rectangle<int> (SpectrogramComponent::maximumImageSide, 3000));
}

// A note and cents appear only strictly between 20 Hz and 10 kHz, so both bounds print the bare
// frequency. Cents are rounded and padded to three characters: 445 Hz is 1200 × log2(445/440) ≈
// 19.6, shown as +20, and 441 Hz is ≈ 3.9, shown as " +4". When the cents round to zero they are
// left out, as for 466.16 and 261.63 Hz.
TEST (SpectrogramComponent, ReadoutTextGivesNoteAndCentsBetween20HzAnd10kHz)
{
    const std::pair<double, const char*> cases[] = {
        { 440.0, "440.00Hz (A4)" },
        { 445.0, "445.00Hz (A4 +20cents)" },
        { 441.0, "441.00Hz (A4  +4cents)" },
        { 430.0, "430.00Hz (A4 -40cents)" },
        { 466.16, "466.16Hz (A#4)" },
        { 20.5, "20.50Hz (E0  -9cents)" },
        { 261.63, "261.63Hz (C4)" },
        { 9999.0, "9999.00Hz (D#9 +7cents)" },
        { 10000.0, "10000.00Hz " },
        { 20.0, "20.00Hz " },
        { 15.5, "15.50Hz " },
        { 0.0, "0.00Hz " },
    };

    for (const auto& [frequency, text] : cases)
        EXPECT_EQ (SpectrogramComponent::frequencyText (frequency), juce::String (text)) << frequency;
}

TEST (SpectrogramComponent, ReadsTheFrequencyUnderThePressedMouse)
{
    DisplayFixture f;
    // At y = 2355 the read-out is 445 Hz, which is 44.5 of these 10 Hz pixels above the bottom
    // edge.
    setParameter (*f.processor, "freqScale", 0.0f); // linear: 10 Hz per pixel at this height
    f.display.setSize (100, 2400);
    ReadoutRecorder recorder (f.display);

    f.display.mouseDown (mouseEventAt (f.display, { 130.0f, 2355.0f }));
    ASSERT_EQ (recorder.texts.size(), 1);
    EXPECT_EQ (recorder.texts[0], "445.00Hz (A4 +20cents)");
    EXPECT_EQ (recorder.positions[0], juce::Point<float> (100.0f, 2355.0f)) << "x is kept inside the component";

    // Above the component the read-out is half the sample rate, below it 0 Hz.
    f.display.mouseDrag (mouseEventAt (f.display, { 50.0f, -40.0f }));
    f.display.mouseDrag (mouseEventAt (f.display, { 50.0f, 3000.0f }));
    // The press and the two drags make three read-outs.
    ASSERT_EQ (recorder.texts.size(), 3);
    EXPECT_EQ (recorder.texts[1], "24000.00Hz ");
    EXPECT_EQ (recorder.texts[2], "0.00Hz ");

    // Dragging with the right button moves the crosshair without a new read-out.
    f.display.mouseDrag (mouseEventAt (f.display, { 50.0f, 100.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (recorder.texts.size(), 3);

    // Releasing the button reports the end of the read-out exactly once.
    f.display.mouseUp (mouseEventAt (f.display, { 50.0f, 100.0f }));
    EXPECT_EQ (recorder.ends, 1);

    // Squashed to no height during a drag: no axis, no read-out, no division by zero.
    f.display.setSize (100, 0);
    f.display.mouseDrag (mouseEventAt (f.display, { 50.0f, 10.0f }));
    EXPECT_EQ (recorder.texts.size(), 3);

    // The logarithmic axis at 48 kHz: the middle of the height is about 774.6 Hz.
    setParameter (*f.processor, "freqScale", 1.0f);
    f.display.setSize (100, 1001);
    f.display.mouseDown (mouseEventAt (f.display, { 50.0f, 500.0f }));
    EXPECT_TRUE (recorder.texts[3].startsWith ("774.")) << recorder.texts[3];
}

TEST (SpectrogramComponent, ShiftClickTogglesFreezeWithoutACrosshair)
{
    DisplayFixture f;
    f.display.setSize (200, 100);
    ReadoutRecorder recorder (f.display);
    const auto shiftClick = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

    // Shift with the left button sets the freeze parameter and reports no read-out.
    f.display.mouseDown (mouseEventAt (f.display, { 20.0f, 20.0f }, shiftClick));
    EXPECT_EQ (getParameter (*f.processor, "freeze"), 1.0f);
    EXPECT_TRUE (recorder.texts.isEmpty());
    // The release comes between the two presses, so the second press starts a fresh gesture and
    // flips freeze back to 0.
    f.display.mouseUp (mouseEventAt (f.display, { 20.0f, 20.0f }, shiftClick));

    f.display.mouseDown (mouseEventAt (f.display, { 20.0f, 20.0f }, shiftClick));
    EXPECT_EQ (getParameter (*f.processor, "freeze"), 0.0f);
}

TEST (SpectrogramComponent, PaintsBlackBeforeThePictureAndTheCrosshairWhilePressed)
{
    DisplayFixture f;
    f.display.setSize (100, 80);
    ReadoutRecorder recorder (f.display);

    auto snapshot = f.display.createComponentSnapshot (f.display.getLocalBounds());
    // Before the builder has made any picture, the component fills itself with black.
    EXPECT_EQ (snapshot.getPixelAt (50, 50), juce::Colours::black);

    f.display.mouseDown (mouseEventAt (f.display, { 30.0f, 40.0f }));
    // The first picture is black, so only the grey crosshair shows: a vertical line at x = 30 and
    // a horizontal one at y = 40, while (70, 10) lies on neither line.
    f.pictureBounds(); // the builder's first (black) picture
    snapshot = f.display.createComponentSnapshot (f.display.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (30, 10), juce::Colour (0xff808080));
    EXPECT_EQ (snapshot.getPixelAt (70, 40), juce::Colour (0xff808080));
    EXPECT_EQ (snapshot.getPixelAt (70, 10), juce::Colours::black);

    f.display.mouseUp (mouseEventAt (f.display, { 30.0f, 40.0f }));
    snapshot = f.display.createComponentSnapshot (f.display.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (30, 10), juce::Colours::black);

    // Nothing is drawn into a component without area.
    f.display.setSize (0, 0);
    // The canvas starts cleared to black, so any pixel painted by a zero-size component would
    // change it.
    juce::Image canvas (juce::Image::RGB, 4, 4, true);
    juce::Graphics g (canvas);
    f.display.paint (g);
    EXPECT_EQ (canvas.getPixelAt (1, 1), juce::Colours::black);
}

TEST (SpectrogramComponent, RunsTheImageThreadAndTheFeedOnlyWhileItCanBeSeen)
{
    // A real window is needed for the display to become showing, so without a screen this test is
    // skipped.
    CV_SKIP_WITHOUT_SCREEN();

    auto processor = makePreparedProcessor();
    auto& builder = processor->getImageBuilder();

    {
        // The display lives only inside this block, so its destruction can be checked afterwards.
        TestWindow window ({ 50, 50, 300, 200 });
        SpectrogramComponent display (*processor, processor->getFFTProcessor(), builder);
        display.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (display);

        // The builder's thread starts only once the display is showing in a window, which happens
        // asynchronously, so the message loop is pumped until it runs.
        EXPECT_TRUE (runUntil ([&]
                               { return builder.isThreadRunning(); }));
        EXPECT_FALSE (processor->isAnalysisPaused());

        // Hiding the display pauses the analysis and stops the thread at once, with no message
        // loop turn needed in between.
        display.setVisible (false);
        EXPECT_TRUE (processor->isAnalysisPaused());
        EXPECT_FALSE (builder.isThreadRunning());

        display.setVisible (true);
        EXPECT_TRUE (builder.isThreadRunning());
        EXPECT_FALSE (processor->isAnalysisPaused());
    }

    // Once the display is destroyed, the thread is stopped and the sample-rate callback it
    // installed on the FFT processor is cleared, so nothing calls into the dead component.
    EXPECT_FALSE (builder.isThreadRunning());
    EXPECT_FALSE (processor->getFFTProcessor().onSampleRateChanged);
}
