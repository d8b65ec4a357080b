#pragma once

#include "editor/MainComponent.h"
#include "editor/look/PluginLookAndFeel.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/editor/PluginEditor.h"
#include "framework/look/DefaultLookAndFeelHolder.h"

#include <memory>

namespace cv::ravo
{
    /** The plug-in's editor: the main component over its whole area, with the plug-in's look
        and feel as JUCE's default while any editor is open.

        Ties the processor to the user interface: the "colourMap" parameter to the image
        builder's colour map, "hiDPI" and a high-density display to the display's "2x" picture,
        and the view state's clean-view flag to the window's size and aspect ratio. Each view
        remembers its own size; the clean one also for new instances. Message thread only.
    */
    class AudioPluginAudioProcessorEditor : public cv::pluginCore::PluginEditor
        , private juce::Value::Listener
    {
    public:
        /** The shared plug-in look and feel, JUCE's default while an editor holds it. */
        using DefaultPluginLookAndFeel = cv::pluginCore::DefaultLookAndFeelHolder<PluginLookAndFeel>;

        explicit AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor&);
        ~AudioPluginAudioProcessorEditor() override;

        MainComponent& getMainComponent() noexcept { return mainComponent; }

        static constexpr double normalAspectRatio = 1.818;

        //==============================================================================
        void paint (juce::Graphics&) override {}
        void resized() override;
        SizeLimits getEditorSizeLimits() const override { return { 100, 100, 10000, 10000 }; }
        double getFixedAspectRatio() const override;

        void versionCheckFinished (cv::pluginCore::UpdateChecker&, bool newVersionAvailable, juce::int64 releaseDateMs) override;
        void retinaDisplayChanged (cv::pluginCore::PluginMoveDetector&, bool isRetina) override;

    private:
        void valueChanged (juce::Value&) override;

        bool isCleanView() const;
        void storeViewBounds();
        void colourMapChanged (float choiceIndex);
        void refreshColourMap();
        void refreshHiDPI();

        std::shared_ptr<DefaultPluginLookAndFeel> pluginLookAndFeel;
        // The editor keeps a handle of its own, beside the base's (the same settings).
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
        cv::pluginCore::PluginGlobalSettings globalSettings;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        AudioPluginAudioProcessor& audioProcessor;
        bool isRetina = false;
        MainComponent mainComponent;
        juce::Value cleanViewMode, cleanBounds, normalBounds;
        SpectrogramImageBuilder& imageBuilder;
        std::unique_ptr<juce::ParameterAttachment> colourMapAttachment;
        juce::AudioParameterChoice* hiDPIParameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> hiDPIAttachment;
        int colourMapIndex = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessorEditor)
    };
} // namespace cv::ravo
