/*
 * Loads the built VST3 bundle through JUCE's VST3 hosting, as a DAW does. One format object and
 * one description are kept for the whole run, and each instance is made fresh from them.
 * Parameters are found by their host name, and the plug-in's raw IComponent is reached through
 * JUCE's extension visitor.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace ravo::test
{
    namespace
    {
        juce::VST3PluginFormat& format()
        {
            // A function-local static: created on first use and shared by every later call.
            static juce::VST3PluginFormat vst3;
            return vst3;
        }

        struct ComponentFinder : juce::ExtensionsVisitor
        {
            // Only VST3 instances call this, so component stays null for any other.
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        };
    } // namespace

    const juce::PluginDescription& pluginDescription()
    {
        // Runs once. If it throws, the static is not initialised, so the next call tries again.
        // The first type found in the bundle is used.
        static const auto description = []
        {
            juce::OwnedArray<juce::PluginDescription> found;
            format().findAllTypesForFile (found, RAVO_VST3_PATH);

            if (found.isEmpty())
                throw std::runtime_error ("no plug-in found in " RAVO_VST3_PATH);

            return *found.getFirst();
        }();

        return description;
    }

    std::unique_ptr<juce::AudioPluginInstance> createPluginInstance()
    {
        juce::String error;
        // Created at 48 kHz with 512-sample blocks.
        auto instance = format().createInstanceFromDescription (pluginDescription(), 48000.0, 512, error);

        // The failure is not fatal, so callers stop the test with their own ASSERT_NE.
        if (instance == nullptr)
            ADD_FAILURE() << "could not create the plug-in: " << error;

        return instance;
    }

    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        // Names are read up to 100 characters, and the first match wins. The list also holds the
        // wrapper's own parameters.
        for (auto* p : instance.getParameters())
            if (p->getName (100) == name)
                return p;

        return nullptr;
    }

    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
    {
        ComponentFinder finder;
        // getExtensions hands the visitor the instance's extensions, which fills in component for
        // a VST3.
        instance.getExtensions (finder);
        return finder.component;
    }
} // namespace ravo::test
