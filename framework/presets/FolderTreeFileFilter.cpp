/*
 * Names the folder-only filter; its header decides which entries pass.
 */
#include "FolderTreeFileFilter.h"

namespace cv::pluginCore
{
    FolderTreeFileFilter::FolderTreeFileFilter (const juce::String& description)
        : juce::FileFilter (description)
    {
    }
} // namespace cv::pluginCore
