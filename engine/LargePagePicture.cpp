#include "engine/LargePagePicture.h"

#include <cstdint>

#if JUCE_LINUX
    #include <sys/mman.h>
#endif

namespace cv::ravo
{
    juce::Image makeLargePagePicture (juce::Image::PixelFormat format, int width, int height)
    {
        juce::Image image (format, width, height, false, juce::SoftwareImageType());

#if JUCE_LINUX
        // Advised before the first write, so that the pages are large from the start; the
        // system ignores the advice where it has no large page to give.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        constexpr std::uintptr_t largePage = 2 * 1024 * 1024;
        const auto start = reinterpret_cast<std::uintptr_t> (pixels.data);
        const auto end = start + (std::uintptr_t) pixels.lineStride * (std::uintptr_t) pixels.height;
        const auto first = (start + largePage - 1) & ~(largePage - 1);
        const auto last = end & ~(largePage - 1);

        if (first < last)
            madvise (reinterpret_cast<void*> (first), last - first, MADV_HUGEPAGE);
#endif

        return image;
    }
} // namespace cv::ravo
