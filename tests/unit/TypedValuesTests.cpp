// Text typed for a parameter, in the Floor box or through a host's text-to-value request: text
// that holds no value the parameter can take ("nan", "inf", "", "abc", a choice that does not
// exist) keeps the current value; a number out of range is clamped to it.

#include "RavoEditorTestHelpers.h"

#include "editor/SettingsComponent.h"
#include "framework/controls/PluginSliderControl.h"

#include <cmath>

namespace
{
    using namespace cv::testing;

    const char* const typedTexts[] = { "nan", "inf", "-inf", "1e40", "", "abc", "-100 dB" };

    struct ParameterCase
    {
        const char* id;
        float current;
        const char* currentText;
        /** What the typed texts give, where that is not the current value. */
        std::vector<std::pair<const char*, const char*>> readings;
    };

    const std::vector<ParameterCase>& parameterCases()
    {
        static const std::vector<ParameterCase> cases {
            { "mode", 0.0f, "Classic", { { "Enhanced", "Enhanced" } } },
            { "fftSize", 2.0f, "1024", { { "8192", "8192" } } },
            { "hiDPI", 1.0f, "2x", { { "Normal", "Normal" } } },
            // JUCE's reading: a number other than 0 is on.
            { "freeze", 1.0f, "On", { { "1e40", "On" }, { "-100 dB", "On" }, { "off", "Off" }, { "0", "Off" } } },
            { "drawMode", 1.0f, "Scroll", { { "Static", "Static" } } },
            // A positive reading is negated; the trailing unit is ignored.
            { "floor", -73.0f, "-73", { { "1e40", "-140" }, { "-100 dB", "-100" }, { "60", "-60" }, { "-1e40", "-140" } } },
            { "freqScale", 0.0f, "Linear", { { "Log", "Log" } } },
            { "colourMap", 20.0f, "emerald", { { "voltage", "voltage" } } },
        };
        return cases;
    }

    juce::String expectedText (const ParameterCase& c, const juce::String& typed)
    {
        for (const auto& [text, reading] : c.readings)
            if (typed == text)
                return reading;

        return c.currentText;
    }
} // namespace

TEST (TypedValues, HostTextToValueKeepsTheValueForTextWithoutOneAndClamps)
{
    auto processor = makePreparedProcessor();

    for (const auto& c : parameterCases())
    {
        auto* parameter = processor->getParameterTree().getParameter (c.id);
        setParameter (*processor, c.id, c.current);
        ASSERT_EQ (parameter->getCurrentValueAsText(), c.currentText);

        auto texts = std::vector<juce::String> (std::begin (typedTexts), std::end (typedTexts));
        for (const auto& reading : c.readings)
            texts.push_back (reading.first);

        for (const auto& text : texts)
        {
            SCOPED_TRACE (juce::String (c.id) + " <- \"" + text + "\"");

            const auto normalised = parameter->getValueForText (text);
            ASSERT_TRUE (std::isfinite (normalised));
            EXPECT_GE (normalised, 0.0f);
            EXPECT_LE (normalised, 1.0f);
            EXPECT_EQ (parameter->getText (normalised, 100), expectedText (c, text));
        }
    }
}

TEST (TypedValues, FloorBoxKeepsTheValueForTextWithoutOneAndClamps)
{
    auto processor = makePreparedProcessor();
    std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    editor->setSize (1818, 1000);

    auto* floorControl = findDescendant<cv::pluginCore::PluginSliderControl> (editor->getMainComponent().getSettingsPanel());
    ASSERT_NE (floorControl, nullptr);
    auto& slider = floorControl->getSlider();

    auto* box = findDescendant<juce::Label> (slider);
    ASSERT_NE (box, nullptr);

    const auto& c = parameterCases()[5];
    ASSERT_STREQ (c.id, "floor");

    for (const auto* text : typedTexts)
    {
        SCOPED_TRACE (juce::String ("typed \"") + text + "\"");

        setParameter (*processor, "floor", c.current);
        runFor (10);

        box->showEditor();
        box->getCurrentTextEditor()->setText (text, false);
        box->hideEditor (false);
        runFor (10);

        const auto value = getParameter (*processor, "floor");
        ASSERT_TRUE (std::isfinite (value));
        EXPECT_EQ (processor->getParameterTree().getParameter ("floor")->getCurrentValueAsText(), expectedText (c, text));
        EXPECT_EQ (box->getText(), expectedText (c, text) + " dB");

        // What the host stores with the project.
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_FALSE (xml->toString().containsIgnoreCase ("\"nan\"")) << xml->toString();
    }

    processor->editorBeingDeleted (editor.get());
}
