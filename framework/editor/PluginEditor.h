#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/look/DefaultLookAndFeelHolder.h"
#include "framework/look/LookAndFeel.h"

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Base of the plug-in's editor: size handling and host-side set-up after creation. */
    class PluginEditor : public juce::AudioProcessorEditor
    {
    public:
        /** The shared framework look and feel, JUCE's default while an editor holds it. */
        using DefaultPluginLookAndFeel = DefaultLookAndFeelHolder<LookAndFeel>;

        explicit PluginEditor (PluginProcessor&);

        /** Called by the processor once the editor object is complete. */
        virtual void initialiseEditor();

    protected:
        PluginProcessor& pluginProcessor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
    };
} // namespace cv::pluginCore
