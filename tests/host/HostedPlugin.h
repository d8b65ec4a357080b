#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Steinberg::Vst
{
    class IComponent;
}

namespace ravo::test
{
    /** The built VST3 bundle's description, found once per run. */
    const juce::PluginDescription& pluginDescription();

    /** A fresh instance of the built VST3, created through JUCE's VST3 hosting as a DAW does. */
    std::unique_ptr<juce::AudioPluginInstance> createPluginInstance();

    /** The hosted parameter with this name, or null. */
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& name);

    /** The plug-in's VST3 component, to call as a host does, or null. */
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance&);
} // namespace ravo::test
