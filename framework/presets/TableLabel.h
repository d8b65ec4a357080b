#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cv::pluginCore
{
    /** The text of one cell of a FileTableComponent, in a plain font at 0.7 of its height; it
        remembers the row and the column ID it shows.
    */
    class TableLabel : public juce::Label
    {
    public:
        TableLabel() = default;

        void resized() override;

        int row = -1;
        int column = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableLabel)
    };
} // namespace cv::pluginCore
