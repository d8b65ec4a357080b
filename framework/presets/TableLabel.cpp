#include "TableLabel.h"

namespace cv::pluginCore
{
    TableLabel::TableLabel()
        : juce::Label ({}, {})
    {
    }

    void TableLabel::resized()
    {
        const juce::Font font ((float) getHeight() * 0.7f);

        if (getFont() != font)
            setFont (font);
    }
} // namespace cv::pluginCore
