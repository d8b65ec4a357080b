#include "LinkTarget.h"

namespace cv::pluginCore
{
    juce::File getLinkTarget (const juce::File& file)
    {
        // As many links as the system follows in one path before it calls it a loop.
        constexpr int maxLinks = 40;

        auto target = file;

        for (int i = 0; i <= maxLinks; ++i)
        {
            if (! target.isSymbolicLink())
                return target;

            // A relative link counts from the folder it is in.
            target = target.getLinkedTarget();
        }

        return {};
    }
} // namespace cv::pluginCore
