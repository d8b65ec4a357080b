#pragma once

#include "PluginLookAndFeel.h"

namespace cv::ravo
{
    /** The plug-in's typefaces, compiled into the library and parsed once for every plug-in look and
        feel alive in the process. Each font has JUCE's default height of 14; change only its height
        or horizontal scale, or the embedded typeface is lost.
    */
    struct PluginLookAndFeel::Fonts
    {
        Fonts();

        /** The process-wide fonts, loaded when no one holds them yet. */
        static std::shared_ptr<Fonts> getSharedInstance();

        /** Red Hat Text Medium: every text the look and feel draws. */
        juce::Font medium;
        /** Azeret Mono Light: the frequency read-out. */
        juce::Font monoLight;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fonts)
    };
} // namespace cv::ravo
