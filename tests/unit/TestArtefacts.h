#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ravo::test
{
    /** Writes a picture for people to look at into out/test-artefacts/; whether it could be written. */
    inline bool writeArtefact (const juce::Image& image, const juce::String& fileName)
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory().getChildFile ("test-artefacts");

        if (! folder.createDirectory())
            return false;

        const auto file = folder.getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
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
