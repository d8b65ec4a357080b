#include "TableLabel.h"

namespace cv::pluginCore
{
    void TableLabel::resized()
    {
        juce::Label::resized();
        setFont (juce::Font ((float) getHeight() * 0.7f)); // repaints only when the size changed it
    }
} // namespace cv::pluginCore
