#pragma once

#include "engine/AudioPluginAudioProcessor.h"
#include "framework/gui/ComponentVisibilityObserver.h"
#include "framework/platform/QueuedEventsWaker.h"
#include "framework/platform/WindowImageBlitter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace cv::ravo
{
    /** Shows the image builder's newest picture. On every display refresh it shows what
        changed: the new columns of a sweeping picture, all of a scrolling one. Where the
        picture meets the window's pixels one to one and nothing covers it, the columns go
        straight into the window; otherwise they are repainted.

        While it can be seen it runs the image thread "ima" and lets the processor feed the
        analysis; hidden or destroyed, it pauses the feed first and then stops the thread. It
        derives the analysis hop and the frames per picture column from the sample rate, "mode",
        "fftSize" and the resolution mode, and asks the builder for a picture of its own size
        (twice that in "2x"). While the mouse button is held it draws a crosshair and hands its
        owner a frequency, note and cents read-out; a Shift-click toggles "freeze".
        Message thread only.
    */
    class SpectrogramComponent : public juce::Component
    {
    public:
        SpectrogramComponent (AudioPluginAudioProcessor&, FFTProcessor&, SpectrogramImageBuilder&);
        ~SpectrogramComponent() override;

        /** Receives the event moved to the crosshair point and the read-out text. */
        std::function<void (const juce::MouseEvent&, const juce::String&)> onReadout;
        /** Called when the mouse button is released. */
        std::function<void (const juce::MouseEvent&)> onReadoutEnd;

        /** Switches the double-resolution picture ("2x" on a high-density display). */
        void setHiDPI (bool shouldUseDoubleResolution);
        bool isHiDPI() const noexcept { return doubleResolution; }

        /** Sends the hop and frames per column for the current sample rate and parameters. */
        void updateHop();
        /** Asks the builder for a picture of this component's size, twice that in "2x"; while
            frozen, the whole picture is kept, scaled to it.
        */
        void updateImageSize();

        int getSamplesPerColumn() const noexcept { return samplesPerColumn; }
        int getHop() const noexcept { return hop; }

        struct HopSettings
        {
            int samplesPerColumn = 0, hop = 0, framesPerColumn = 1;
        };

        /** 5 ms of audio per column (2.5 ms in "2x"); "Enhanced" shortens the hop for the
            reassignment, down to 64 samples, and combines several frames into one column.
        */
        static HopSettings computeHop (double sampleRate, bool enhanced, int fftSize, bool doubleResolution) noexcept;

        /** "445.00Hz (A4 +20cents)": the frequency, and between 20 Hz and 10 kHz its note and cents. */
        static juce::String frequencyText (double frequency);

        /** The largest picture side asked of the builder: each picture is held four times
            (builder and exchange), so an editor at its size limit in "2x" stays within memory.
        */
        static constexpr int maximumImageSide = 4096;

        //==============================================================================
        void mouseExit (const juce::MouseEvent&) override {}
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        void onVisibilityChanged (bool shown);
        void repaintChangedColumns();
        void setCrosshair (const juce::MouseEvent&);
        void sendReadout (const juce::MouseEvent&);

        AudioPluginAudioProcessor& processor;
        std::unique_ptr<cv::pluginCore::GuiUtils::ComponentVisibilityObserver> visibilityObserver;
        bool crosshairVisible = false;
        float crossX = 0.0f, crossY = 0.0f;
        bool doubleResolution = false;
        int samplesPerColumn = 0;
        int hop = 0;
        juce::Graphics::ResamplingQuality resamplingQuality = juce::Graphics::lowResamplingQuality;
        juce::AudioParameterChoice* modeParameter = nullptr;
        cv::pluginCore::ChoiceParameter* fftSizeParameter = nullptr;
        juce::AudioParameterBool* freezeParameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> modeAttachment, fftSizeAttachment, freezeAttachment;
        FFTProcessor& fftProcessor;
        SpectrogramImageBuilder& imageBuilder;
        cv::pluginCore::platform::WindowImageBlitter blitter { *this };
        cv::pluginCore::platform::QueuedEventsWaker eventsWaker { *this };
        juce::VBlankAttachment vblank;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramComponent)
    };
} // namespace cv::ravo
