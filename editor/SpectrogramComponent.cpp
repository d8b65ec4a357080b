#include "SpectrogramComponent.h"

#include "engine/FrequencyAxis.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterLayout.h"

#include <cmath>
#include <utility>

namespace cv::ravo
{
    namespace
    {
        // 5 ms as the float it has always been: 44.1 kHz gives 220 samples per column, not 221.
        constexpr double secondsPerColumn = (double) 0.005f;
        constexpr double oneOver440 = 0.0022727272727272726;

        template <typename ParameterType>
        ParameterType* findParameter (AudioPluginAudioProcessor& processor, const juce::ParameterID& id)
        {
            return dynamic_cast<ParameterType*> (processor.getParameterTree().getParameter (id.getParamID()));
        }
    } // namespace

    SpectrogramComponent::SpectrogramComponent (AudioPluginAudioProcessor& p, FFTProcessor& fft, SpectrogramImageBuilder& builder)
        : processor (p)
        , fftProcessor (fft)
        , imageBuilder (builder)
    {
        visibilityObserver = std::make_unique<cv::pluginCore::GuiUtils::ComponentVisibilityObserver> (*this);
        visibilityObserver->onVisibilityChange = [this] (bool shown)
        { onVisibilityChanged (shown); };

        fftProcessor.onSampleRateChanged = [this] (double)
        { updateHop(); };
        fftProcessor.discardPendingData();

        modeParameter = findParameter<juce::AudioParameterChoice> (processor, ParameterIDs::mode);
        modeAttachment = processor.makeParameterAttachment (ParameterIDs::mode.getParamID(), [this] (float)
                                                            { updateHop(); });
        fftSizeParameter = findParameter<cv::pluginCore::ChoiceParameter> (processor, ParameterIDs::fftSize);
        fftSizeAttachment = processor.makeParameterAttachment (ParameterIDs::fftSize.getParamID(), [this] (float)
                                                               { updateHop(); });
        // Read when asking for a new picture size; the attachment changes it on a Shift-click.
        freezeParameter = findParameter<juce::AudioParameterBool> (processor, ParameterIDs::freeze);
        freezeAttachment = processor.makeParameterAttachment (ParameterIDs::freeze.getParamID(), [] (float) {});

        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        setOpaque (true);
    }

    SpectrogramComponent::~SpectrogramComponent()
    {
        imageBuilder.stopThread (-1); // after its pass: never killed by force
        fftProcessor.onSampleRateChanged = nullptr;
        vblank = {};
        freezeAttachment.reset();
        fftSizeAttachment.reset();
        modeAttachment.reset();
        visibilityObserver.reset();
    }

    //==============================================================================
    SpectrogramComponent::HopSettings SpectrogramComponent::computeHop (double sampleRate, bool enhanced, int fftSize, bool doubleResolution) noexcept
    {
        HopSettings settings;
        settings.samplesPerColumn = juce::roundToInt (sampleRate * secondsPerColumn * (doubleResolution ? 0.5 : 1.0));
        settings.hop = settings.samplesPerColumn;

        // The reassignment needs frames closer together than the column width at short FFT sizes.
        if (enhanced)
            settings.hop = juce::jmin (settings.samplesPerColumn, juce::jmax (64, (fftSize - 1) / (doubleResolution ? 16 : 8)));

        if (settings.hop > 0)
        {
            const auto frames = juce::roundToInt ((float) settings.samplesPerColumn / (float) settings.hop);
            settings.framesPerColumn = frames < 2 ? 1 : frames;
        }

        return settings;
    }

    void SpectrogramComponent::updateHop()
    {
        if (modeParameter == nullptr || fftSizeParameter == nullptr)
            return;

        const auto fftSize = fftSizeForChoice (fftSizeParameter->getRealIndex());
        const auto settings = computeHop (fftProcessor.getSampleRate(), modeParameter->getIndex() != 0, fftSize, doubleResolution);

        samplesPerColumn = settings.samplesPerColumn;
        hop = settings.hop;

        if (hop <= 0)
            return;

        fftProcessor.setHop (hop);
        imageBuilder.setFramesPerColumn (settings.framesPerColumn);

        // The first hop may come after the first layout: parameter attachments report
        // asynchronously while the plug-in's message thread is not yet the host's.
        updateImageSize();
    }

    void SpectrogramComponent::updateImageSize()
    {
        if (hop <= 0 || samplesPerColumn <= 0 || getWidth() <= 0 || getHeight() <= 0)
            return;

        // A frozen picture is kept whole, scaled to the new size: the user paused to keep it.
        const auto scale = doubleResolution ? 2 : 1;
        imageBuilder.setImageSize (juce::jmin (getWidth() * scale, maximumImageSide),
                                   juce::jmin (getHeight() * scale, maximumImageSide),
                                   freezeParameter != nullptr && freezeParameter->get());
    }

    void SpectrogramComponent::setHiDPI (bool shouldUseDoubleResolution)
    {
        if (shouldUseDoubleResolution == doubleResolution)
            return;

        doubleResolution = shouldUseDoubleResolution;
        updateHop();
        updateImageSize();
    }

    void SpectrogramComponent::onVisibilityChanged (bool shown)
    {
        if (shown)
        {
            // Still paused: the picture goes on from fresh audio, not from what queued meanwhile.
            fftProcessor.discardPendingData();
            vblank = juce::VBlankAttachment (this, [this]
                                             { repaintChangedColumns(); });

            if (! imageBuilder.isThreadRunning())
                imageBuilder.startThread (juce::Thread::Priority::high);

            processor.setAnalysisPaused (false);
        }
        else
        {
            processor.setAnalysisPaused (true);
            vblank = {};
            imageBuilder.stopThread (-1); // after its pass: never killed by force
        }
    }

    void SpectrogramComponent::repaintChangedColumns()
    {
        // An area uncovered by a closed window is repainted only once JUCE sees the X server's
        // word of it, which may wait unseen.
        eventsWaker.wakeIfEventsWait();

        // Checked on every display refresh; only what changed is painted again, which for a
        // sweeping picture is a few columns instead of the whole area.
        const auto changes = imageBuilder.takeChanges();
        const auto columns = changes.seen;

        if (columns.isEmpty())
            return;

        // A copy, which keeps the pixels: showing them may paint, and painting may take a newer
        // picture, handing this one's slot back to the image thread; a slot still held is
        // not drawn into.
        const auto picture = imageBuilder.getLatestPicture();
        const auto pictureWidth = picture.image.getWidth();

        if (pictureWidth <= 0)
            return;

        // Painting would first clear every pixel that the opaque picture then covers.
        if (crosshairVisible)
            blitter.forgetPicture();
        else if (blitter.show (picture.image, picture.start, columns, changes.stored) == cv::pluginCore::platform::WindowImageBlitter::Result::shown)
            return;

        if (columns.getStart() <= 0 && columns.getEnd() >= pictureWidth)
        {
            repaint();
            return;
        }

        // A stretched picture's resampling reaches a pixel beyond the columns on either side.
        const auto scale = (double) getWidth() / (double) pictureWidth;
        const auto left = (int) std::floor (columns.getStart() * scale) - 1;
        const auto right = (int) std::ceil (columns.getEnd() * scale) + 1;
        repaint (left, 0, right - left, getHeight());
    }

    //==============================================================================
    juce::String SpectrogramComponent::frequencyText (double frequency)
    {
        auto text = juce::String (frequency, 2) + "Hz ";

        if (! (frequency > 20.0) || frequency >= 10000.0)
            return text;

        static const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

        const auto midi = 12.0 * std::log2 (frequency * oneOver440) + 69.0;
        const auto note = juce::roundToInt (midi);
        const auto name = juce::String (noteNames[note % 12]) + juce::String (note / 12 - 1);
        const auto cents = (int) std::round ((midi - note) * 100.0);

        if (cents == 0)
            return text + "(" + name + ")";

        const auto signedCents = juce::String (cents > 0 ? "+" : "-") + juce::String (std::abs (cents));
        return text + "(" + name.paddedRight (' ', 3) + signedCents.paddedLeft (' ', 3) + "cents)";
    }

    //==============================================================================
    void SpectrogramComponent::setCrosshair (const juce::MouseEvent& e)
    {
        crossX = (float) juce::jlimit (0, getWidth(), e.x);
        crossY = (float) e.y;
        repaint();
    }

    void SpectrogramComponent::mouseDown (const juce::MouseEvent& e)
    {
        setCrosshair (e);

        if (e.mods.isShiftDown())
        {
            if (freezeAttachment != nullptr && freezeParameter != nullptr)
                freezeAttachment->setValueAsCompleteGesture (freezeParameter->get() ? 0.0f : 1.0f);

            return;
        }

        if (onReadout != nullptr)
        {
            crosshairVisible = true;
            setMouseCursor (juce::MouseCursor::NoCursor);
            sendReadout (e);
        }
    }

    void SpectrogramComponent::mouseDrag (const juce::MouseEvent& e)
    {
        setCrosshair (e);

        if (! e.mods.isRightButtonDown() && onReadout != nullptr)
            sendReadout (e);
    }

    void SpectrogramComponent::mouseUp (const juce::MouseEvent& e)
    {
        crosshairVisible = false;
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        repaint();

        if (onReadoutEnd != nullptr)
            onReadoutEnd (e);
    }

    void SpectrogramComponent::sendReadout (const juce::MouseEvent& e)
    {
        const auto height = (float) getHeight();

        // A component squashed to no height (the editor resized during a drag) has no axis.
        if (height <= 0.0f)
            return;

        const auto y = juce::jlimit (0.0f, height, (float) e.y + 0.5f);
        const auto nyquist = (float) (fftProcessor.getSampleRate() * 0.5);
        const auto frequency = proportionToFrequency (imageBuilder.getFrequencyScale(), 1.0f - y / height, nyquist);

        onReadout (e.withNewPosition (juce::Point<float> (crossX, crossY)), frequencyText (frequency));
    }

    //==============================================================================
    void SpectrogramComponent::paint (juce::Graphics& g)
    {
        const auto bounds = getLocalBounds();

        if (bounds.isEmpty())
            return;

        g.setImageResamplingQuality (resamplingQuality);

        const auto& picture = imageBuilder.getLatestPicture();

        if (picture.image.isValid() && ! picture.image.getBounds().isEmpty())
        {
            // Stretched to the bounds; a scrolling picture is stored as a ring and painted from its start.
            picture.draw (g, bounds);
        }
        else
        {
            // Opaque: before the first picture the area is the picture's empty black.
            g.fillAll (juce::Colours::black);
        }

        if (crosshairVisible)
        {
            const auto thickness = doubleResolution ? 0.5f : 1.0f;
            const auto x = doubleResolution ? (float) juce::roundToInt (2.0f * crossX) * 0.5f : (float) juce::roundToInt (crossX);
            const auto y = doubleResolution ? (float) juce::roundToInt (2.0f * crossY) * 0.5f : (float) juce::roundToInt (crossY);

            g.setColour (juce::Colour (0xff808080));
            g.fillRect (0.0f, y, (float) getWidth(), thickness);
            g.fillRect (x, 0.0f, thickness, (float) getHeight());
        }
    }

    void SpectrogramComponent::resized()
    {
        updateImageSize();
    }
} // namespace cv::ravo
