#include "PluginEditor.h"

#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    PluginEditor::PluginEditor (PluginProcessor& p)
        : juce::AudioProcessorEditor (p)
        , pluginProcessor (p)
    {
    }

    void PluginEditor::initialiseEditor() {}
} // namespace cv::pluginCore
