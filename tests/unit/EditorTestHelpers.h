#pragma once

// A tiny framework plug-in and editor, and helpers for tests that put real windows on the
// (virtual) screen.

#include "framework/editor/PluginEditor.h"
#include "framework/platform/X11Connection.h"
#include "framework/processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace cv::testing
{
    /** One float parameter "gain" and one bool "mute"; no audio work. */
    class TestProcessor : public pluginCore::PluginProcessor
    {
    public:
        TestProcessor()
            : PluginProcessor (makeLayout(), {}, {}, {})
        {
        }

        static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
        {
            juce::AudioProcessorValueTreeState::ParameterLayout layout;
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "gain", 1 }, "Gain", 0.0f, 1.0f, 0.5f));
            layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "mute", 1 }, "Mute", false));
            return layout;
        }

        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        void reset() override {}
        juce::String getReleaseNotesURL() const override { return releaseNotesURL; }
        juce::String getProductPageURL() const override { return productPageURL; }
        bool isBetaVersion() const override { return beta; }
        void preparePlugin (double, int) override {}
        int getBypassDelaySamples (const juce::dsp::ProcessSpec&) override { return 0; }
        void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        juce::AudioProcessorEditor* createPluginEditor() override;

        /** Limits and ratio for the editors this processor makes. */
        pluginCore::PluginEditor::SizeLimits editorLimits { 100, 100, 10000, 10000 };
        double editorRatio = 0.0;

        // The update service the editors ask (none: no request leaves), and whether this is a beta.
        juce::String releaseNotesURL, productPageURL;
        bool beta = false;
    };

    class TestEditor : public pluginCore::PluginEditor
    {
    public:
        explicit TestEditor (TestProcessor& p, std::unique_ptr<pluginCore::platform::DisplayAreaQuery> displayQuery = pluginCore::platform::DisplayAreaQuery::createDefault())
            : PluginEditor (p, std::move (displayQuery))
            , processor (p)
        {
        }

        SizeLimits getEditorSizeLimits() const override { return processor.editorLimits; }
        double getFixedAspectRatio() const override { return processor.editorRatio; }

        juce::ComponentBoundsConstrainer& getSizeConstrainer() { return constrainer; }
        juce::Component* getResizer() { return resizer.get(); }

        TestProcessor& processor;
    };

    inline juce::AudioProcessorEditor* TestProcessor::createPluginEditor() { return new TestEditor (*this); }

    /** Runs the message loop until the condition holds or the time is up; the condition's last value. */
    inline bool runUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }

    inline void runFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** The first component of this type under parent (depth first) that matches, or null. */
    template <typename ComponentType>
    ComponentType* findDescendant (juce::Component& parent, const std::function<bool (ComponentType&)>& matches = {})
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<ComponentType*> (child); typed != nullptr && (matches == nullptr || matches (*typed)))
                return typed;

            if (auto* found = findDescendant<ComponentType> (*child, matches))
                return found;
        }

        return nullptr;
    }

    inline bool hasScreen()
    {
        return pluginCore::platform::X11Connection::getSharedInstance()->getDisplay() != nullptr
               && ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    }

    /** A plain top-level window: no title bar, placed exactly where asked (no window manager under Xvfb). */
    class TestWindow : public juce::Component
    {
    public:
        explicit TestWindow (juce::Rectangle<int> bounds, void* nativeParent = nullptr)
        {
            setBounds (bounds);
            setOpaque (true);
            addToDesktop (0, nativeParent);
            setVisible (true);
        }

        ~TestWindow() override { removeFromDesktop(); }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };
} // namespace cv::testing

#define CV_SKIP_WITHOUT_SCREEN()    \
    if (! cv::testing::hasScreen()) \
    GTEST_SKIP() << "needs an X server (run under xvfb-run)"
