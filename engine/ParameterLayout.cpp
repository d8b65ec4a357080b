#include "ParameterLayout.h"

#include "ColourMapNames.h"
#include "ParameterIDs.h"

namespace cv::ravo
{
    namespace
    {
        // Hosts store choices normalised by the number of choices, so the padding
        // with empty choices is part of the saved format.
        juce::StringArray padded (juce::StringArray choices, int total)
        {
            while (choices.size() < total)
                choices.add ({});

            return choices;
        }

        juce::String floorToText (float value, int)
        {
            return juce::String (juce::roundToInt (value));
        }

        float floorFromText (const juce::String& text)
        {
            const auto value = text.trimStart().getFloatValue();
            return value > 0.0f ? -value : value;
        }
    } // namespace

    int fftSizeForChoice (int choiceIndex) noexcept
    {
        return fftSizes[(size_t) juce::jlimit (0, (int) fftSizes.size() - 1, choiceIndex)];
    }

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        juce::StringArray mapNames;
        for (const auto* name : colourMapNames)
            mapNames.add (name);

        juce::AudioProcessorValueTreeState::ParameterLayout layout;

        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::mode, "Mode", juce::StringArray { "Classic", "Enhanced" }, 1));
        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::fftSize, "FFT Size", padded ({ "256", "512", "1024", "2048", "4096", "8192" }, 10), 3));
        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::hiDPI, "HiDPI", juce::StringArray { "Normal", "2x" }, 0));
        layout.add (std::make_unique<juce::AudioParameterBool> (ParameterIDs::freeze, "Freeze", false));
        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::drawMode, "Draw Mode", juce::StringArray { "Static", "Scroll" }, 0));
        layout.add (std::make_unique<juce::AudioParameterFloat> (ParameterIDs::floor,
                                                                 "Floor",
                                                                 juce::NormalisableRange<float> (-140.0f, 0.0f, 0.0f, 1.0f),
                                                                 -100.0f,
                                                                 juce::AudioParameterFloatAttributes()
                                                                     .withLabel (" dB")
                                                                     .withStringFromValueFunction (floorToText)
                                                                     .withValueFromStringFunction (floorFromText)));
        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::freqScale, "Freq Scale", padded ({ "Linear", "Log" }, 6), 1));
        layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterIDs::colourMap, "Colour Map", padded (mapNames, 128), 0));

        return layout;
    }
} // namespace cv::ravo
