/*
 * Builds the plug-in's two fonts from typeface data compiled into the binary; getSharedInstance
 * gives every caller the shared Fonts object instead of parsing the typefaces again.
 */
#include "PluginFonts.h"

#include "framework/look/EmbeddedFont.h"
#include "framework/look/SharedInstance.h"

#include <RavoFonts.h>

namespace cv::ravo
{
    PluginLookAndFeel::Fonts::Fonts()
        : medium (cv::pluginCore::EmbeddedFont::create (RavoFonts::RedHatText_500Medium_ttf, RavoFonts::RedHatText_500Medium_ttfSize))
        , monoLight (cv::pluginCore::EmbeddedFont::create (RavoFonts::AzeretMono_300Light_ttf, RavoFonts::AzeretMono_300Light_ttfSize))
    {
    }

    std::shared_ptr<PluginLookAndFeel::Fonts> PluginLookAndFeel::Fonts::getSharedInstance()
    {
        return cv::pluginCore::getOrCreateSharedInstance<Fonts>();
    }
} // namespace cv::ravo
