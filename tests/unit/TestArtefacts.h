#pragma once

#include "editor/PngExport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ravo::test
{
    /** out/test-artefacts/, where the tests keep pictures for people to look at. */
    inline juce::File artefactsFolder()
    {
        // The test binary lives in <build>/tests/.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory().getChildFile ("test-artefacts");
    }

    /** Writes a picture for people to look at into out/test-artefacts/; whether it could be
        written. Runs of the same tests at once share the folder: the picture is written aside and
        takes the file's place whole, so no run removes or half-writes the file another looks at.
    */
    inline bool writeArtefact (const juce::Image& image, const juce::String& fileName)
    {
        const auto folder = artefactsFolder();
        return folder.createDirectory() && cv::ravo::writeImageToPngFile (image, folder.getChildFile (fileName)).wasOk();
    }

    /** Whether every colour channel is within tolerance of the expected RRGGBB. */
    inline bool isNear (juce::Colour actual, juce::uint32 expectedRgb, int tolerance)
    {
        const juce::Colour expected (0xff000000 | expectedRgb);
        return std::abs (actual.getRed() - expected.getRed()) <= tolerance
               && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
               && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
    }
} // namespace ravo::test
