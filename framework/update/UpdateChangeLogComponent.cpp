/*
 * Builds and lays out the update notice. The constructor wires both buttons to their callbacks and
 * adds the children. resized() carves the centred box into a title row, the change-log view and a
 * button row, and paint() draws the veil and the rounded box. Once this component or its
 * look-and-feel gives the box a colour, colourChanged() tints the change-log view from it; the
 * constructor and every look-and-feel change both call it.
 */
#include "UpdateChangeLogComponent.h"

#include "framework/platform/LinkOpener.h"

namespace cv::pluginCore
{
    UpdateChangeLogComponent::UpdateChangeLogComponent()
        : title ({}, TRANS ("An update is available") + ":")
        , downloadButton (TRANS ("proceed to download page"))
        , closeButton (TRANS ("close"))
    {
        setOpaque (false);
        setBufferedToImage (true);

        downloadButton.onClick = [this]
        {
            // A URL that gives back empty text opens nothing, but onDownload still runs, so its
            // owner can hide the notice either way.
            if (downloadURL.toString (true).isNotEmpty())
                platform::LinkOpener::createDefault()->open (downloadURL);

            if (onDownload != nullptr)
                onDownload();
        };

        closeButton.onClick = [this]
        {
            if (onClose != nullptr)
                onClose();
        };

        addAndMakeVisible (closeButton);
        addAndMakeVisible (downloadButton);
        addAndMakeVisible (title);
        addAndMakeVisible (changeLogView);
        // Called once here so that colours the look-and-feel already holds reach the change-log
        // view without waiting for a change.
        colourChanged();
    }

    void UpdateChangeLogComponent::setChangeLog (const juce::String& text)
    {
        changeLogView.setText (text);
    }

    juce::Rectangle<int> UpdateChangeLogComponent::getBox() const
    {
        // With the default proportions, a 1000 x 600 notice gives a box at x 150, y 90, sized 700
        // x 420.
        return getLocalBounds().getProportion (boxBounds);
    }

    void UpdateChangeLogComponent::lookAndFeelChanged()
    {
        colourChanged();
    }

    void UpdateChangeLogComponent::paint (juce::Graphics& g)
    {
        // 102 of 255 is about 40 % black, laid over the whole notice before the box is drawn on
        // top.
        g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 102));

        const auto box = getBox();
        g.setColour (findColour (backgroundColourId));
        // The corner radius is 2 % of the box's height: 8 px for a 420 px box.
        g.fillRoundedRectangle (box.toFloat(), (float) box.proportionOfHeight (0.02f));
    }

    void UpdateChangeLogComponent::resized()
    {
        const auto box = getBox();
        // The margin is 8 % of the box's smaller side. For 700 x 420 that is min(34, 56) = 34,
        // leaving an area of 632 x 352.
        auto area = box.reduced (juce::jmin (box.proportionOfHeight (0.08f), box.proportionOfWidth (0.08f)));

        // 12 % of 352 rounds to 42, so the gap is 14; the title, the buttons and, through its
        // font, the log text all scale with the box.
        const auto rowHeight = area.proportionOfHeight (0.12f);
        const auto gap = rowHeight / 3;

        title.setBounds (area.removeFromTop (rowHeight));
        area.removeFromTop (gap);

        // The button row is taken before the log, so the log gets whatever height remains.
        auto buttonRow = area.removeFromBottom (rowHeight);

        // Each button as wide as its text, from the right: close, a gap, download.
        const auto placeAtRight = [&buttonRow, rowHeight] (juce::TextButton& button)
        {
            button.setBounds (buttonRow);
            // setBounds first gives the button the row's height, which changeWidthToFitText keeps;
            // the jmin after it keeps a long label within what is left of the row.
            button.changeWidthToFitText (rowHeight);
            button.setBounds (buttonRow.removeFromRight (juce::jmin (button.getWidth(), buttonRow.getWidth())));
        };

        placeAtRight (closeButton);
        // One row height of space between the two buttons.
        buttonRow.removeFromRight (rowHeight);
        placeAtRight (downloadButton);

        area.removeFromBottom (gap);
        changeLogView.setBounds (area);
        // Applied on every resize, so the text is half a row high: 21 for a 42 px row.
        changeLogView.applyFontToAllText (juce::Font ((float) rowHeight * 0.5f, juce::Font::plain));
    }

    void UpdateChangeLogComponent::colourChanged()
    {
        // With no colour set on this component or its look-and-feel, the view keeps its own
        // colours.
        if (! isColourSpecified (backgroundColourId) && ! getLookAndFeel().isColourSpecified (backgroundColourId))
            return;

        const auto background = findColour (backgroundColourId);
        changeLogView.setColour (DisplayTextComponent::backgroundColourId, background.darker (0.1f));
        changeLogView.setColour (DisplayTextComponent::textColourId, background.contrasting (0.8f));
    }
} // namespace cv::pluginCore
