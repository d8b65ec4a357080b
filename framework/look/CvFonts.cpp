/*
 * Parses four typefaces from font data compiled into the binary and hands out one shared set of
 * them.
 */
#include "CvFonts.h"

#include "EmbeddedFont.h"
#include "SharedInstance.h"

#include <RavoFonts.h>

namespace cv::pluginCore
{
    // Each font is built from an embedded byte array and its size, so construction is the costly
    // step that sharing avoids.
    LookAndFeel::CvFonts::CvFonts()
        : regular (EmbeddedFont::create (RavoFonts::Barlow_400Regular_ttf, RavoFonts::Barlow_400Regular_ttfSize))
        , semiBold (EmbeddedFont::create (RavoFonts::Barlow_600SemiBold_ttf, RavoFonts::Barlow_600SemiBold_ttfSize))
        , bold (EmbeddedFont::create (RavoFonts::Barlow_700Bold_ttf, RavoFonts::Barlow_700Bold_ttfSize))
        , monoMedium (EmbeddedFont::create (RavoFonts::AzeretMono_500Medium_ttf, RavoFonts::AzeretMono_500Medium_ttfSize))
    {
    }

    std::shared_ptr<LookAndFeel::CvFonts> LookAndFeel::CvFonts::getSharedInstance()
    {
        return getOrCreateSharedInstance<CvFonts>();
    }
} // namespace cv::pluginCore
