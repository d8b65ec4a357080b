#include "ColourMapMenuItem.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::ravo
{
    ColourMapMenuItem::ColourMapMenuItem (int mapIndex)
        : CustomComponent (true)
        , preview (mapIndex, true)
    {
        addAndMakeVisible (preview);
    }

    void ColourMapMenuItem::paintOverChildren (juce::Graphics& g)
    {
        if (! isItemHighlighted())
            return;

        g.setColour (juce::Colour (0x0dffffff));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) (int) ((float) getHeight() * 0.15f));
    }

    void ColourMapMenuItem::resized()
    {
        preview.setBounds (0, 0, getWidth(), getHeight());
    }

    void ColourMapMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
    {
        // 50 pixels high at the editor's design width of 1818; a list shown in a window of its
        // own has no editor above it and keeps the design size.
        auto height = 50;

        if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
            height = (int) ((float) editor->getWidth() * 0.027502751f);

        idealHeight = height;
        idealWidth = 7 * height;
    }
} // namespace cv::ravo
