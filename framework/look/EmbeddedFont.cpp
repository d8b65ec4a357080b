#include "EmbeddedFont.h"

#if JUCE_LINUX || JUCE_BSD
    #include <ft2build.h>
    #include FT_FREETYPE_H
#endif

#include <limits>

namespace cv::pluginCore::EmbeddedFont
{
    bool isUsable (const void* data, size_t size)
    {
        if (data == nullptr || size == 0)
            return false;

#if JUCE_LINUX || JUCE_BSD
        // JUCE hands the bytes to FreeType and then selects a character map without checking that a
        // face was opened; ask FreeType the same question first.
        if (size > (size_t) std::numeric_limits<FT_Long>::max())
            return false;

        FT_Library library = nullptr;

        if (FT_Init_FreeType (&library) != 0)
            return false;

        FT_Face face = nullptr;
        const auto opened = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;
        const auto usable = opened && face->num_charmaps > 0;

        if (opened)
            FT_Done_Face (face);

        FT_Done_FreeType (library);
        return usable;
#else
        return true;
#endif
    }

    juce::Font create (const void* data, size_t size)
    {
        if (! isUsable (data, size))
            return {};

        if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, size))
            return juce::Font (typeface);

        return {};
    }
} // namespace cv::pluginCore::EmbeddedFont
