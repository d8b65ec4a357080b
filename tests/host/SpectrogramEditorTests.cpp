// The editor in a real window, hosted through the built VST3 as a DAW does: live audio goes in
// at the pace of real time and the picture on the screen is checked row by row.
// Snapshots are kept in out/test-artefacts/.

#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "RealTimeAudio.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace ravo::test;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    bool hasScreen()
    {
        return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    }

    /** A parameter set the way a host's automation does, by its index among the choices. */
    void setChoice (juce::AudioPluginInstance& plugin, const juce::String& name, int index, int numChoices)
    {
        auto* parameter = findParameter (plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost ((float) index / (float) (numChoices - 1));
    }

    /** The spectrogram's area in the normal view: right of the side bar's column (5 % of the width). */
    juce::Rectangle<int> spectrogramArea (juce::Rectangle<int> editor)
    {
        const auto sideBar = juce::jmax (15, (int) ((float) editor.getWidth() * 0.05f));
        return editor.withTrimmedLeft (sideBar);
    }

    /** The picture row of a frequency on an axis from 0 Hz (bottom) to half the sample rate (top):
        linear, or one octave per step above 50 Hz with 0-50 Hz as tall as one octave.
    */
    int expectedRow (double frequency, int height, bool logarithmic)
    {
        const auto nyquist = sampleRate / 2.0;
        auto proportion = frequency / nyquist;

        if (logarithmic)
        {
            const auto octaves = std::log2 (nyquist / 50.0);
            proportion = frequency > 50.0 ? (std::log2 (frequency / 50.0) + 1.0) / (octaves + 1.0)
                                          : frequency / 50.0 / (octaves + 1.0);
        }

        return juce::roundToInt ((height - 1) * (1.0 - proportion));
    }

    /** The row, inside the area, whose summed brightness over these columns is the highest. */
    int brightestRow (const juce::Image& snapshot, juce::Rectangle<int> area, juce::Range<int> columns)
    {
        auto best = -1;
        auto bestSum = -1.0;

        for (int row = 0; row < area.getHeight(); ++row)
        {
            auto sum = 0.0;
            for (int x = columns.getStart(); x < columns.getEnd(); ++x)
                sum += snapshot.getPixelAt (area.getX() + x, area.getY() + row).getBrightness();

            if (sum > bestSum)
            {
                bestSum = sum;
                best = row;
            }
        }

        return best;
    }

    void save (const juce::Image& snapshot, const juce::String& name)
    {
        const auto file = artefactsFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (snapshot, stream);
    }

    std::unique_ptr<juce::AudioPluginInstance> preparedPlugin()
    {
        auto plugin = createPluginInstance();

        if (plugin != nullptr)
            plugin->prepareToPlay (sampleRate, blockSize);

        return plugin;
    }
} // namespace

TEST (HostEditor, ShowsEachSineAtItsRowOnTheLinearAndTheLogAxis)
{
    if (! hasScreen())
        GTEST_SKIP() << "needs an X server (run under xvfb-run)";

    for (const auto logarithmic : { false, true })
    {
        SCOPED_TRACE (logarithmic ? "log" : "linear");

        auto plugin = preparedPlugin();
        ASSERT_NE (plugin, nullptr);
        setChoice (*plugin, "Draw Mode", 1, 2);
        setChoice (*plugin, "Freq Scale", logarithmic ? 1 : 0, 6);

        HostedEditor window (*plugin);
        ASSERT_TRUE (window.isOpen());
        const auto area = spectrogramArea (window.getEditor().getLocalBounds());
        const auto newest = juce::Range<int> (area.getWidth() - 40, area.getWidth() - 20);

        SineSource sine;
        sine.frequency = 1000.0;
        playInRealTime (*plugin, sine, 0.5);
        const auto first = window.capture();
        save (first, juce::String ("spectrogram-1kHz-") + (logarithmic ? "log" : "linear") + ".png");

        EXPECT_NEAR (brightestRow (first, area, newest), expectedRow (1000.0, area.getHeight(), logarithmic), 2);

        sine.frequency = 5000.0;
        playInRealTime (*plugin, sine, 0.5);
        const auto second = window.capture();
        save (second, juce::String ("spectrogram-1kHz-5kHz-") + (logarithmic ? "log" : "linear") + ".png");

        EXPECT_NEAR (brightestRow (second, area, newest), expectedRow (5000.0, area.getHeight(), logarithmic), 2);
    }
}
