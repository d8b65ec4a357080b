#pragma once

#include "ColourMapPreviewComponent.h"

namespace cv::ravo
{
    /** One entry of the colour-map drop-down list: the map's gradient with its name. A click on it
        picks the map and closes the list.
    */
    class ColourMapMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        explicit ColourMapMenuItem (int mapIndex);

        const ColourMapPreviewComponent& getPreview() const noexcept { return preview; }

        //==============================================================================
        void paintOverChildren (juce::Graphics&) override;
        void resized() override;
        void getIdealSize (int& idealWidth, int& idealHeight) override;

    private:
        ColourMapPreviewComponent preview;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourMapMenuItem)
    };
} // namespace cv::ravo
