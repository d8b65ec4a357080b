/*
 * Runs the framework processor's lifecycle. Construction wires the parameter tree, the two shared
 * state trees and the presets manager, and listening parameters mark the preset dirty. A finished
 * state load makes the next processed block reset the plug-in first. A bypass delay line keeps the
 * reported latency while bypassed, and the editor, parameter attachments and version and about
 * text are built here too.
 */
#include "PluginProcessor.h"

#include "framework/editor/PluginEditor.h"

namespace cv::pluginCore
{
    namespace
    {
        juce::String buildDate()
        {
            // __DATE__ pads single-digit days with a blank ("Jun  5 2025").
            return juce::String (__DATE__).replace ("  ", " ");
        }
    } // namespace

    // dataTree and settingsTree are declared before their shared wrappers, so they exist when
    // wrapped; the lambdas route each wrapper's load hook to the virtual prepare functions.
    PluginProcessor::PluginProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                      PresetLocations locations,
                                      TreeInitialiser dataInitialiser,
                                      TreeInitialiser settingsInitialiser)
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        , parameters (*this, &undoManager, "PARAMS", std::move (layout))
        , sharedDataTree (dataTree, [this] (juce::ValueTree loaded)
                          { prepareDataTreeForLoading (loaded); })
        , sharedSettingsTree (settingsTree, [this] (juce::ValueTree loaded)
                              { prepareSettingsTreeForLoading (loaded); })
        , presetsManager (*this, std::move (locations))
    {
        // Initialisers run after every member is built; an empty one leaves its tree as the bare
        // tree of its type.
        if (dataInitialiser)
            dataInitialiser (dataTree);

        if (settingsInitialiser)
            settingsInitialiser (settingsTree);
    }

    PluginProcessor::~PluginProcessor()
    {
        // Undoes the registration that initialisePlugin made, parameter by parameter, before the
        // members go away.
        for (auto* p : getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
                parameters.removeParameterListener (withId->paramID, this);

        bypassDelayLine.reset();
    }

    const juce::String PluginProcessor::getName() const
    {
        return JucePlugin_Name;
    }

    void PluginProcessor::initialisePlugin()
    {
        // Only parameters that carry an ID can be listened to through the tree; any other
        // parameter is skipped.
        for (auto* p : getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
                parameters.addParameterListener (withId->paramID, this);
    }

    void PluginProcessor::parameterChanged (const juce::String&, float)
    {
        // Any parameter change marks the current preset dirty; markDirty is real-time safe, so
        // this may run on the audio thread.
        presetsManager.markDirty();
    }

    //==============================================================================
    void PluginProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
    {
        // The plug-in is prepared before it is asked for its bypass delay.
        preparePlugin (sampleRate, maximumExpectedSamplesPerBlock);

        // A negative block size becomes 0 instead of wrapping to a huge unsigned count.
        const juce::dsp::ProcessSpec spec { sampleRate,
                                            (juce::uint32) juce::jmax (0, maximumExpectedSamplesPerBlock),
                                            (juce::uint32) getTotalNumOutputChannels() };
        const auto delay = juce::jmax (0, getBypassDelaySamples (spec));

        // The line is rebuilt only to grow, and only here, not on the audio thread: a 512-sample
        // line followed by a request for 256 keeps 512, so it can still cover any latency up to
        // 512.
        if (bypassDelayLine == nullptr || bypassDelayMaximum < delay)
        {
            bypassDelayMaximum = delay;
            bypassDelayLine = std::make_unique<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None>> (delay);
        }

        // Called every time, so the per-channel state matches the current channel count and starts
        // cleared.
        bypassDelayLine->prepare (spec);
        bypassDelayChannels = (int) spec.numChannels;
    }

    void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        juce::ScopedNoDenormals noDenormals;

        auto expected = true;
        // The exchange reads and clears the flag in one step, so a state load finished on another
        // thread causes exactly one reset here.
        if (stateLoaded.compare_exchange_strong (expected, false))
            reset();

        processPlugin (buffer, midi);
    }

    void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        processThroughBypassLine (buffer);
    }

    void PluginProcessor::processThroughBypassLine (juce::AudioBuffer<float>& buffer) noexcept
    {
        // Before prepareToPlay there is no line; channels the line was not prepared for
        // have no delay state. Either way those samples pass through untouched.
        if (bypassDelayLine == nullptr)
            return;

        // The host latency is clamped to the line's capacity: a latency of 600 with a 512 maximum
        // is delayed by 512.
        const auto latency = juce::jlimit (0, bypassDelayMaximum, getLatencySamples());
        if (! juce::approximatelyEqual (bypassDelayLine->getDelay(), (float) latency))
            bypassDelayLine->setDelay ((float) latency);

        const auto numChannels = juce::jmin (buffer.getNumChannels(), bypassDelayChannels);
        const auto numSamples = buffer.getNumSamples();

        // Without latency the line gives every sample back as it came, so the block is left as
        // it is; only the samples that a later latency could still ask for go through the line.
        const auto first = latency == 0 ? juce::jmax (0, numSamples - bypassDelayMaximum) : 0;

        // For example, with latency 0, a 512-sample maximum and a 1024-sample block, only samples
        // 512 to 1023 pass through, which keeps the line's history current.
        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);

            for (int i = first; i < numSamples; ++i)
            {
                // Pushing before popping is what lets a delay of 0 return the very sample just
                // pushed.
                bypassDelayLine->pushSample (channel, samples[i]);
                samples[i] = bypassDelayLine->popSample (channel);
            }
        }
    }

    //==============================================================================
    juce::AudioProcessorEditor* PluginProcessor::createEditor()
    {
        auto* editor = createPluginEditor();

        // Only a PluginEditor is initialised; any other editor from the hook is returned as it is.
        if (auto* pluginEditor = dynamic_cast<PluginEditor*> (editor))
            pluginEditor->initialiseEditor();

        return editor;
    }

    //==============================================================================
    std::unique_ptr<juce::ParameterAttachment> PluginProcessor::makeParameterAttachment (const juce::String& parameterID,
                                                                                         std::function<void (float)> onChange)
    {
        auto* parameter = parameters.getParameter (parameterID);
        if (parameter == nullptr)
            return nullptr;

        auto attachment = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange), parameters.undoManager);
        // Calls onChange once with the current value, so the control starts in step with the
        // parameter.
        attachment->sendInitialUpdate();
        return attachment;
    }

    juce::AudioParameterBool* PluginProcessor::getBoolParameter (const juce::String& parameterID)
    {
        // Null when the ID is unknown or when the parameter is not a bool one.
        return dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (parameterID));
    }

    juce::String PluginProcessor::getVersionString() const
    {
        juce::String version (JucePlugin_VersionString);

        // For example, version 1.2.0 with beta number 3 gives "1.2.0 beta 3", and beta number 0
        // gives "1.2.0 beta".
        if (isBetaVersion())
        {
            version << " beta";

            if (getBetaVersionNumber() > 0)
                version << " " << getBetaVersionNumber();
        }

        return version;
    }

    juce::String PluginProcessor::getAboutText() const
    {
        juce::String text;
        // Gives a header such as "Name - VST3 Beta", then a blank line, then the translated
        // version line with the build date.
        text << getName() << " - " << getWrapperTypeDescription (wrapperType);

        if (isBetaVersion())
            text << " Beta";

        text << " \n\n"
             << TRANS ("version") << " " << getVersionString() << "  (" << buildDate() << ")";
        return text;
    }

    void PluginProcessor::setEditorSize (int width, int height) noexcept
    {
        // Atomic stores, so a host save on another thread can read the size without taking a lock.
        editorWidth = width;
        editorHeight = height;
    }
} // namespace cv::pluginCore
