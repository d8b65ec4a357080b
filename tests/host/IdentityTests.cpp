// What a host sees before any audio runs: identity, parameters and bus layouts.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ravo::test;

// The description comes from the bundle as the format scanned it, not from a running instance.
TEST (HostIdentity, DescribesThePlugin)
{
    const auto& d = pluginDescription();
    EXPECT_EQ (d.name, "Ravo");
    EXPECT_EQ (d.manufacturerName, "Corvel");
    EXPECT_EQ (d.version, "1.0.1");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_EQ (d.category, "Fx|Analyzer");
    EXPECT_FALSE (d.isInstrument);
}

namespace
{
    struct ExpectedParameter
    {
        const char* name;
        int numSteps;
        // The Floor default of 40/140, about 0.2857, shows as "-100", because the range runs from
        // -140 dB at 0 to 0 dB at 1. The FFT Size default of 3/9 is choice 3 of 10.
        float defaultNormalised;
        const char* defaultText;
    };

    // Choice parameters carry padding choices: the step counts fix what hosts store.
    const ExpectedParameter expectedParameters[] {
        { "Mode", 2, 1.0f, "Enhanced" },
        { "FFT Size", 10, 3.0f / 9.0f, "2048" },
        { "HiDPI", 2, 0.0f, "Normal" },
        { "Freeze", 2, 0.0f, "Off" },
        { "Draw Mode", 2, 0.0f, "Static" },
        { "Floor", 0, 40.0f / 140.0f, "-100" },
        { "Freq Scale", 6, 0.2f, "Log" },
        { "Colour Map", 128, 0.0f, "gray" },
    };
} // namespace

TEST (HostParameters, ListsTheEightParametersInOrderWithTheirDefaults)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    const auto& params = plugin->getParameters();
    // JUCE's VST3 wrapper appends its own bypass parameter after ours.
    ASSERT_GE (params.size(), 8);

    // Only the first eight entries are checked, so parameters the wrapper adds after them do not
    // matter.
    for (int i = 0; i < 8; ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* p = params[i];
        SCOPED_TRACE (expected.name);

        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_NEAR (p->getDefaultValue(), expected.defaultNormalised, 1.0e-6f);
        EXPECT_NEAR (p->getValue(), expected.defaultNormalised, 1.0e-6f);
        EXPECT_EQ (p->getCurrentValueAsText(), expected.defaultText);

        // A step count of 0 in the table means the steps are not checked, as for the continuous
        // Floor.
        if (expected.numSteps > 0)
            EXPECT_EQ (p->getNumSteps(), expected.numSteps);

        EXPECT_TRUE (p->isAutomatable());
    }

    // Index 5 is Floor.
    EXPECT_EQ (params[5]->getLabel(), " dB");
}

TEST (HostParameters, ShowsAndParsesValueTexts)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    auto* floor = findParameter (*plugin, "Floor");
    auto* fftSize = findParameter (*plugin, "FFT Size");
    auto* colourMap = findParameter (*plugin, "Colour Map");
    ASSERT_TRUE (floor != nullptr && fftSize != nullptr && colourMap != nullptr);

    EXPECT_EQ (floor->getText (0.0f, 100), "-140");
    EXPECT_EQ (floor->getText (1.0f, 100), "0");
    // (140 - 12.7) / 140 is -12.7 dB, which shows rounded to a whole number.
    EXPECT_EQ (floor->getText ((140.0f - 12.7f) / 140.0f, 100), "-13");

    const struct
    {
        const char* text;
        float expectedDb;
    } typed[] { { "12.7", -12.7f }, { "-60", -60.0f }, { "60", -60.0f }, { "  -30 dB", -30.0f }, { "0", 0.0f } };

    // normalised * 140 - 140 turns the reading back into dB. A positive number typed in is read as
    // negative, so "60" gives -60, and spaces and a " dB" unit are accepted.
    for (const auto& t : typed)
        EXPECT_NEAR (floor->getValueForText (t.text) * 140.0f - 140.0f, t.expectedDb, 1.0e-3f) << t.text;

    EXPECT_EQ (fftSize->getText (5.0f / 9.0f, 100), "8192");
    // Choice 45 is a real entry. From 46 on, the list holds padding, as the next test shows.
    EXPECT_EQ (colourMap->getText (45.0f / 127.0f, 100), "voltage");
}

TEST (HostParameters, PaddingChoicesShowTheRealChoiceTheyStandFor)
{
    // The lists keep their empty padding choices (the counts fix what hosts store), but a host
    // that lands on one shows the real choice the plug-in uses for it.
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    const struct
    {
        const char* name;
        int numChoices, index;
        const char* shown;
    } cases[] {
        { "FFT Size", 10, 6, "8192" },
        { "FFT Size", 10, 9, "8192" },
        { "Freq Scale", 6, 2, "Linear" },
        { "Freq Scale", 6, 5, "Linear" },
        { "Colour Map", 128, 46, "gray" },
        { "Colour Map", 128, 127, "gray" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.index));
        auto* parameter = findParameter (*plugin, c.name);
        ASSERT_NE (parameter, nullptr);

        // A choice index becomes normalised as index / (count - 1). For example, FFT Size 9 of 10
        // gives 1.0, and Colour Map 46 of 128 gives 46/127.
        const auto normalised = (float) c.index / (float) (c.numChoices - 1);
        EXPECT_EQ (parameter->getText (normalised, 100), c.shown);

        // Both the text for a value and the text after setting it must show the real choice, and
        // the step count stays the padded one.
        parameter->setValue (normalised);
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.shown);
        EXPECT_EQ (parameter->getNumSteps(), c.numChoices);
    }
}

TEST (HostParameters, TypedTextWithoutAValueKeepsTheValueAndNumbersAreClamped)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    const struct
    {
        const char* name;
        float current;
        const char* currentText;
        std::vector<std::pair<const char*, const char*>> readings;
    } cases[] {
        { "Mode", 0.0f, "Classic", {} },
        { "FFT Size", 2.0f / 9.0f, "1024", { { "4096", "4096" } } },
        { "HiDPI", 1.0f, "2x", {} },
        { "Freeze", 1.0f, "On", { { "1e40", "On" }, { "-100 dB", "On" }, { "off", "Off" } } },
        { "Draw Mode", 1.0f, "Scroll", {} },
        { "Floor", 67.0f / 140.0f, "-73", { { "1e40", "-140" }, { "-100 dB", "-100" }, { "25", "-25" } } },
        { "Freq Scale", 0.0f, "Linear", { { "Log", "Log" } } },
        { "Colour Map", 20.0f / 127.0f, "emerald", { { "magma", "magma" } } },
    };

    for (const auto& c : cases)
    {
        auto* parameter = findParameter (*plugin, c.name);
        ASSERT_NE (parameter, nullptr) << c.name;
        // The value is moved off its default first, so keeping it can be told apart from resetting
        // it.
        parameter->setValue (c.current);
        ASSERT_EQ (parameter->getCurrentValueAsText(), c.currentText);

        // Each text here should leave the current text unchanged, unless the case's readings name
        // another. For Floor, "1e40" is read as -1e40 and clamped to -140.
        std::vector<juce::String> texts { "nan", "inf", "-inf", "1e40", "", "abc", "-100 dB" };
        for (const auto& reading : c.readings)
            texts.push_back (reading.first);

        for (const auto& text : texts)
        {
            SCOPED_TRACE (juce::String (c.name) + " <- \"" + text + "\"");

            auto expected = juce::String (c.currentText);
            for (const auto& [typed, shown] : c.readings)
                if (text == typed)
                    expected = shown;

            const auto normalised = parameter->getValueForText (text);
            // Whatever the text, the result must be a finite normalised value from 0 to 1.
            ASSERT_TRUE (std::isfinite (normalised));
            ASSERT_TRUE (normalised >= 0.0f && normalised <= 1.0f) << normalised;
            EXPECT_EQ (parameter->getText (normalised, 100), expected);
        }
    }
}

TEST (HostBuses, AcceptsMonoAndStereoWithMatchingInputOnly)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    const struct
    {
        Set input, output;
        bool accepted;
    } cases[] {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        // Each layout has one input bus and one output bus, and setBusesLayout answers whether it
        // was accepted.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (plugin->setBusesLayout (layout), c.accepted) << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}
