#include "ParameterLayout.h"

#include "ColourMapNames.h"
#include "ParameterIDs.h"
#include "framework/processor/BoolParameter.h"
#include "framework/processor/ChoiceParameter.h"
#include "framework/processor/FloatParameter.h"

namespace cv::ravo
{
    namespace
    {
        using cv::pluginCore::ChoiceParameter;

        constexpr double lowestFloor = -140.0;

        juce::String floorToText (float value, int)
        {
            return juce::String (juce::roundToInt (value));
        }

        float floorFromText (const juce::String& text)
        {
            // Read in double precision and clamped before narrowing: 1e40 is a finite number, not infinity.
            const auto value = text.trimStart().getDoubleValue();
            return (float) juce::jlimit (lowestFloor, 0.0, value > 0.0 ? -value : value);
        }
    } // namespace

    int fftSizeForChoice (int realChoice) noexcept
    {
        return fftSizes[(size_t) juce::jlimit (0, (int) fftSizes.size() - 1, realChoice)];
    }

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        juce::StringArray mapNames;
        for (const auto* name : colourMapNames)
            mapNames.add (name);

        // Hosts store choices normalised by the number of choices, so the padding with empty
        // choices is part of the saved format. What each padding choice means is what the
        // analysis and the picture have always made of it: past the largest FFT size, the
        // largest; any scale but "Log", the linear one; past the last colour map, the first.
        constexpr ChoiceParameter::Padding fftSizePadding { 10, (int) fftSizes.size() - 1 };
        constexpr ChoiceParameter::Padding freqScalePadding { 6, 0 };
        constexpr ChoiceParameter::Padding colourMapPadding { 128, 0 };

        juce::AudioProcessorValueTreeState::ParameterLayout layout;

        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::mode, "Mode", juce::StringArray { "Classic", "Enhanced" }, 1));
        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::fftSize, "FFT Size", juce::StringArray { "256", "512", "1024", "2048", "4096", "8192" }, 3, fftSizePadding));
        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::hiDPI, "HiDPI", juce::StringArray { "Normal", "2x" }, 0));
        layout.add (std::make_unique<cv::pluginCore::BoolParameter> (ParameterIDs::freeze, "Freeze", false));
        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::drawMode, "Draw Mode", juce::StringArray { "Static", "Scroll" }, 0));
        layout.add (std::make_unique<cv::pluginCore::FloatParameter> (ParameterIDs::floor,
                                                                      "Floor",
                                                                      juce::NormalisableRange<float> ((float) lowestFloor, 0.0f, 0.0f, 1.0f),
                                                                      -100.0f,
                                                                      juce::AudioParameterFloatAttributes()
                                                                          .withLabel (" dB")
                                                                          .withStringFromValueFunction (floorToText)
                                                                          .withValueFromStringFunction (floorFromText)));
        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::freqScale, "Freq Scale", juce::StringArray { "Linear", "Log" }, 1, freqScalePadding));
        layout.add (std::make_unique<ChoiceParameter> (ParameterIDs::colourMap, "Colour Map", mapNames, 0, colourMapPadding));

        return layout;
    }
} // namespace cv::ravo
