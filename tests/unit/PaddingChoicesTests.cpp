// The empty choices that pad "fftSize", "freqScale" and "colourMap" stay in the lists (hosts store
// choices by their count), but a host can still reach them. Each one stands for one real choice,
// and every part of the plug-in must show that same choice: the text the host shows, the
// analysis, the picture, the settings panel, the colour chooser and the stored preferred map.

#include "RavoEditorTestHelpers.h"

#include "editor/SettingsComponent.h"
#include "engine/ColourMapNames.h"
#include "framework/controls/PluginComboBoxControl.h"

#include <map>

namespace
{
    using namespace cv::testing;

    /** A prepared processor with its editor (off screen); the editor's settings panel is live. */
    struct PluginWithEditor
    {
        PluginWithEditor()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
        {
            editor->setSize (1818, 1000);
            runFor (20);
        }

        ~PluginWithEditor() { processor->editorBeingDeleted (editor.get()); }

        cv::ravo::SettingsComponent& panel() { return editor->getMainComponent().getSettingsPanel(); }

        juce::String hostText (const char* id) { return processor->getParameterTree().getParameter (id)->getCurrentValueAsText(); }

        /** The FFT size the analysis thread takes up after one block of audio. */
        juce::String analysedFFTSize (int expected)
        {
            auto& fft = processor->getFFTProcessor();
            processor->setAnalysisPaused (false);
            juce::AudioBuffer<float> block (2, 512);
            block.clear();
            juce::MidiBuffer midi;
            processor->processBlock (block, midi);
            runUntil ([&]
                      { return fft.getWindowLength() + 1 == expected; },
                      1000);
            processor->setAnalysisPaused (true);
            return juce::String (fft.getWindowLength() + 1);
        }

        juce::String panelFFTSize()
        {
            return findDescendant<cv::pluginCore::PluginComboBoxControl> (panel())->getComboBox().getText();
        }

        /** The lit button of the bar that offers this choice, or "none". */
        juce::String panelBarChoice (const juce::String& anyChoice)
        {
            auto* bar = findDescendant<juce::Button> (panel(), [&] (juce::Button& b)
                                                      { return b.getButtonText() == anyChoice; })
                            ->getParentComponent();

            if (auto* lit = findDescendant<juce::Button> (*bar, [] (juce::Button& b)
                                                          { return b.getToggleState(); }))
                return lit->getButtonText();

            return "none";
        }

        static juce::String mapName (int index)
        {
            return juce::isPositiveAndBelow (index, (int) cv::ravo::colourMapNames.size()) ? juce::String (cv::ravo::colourMapNames[(size_t) index])
                                                                                           : "index " + juce::String (index);
        }

        /** What each part of the plug-in shows for the parameter now. */
        std::map<std::string, juce::String> shown (const juce::String& id, const juce::String& expected)
        {
            auto& builder = processor->getImageBuilder();

            if (id == "fftSize")
                return { { "host text", hostText ("fftSize") },
                         { "analysis", analysedFFTSize (expected.getIntValue()) },
                         { "settings panel", panelFFTSize() } };

            if (id == "freqScale")
                return { { "host text", hostText ("freqScale") },
                         { "picture", builder.getFrequencyScale() == 1 ? "Log" : "Linear" },
                         { "settings panel", panelBarChoice ("Log") } };

            const auto preferedMap = (int) cv::pluginCore::PluginGlobalSettings().getProperty ("preferedMap", 0);
            return { { "host text", hostText ("colourMap") },
                     { "picture", mapName (builder.getColourMap()->index) },
                     { "chooser", panel().getColourControl().getComboBox().getText() },
                     { "preview", mapName (panel().getColourPreview().mapIndex) },
                     { "preferedMap", mapName (preferedMap - 1) } };
        }

        FreshSettings freshSettings;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
    };
} // namespace

TEST (PaddingChoices, EveryPartShowsTheRealChoiceAPaddingValueStandsFor)
{
    PluginWithEditor plugin;

    const struct
    {
        const char* id;
        int realIndexBefore;
        int paddingIndex;
        const char* standsFor;
    } cases[] = {
        // Past the largest size: the largest.
        { "fftSize", 0, 6, "8192" },
        { "fftSize", 0, 9, "8192" },
        // Anything but "Log" has always drawn a linear axis.
        { "freqScale", 1, 2, "Linear" },
        { "freqScale", 1, 5, "Linear" },
        // The picture has always been drawn with the first map; "voltage" is the last real one.
        { "colourMap", 45, 46, "gray" },
        { "colourMap", 45, 90, "gray" },
        { "colourMap", 45, 127, "gray" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.paddingIndex));

        setParameter (*plugin.processor, c.id, (float) c.realIndexBefore);
        runFor (20);
        setParameter (*plugin.processor, c.id, (float) c.paddingIndex);
        runFor (20);

        for (const auto& [part, text] : plugin.shown (c.id, c.standsFor))
            EXPECT_EQ (text, juce::String (c.standsFor)) << part;
    }
}

TEST (PaddingChoices, ANewInstanceFromAPaddingPreferredMapShowsTheFirstMap)
{
    // A preferred map stored from a padding value, or by an older version, starts new instances
    // on a padding value too: the host shows the map that every other part shows for it.
    FreshSettings freshSettings;

    for (const auto stored : { 47, 500 })
    {
        SCOPED_TRACE (stored);
        cv::pluginCore::PluginGlobalSettings().setProperty ("preferedMap", stored);

        auto processor = makePreparedProcessor();
        EXPECT_EQ (processor->getParameterTree().getParameter ("colourMap")->getCurrentValueAsText(), "gray");
    }

    cv::pluginCore::PluginGlobalSettings::getSettingsFile().deleteFile();
}
