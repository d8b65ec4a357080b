#pragma once

#include "LookAndFeel.h"

namespace cv::pluginCore
{
    /** The framework's typefaces, compiled into the library and parsed once for every framework
        look and feel alive in the process. Each font has JUCE's default height of 14.
    */
    struct LookAndFeel::CvFonts
    {
        CvFonts();

        /** The process-wide fonts, loaded when no one holds them yet. */
        static std::shared_ptr<CvFonts> getSharedInstance();

        juce::Font regular;
        juce::Font semiBold;
        juce::Font bold;
        /** A monospaced medium cut (Azeret Mono Medium). */
        juce::Font monoMedium;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CvFonts)
    };
} // namespace cv::pluginCore
