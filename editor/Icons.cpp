/*
 * Builds each editor icon as a fresh juce::Path on every call, decoded from path data compiled
 * into the plug-in, so callers may transform their copy freely. The chevron alone comes from the
 * framework's arrow path instead of its own data.
 */
#include "Icons.h"

#include "framework/look/FrameworkIcons.h"

#include <RavoIcons.h>

namespace cv::ravo::Icons
{
    namespace
    {
        juce::Path load (const void* data, int size)
        {
            juce::Path path;
            // Reads JUCE's binary path format; the size is passed on as size_t.
            path.loadPathFromData (data, (size_t) size);
            return path;
        }
    } // namespace

    juce::Path snowflake() { return load (RavoIcons::snowflake_bin, RavoIcons::snowflake_binSize); }
    juce::Path picture() { return load (RavoIcons::picture_bin, RavoIcons::picture_binSize); }
    juce::Path outwardCorners() { return load (RavoIcons::corners_outward_bin, RavoIcons::corners_outward_binSize); }
    juce::Path inwardCorners() { return load (RavoIcons::corners_inward_bin, RavoIcons::corners_inward_binSize); }
    juce::Path chevron() { return cv::pluginCore::createArrowPath(); }
    juce::Path cog() { return load (RavoIcons::cog_bin, RavoIcons::cog_binSize); }
    juce::Path panelFrame() { return load (RavoIcons::panel_frame_bin, RavoIcons::panel_frame_binSize); }
    juce::Path wordMark() { return load (RavoIcons::word_mark_bin, RavoIcons::word_mark_binSize); }
    juce::Path book() { return load (RavoIcons::book_bin, RavoIcons::book_binSize); }
} // namespace cv::ravo::Icons
