#pragma once

// Widgets inside an editor drawn by the plug-in look and feel, on the (virtual) screen so that
// hover and press states come from real mouse events sent through the window's peer.

#include "editor/look/PluginLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace ravo::test
{
    /** Any AudioProcessorEditor counts as the editor for the design-width scaling. */
    struct LookAndFeelEditor : juce::AudioProcessorEditor
    {
        LookAndFeelEditor (cv::ravo::PluginLookAndFeel& pluginLookAndFeel, int width, int height = 400)
            : juce::AudioProcessorEditor (nullptr)
        {
            setLookAndFeel (&pluginLookAndFeel);
            setSize (width, height);
        }

        ~LookAndFeelEditor() override
        {
            if (isOnDesktop())
                removeFromDesktop();

            setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff101010)); }

        /** Puts the editor on screen at (100, 100) and lets the window appear. */
        void show()
        {
            sendLookAndFeelChange(); // children added since take this look and feel's text boxes
            setTopLeftPosition (100, 100);
            addToDesktop (0);
            setVisible (true);
            pump (50);
        }

        /** A mouse event at this position in the editor, delivered as the native layer does. */
        void mouse (juce::Point<float> position, juce::ModifierKeys buttons = {})
        {
            auto* peer = getPeer();
            ASSERT_NE (peer, nullptr);
            // Hover tests read the live pointer as well as the event's position.
            juce::Desktop::setMousePosition (localPointToGlobal (position).roundToInt());
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons, juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
            pump (5);
        }

        void mouseTo (juce::Component& target, juce::Point<int> localPosition, juce::ModifierKeys buttons = {})
        {
            mouse (getLocalPoint (&target, localPosition).toFloat(), buttons);
        }

        static void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
    };

    /** Reads back a colour from an image; 2 counts of rounding allowed on each channel. */
    inline void expectColourNear (juce::Colour actual, juce::uint32 expectedArgb, int tolerance = 2)
    {
        const juce::Colour expected (expectedArgb);
        EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), tolerance) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
    }
} // namespace ravo::test
