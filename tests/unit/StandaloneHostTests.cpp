// The Standalone's audio set-up: the plug-in analyses the device's input from the first start,
// the device plays silence unless the user turns monitoring on, and the set-up is remembered.

#include "FakeAudioDevice.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "engine/ParameterIDs.h"
#include "framework/standalone/StandaloneHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using cv::pluginCore::StandaloneHost;
using ravo::test::FakeAudioIODevice;
using ravo::test::FakeAudioIODeviceType;

namespace
{
    constexpr double binCentre21 = 21.0 * FakeAudioIODevice::sampleRate / 1024.0;

    void setPlain (cv::ravo::AudioPluginAudioProcessor& plugin, const juce::ParameterID& id, float plain)
    {
        auto* parameter = plugin.getParameterTree().getParameter (id.getParamID());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    std::unique_ptr<juce::AudioProcessor> makePlugin()
    {
        return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
    }

    /** The plug-in on a fake device, with the Standalone's properties in memory. */
    struct HostRig
    {
        explicit HostRig (juce::PropertySet& properties, std::unique_ptr<FakeAudioIODeviceType> type = std::make_unique<FakeAudioIODeviceType>())
            : host (makePlugin, &properties)
        {
            host.getDeviceManager().addAudioDeviceType (std::move (type));
            host.startAudio();
        }

        cv::ravo::AudioPluginAudioProcessor& plugin() { return dynamic_cast<cv::ravo::AudioPluginAudioProcessor&> (host.getProcessor()); }
        FakeAudioIODevice* device() { return dynamic_cast<FakeAudioIODevice*> (host.getDeviceManager().getCurrentAudioDevice()); }

        StandaloneHost host;
    };

    /** A stereo block of a sine at bin 21's centre of a 1024-point transform, amplitude 0.5. */
    struct SineSource
    {
        juce::AudioBuffer<float> next()
        {
            juce::AudioBuffer<float> block (2, FakeAudioIODevice::blockSize);

            for (int i = 0; i < block.getNumSamples(); ++i, ++n)
            {
                const auto value = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * binCentre21 / FakeAudioIODevice::sampleRate * (double) n);
                block.setSample (0, i, value);
                block.setSample (1, i, value);
            }

            return block;
        }

        juce::int64 n = 0;
    };

    juce::AudioBuffer<float> play (FakeAudioIODevice& device, const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        output.clear();
        device.render (input, output);
        return output;
    }

    bool isSilent (const juce::AudioBuffer<float>& block)
    {
        return block.getMagnitude (0, block.getNumSamples()) == 0.0f;
    }

    bool isSame (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            if (! std::equal (a.getReadPointer (channel), a.getReadPointer (channel) + a.getNumSamples(), b.getReadPointer (channel)))
                return false;

        return true;
    }
} // namespace

TEST (StandaloneHost, AnalysesTheInputFromTheFirstStartWhileTheOutputStaysSilent)
{
    juce::PropertySet properties;
    HostRig rig (properties);
    auto* device = rig.device();
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (rig.host.isInputOpen());
    EXPECT_FALSE (rig.host.isMonitoring());

    // As a showing display sets it up: an FFT of 1024 points, one frame per 1024 samples.
    auto& plugin = rig.plugin();
    setPlain (plugin, cv::ravo::ParameterIDs::mode, 0.0f);    // "Classic"
    setPlain (plugin, cv::ravo::ParameterIDs::fftSize, 2.0f); // 1024
    plugin.getFFTProcessor().setHop (1024);
    plugin.setAnalysisPaused (false);

    SineSource sine;

    for (int block = 0; block < 24; ++block)
        EXPECT_TRUE (isSilent (play (*device, sine.next()))) << "block " << block;

    // The analysis saw the sine at its level: the two channels mix to the same 0.5.
    auto& fft = plugin.getFFTProcessor();

    for (int i = 0; i < 2000 && fft.getNumFramesMade() < 8; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    cv::ravo::FFTProcessor::Frame frame, newest;

    while (fft.popFrame (frame))
        if (frame.size() == 513)
            newest = frame;

    ASSERT_EQ (newest.size(), 513u);
    EXPECT_NEAR (newest[21].magnitude, 0.4995f, 0.002f);
}

TEST (StandaloneHost, MonitoringPlaysTheInputUnchangedAndIsRemembered)
{
    juce::PropertySet properties;
    SineSource sine;

    {
        HostRig rig (properties);
        rig.host.setMonitoring (true);
        EXPECT_TRUE (properties.getBoolValue (StandaloneHost::monitoringKey));

        const auto input = sine.next();
        EXPECT_TRUE (isSame (play (*rig.device(), input), input));
    }

    {
        // The next start monitors as the user left it; switching it off silences the output.
        HostRig rig (properties);
        EXPECT_TRUE (rig.host.isMonitoring());

        rig.host.setMonitoring (false);
        EXPECT_TRUE (isSilent (play (*rig.device(), sine.next())));
        EXPECT_FALSE (properties.getBoolValue (StandaloneHost::monitoringKey, true));
    }
}

TEST (StandaloneHost, TellsWhetherAnInputDeviceIsOpen)
{
    const struct
    {
        const char* name;
        int inputs;
        bool hasDevice, inputOpen;
    } cases[] {
        { "a device with two inputs", 2, true, true },
        { "a device with outputs only", 0, true, false },
        { "no device at all", 2, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::PropertySet properties;
        HostRig rig (properties, std::make_unique<FakeAudioIODeviceType> (c.inputs, 2, c.hasDevice));
        EXPECT_EQ (rig.host.isInputOpen(), c.inputOpen);
    }
}

TEST (StandaloneHost, KeepsTheDeviceSetUpAndThePluginStateForTheNextStart)
{
    juce::PropertySet properties;
    const auto floorId = cv::ravo::ParameterIDs::floor.getParamID();

    {
        HostRig rig (properties);
        setPlain (rig.plugin(), cv::ravo::ParameterIDs::floor, -60.0f);

        // As the audio settings do when the user picks the first input only.
        auto& devices = rig.host.getDeviceManager();
        auto setup = devices.getAudioDeviceSetup();
        setup.useDefaultInputChannels = false;
        setup.inputChannels = 1;
        EXPECT_TRUE (devices.setAudioDeviceSetup (setup, true).isEmpty());
    }

    EXPECT_NE (properties.getXmlValue ("audioSetup"), nullptr);
    EXPECT_TRUE (properties.containsKey ("filterState"));

    HostRig rig (properties);
    EXPECT_EQ (rig.device()->getActiveInputChannels(), juce::BigInteger (1));
    auto* floor = rig.plugin().getParameterTree().getParameter (floorId);
    EXPECT_FLOAT_EQ (floor->convertFrom0to1 (floor->getValue()), -60.0f);

    // A reset starts from the defaults and forgets the stored state.
    rig.host.resetProcessor();
    floor = rig.plugin().getParameterTree().getParameter (floorId);
    EXPECT_FLOAT_EQ (floor->convertFrom0to1 (floor->getValue()), -100.0f);
    EXPECT_FALSE (properties.containsKey ("filterState"));
}

TEST (StandaloneHost, MonitoringSwitchesWhileTheDeviceRuns)
{
    juce::PropertySet properties;
    HostRig rig (properties);
    auto* device = rig.device();
    ASSERT_NE (device, nullptr);

    // The device's own thread plays blocks while the user flips the switch: every block is
    // either the input or silence, never a mixture.
    std::atomic<bool> running { true };
    std::atomic<int> mixed { 0 }, blocks { 0 };

    std::thread audio ([&]
                       {
        SineSource sine;

        while (running)
        {
            const auto input = sine.next();
            const auto output = play (*device, input);

            if (! isSilent (output) && ! isSame (output, input))
                ++mixed;

            ++blocks;
        } });

    for (int i = 0; i < 200; ++i)
    {
        rig.host.setMonitoring ((i % 2) == 0);
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (mixed.load(), 0);
}
