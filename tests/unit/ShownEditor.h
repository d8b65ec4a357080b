#pragma once

// The plug-in's editor in a window of its own on the (virtual) screen, fed as a host would.

#include "RavoEditorTestHelpers.h"

#include "editor/MainComponent.h"

#include <cmath>

namespace cv::testing
{
    struct ShownEditor
    {
        static constexpr double sampleRate = 48000.0;
        static constexpr int samplesPerColumn = 240; // 5 ms at 48 kHz

        explicit ShownEditor (juce::Rectangle<int> bounds = { 60, 60, 546, 300 })
            : processor (makePreparedProcessor (sampleRate))
            , editor (dynamic_cast<ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
            , display (main.getSpectrogram())
            , builder (processor->getImageBuilder())
        {
            editor->setSize (bounds.getWidth(), bounds.getHeight());
            editor->setTopLeftPosition (bounds.getPosition());
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        ~ShownEditor()
        {
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }

        /** Whether the newest picture has the display's size (twice that in "2x"). */
        bool pictureFitsTheDisplay()
        {
            const auto scale = display.isHiDPI() ? 2 : 1;
            return builder.getLatestImage().getBounds() == display.getLocalBounds() * scale;
        }

        /** A tone rising from 100 Hz to 20 kHz over this many columns, over quiet noise, so that
            every column differs and every pixel has a colour; played as a host would, waiting for
            the image thread to draw it.
        */
        void playRisingTone (int numColumns)
        {
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (42);
            const auto columnSamples = display.getSamplesPerColumn() > 0 ? display.getSamplesPerColumn() : samplesPerColumn;
            const auto numSamples = numColumns * columnSamples;
            auto phase = 0.0;
            auto played = 0;

            while (played < numSamples)
            {
                const auto drawnBefore = builder.getNumColumnsDrawn();
                const auto chunkEnd = juce::jmin (numSamples, played + 20 * columnSamples);
                const auto chunkColumns = (chunkEnd - played) / columnSamples;

                for (; played < chunkEnd; played += block.getNumSamples())
                {
                    for (int i = 0; i < block.getNumSamples(); ++i)
                    {
                        const auto frequency = 100.0 * std::pow (200.0, (double) (played + i) / numSamples);
                        phase += juce::MathConstants<double>::twoPi * frequency / sampleRate;
                        const auto sample = (float) (0.5 * std::sin (phase)) + 0.001f * (random.nextFloat() - 0.5f);
                        block.setSample (0, i, sample);
                        block.setSample (1, i, sample);
                    }

                    processor->processBlock (block, midi);
                    numSamplesPlayed += block.getNumSamples();
                }

                // 20 columns at a time, so that the frames never overfill their queue (the first
                // frame waits for a whole window).
                ASSERT_TRUE (runUntil ([&]
                                       { return builder.getNumColumnsDrawn() + 5 >= drawnBefore + (std::uint64_t) chunkColumns; }));
            }
        }

        /** Waits until every frame of the audio played so far is drawn into the newest picture:
            the last ones are still on their way when the audio stops.
        */
        void waitUntilPlayedIsDrawn()
        {
            auto& fft = processor->getFFTProcessor();

            ASSERT_TRUE (runUntil ([&]
                                   {
                const auto numFrames = fft.getNumFramesMade();
                return numFrames == (std::uint64_t) (numSamplesPlayed / fft.getHop())
                       && fft.getNumFramesReady() == 0
                       && builder.getNumColumnsDrawn() == numFrames / (std::uint64_t) builder.getFramesPerColumn(); }))
                << fft.getNumFramesMade() << " frames made of " << numSamplesPlayed / fft.getHop() << ", "
                << builder.getNumColumnsDrawn() << " columns drawn";
        }

        std::unique_ptr<ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<ravo::AudioPluginAudioProcessorEditor> editor;
        ravo::MainComponent& main;
        ravo::SpectrogramComponent& display;
        ravo::SpectrogramImageBuilder& builder;
        int numSamplesPlayed = 0;
    };
} // namespace cv::testing
