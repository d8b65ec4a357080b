/*
 * Sizes and draws the read-out bubble: resized() fits the font to the bubble's height, setText()
 * measures the text with that font to set the width, and paint() draws a rounded fill with the
 * text inset from both sides.
 */
#include "PopupComponent.h"

#include "editor/EditorLayout.h"
#include "editor/look/PluginLookAndFeel.h"
#include "framework/look/StringWidth.h"

namespace cv::ravo
{
    void PopupComponent::setText (const juce::String& newText, juce::Justification newJustification)
    {
        text = newText;
        justification = newJustification;

        const auto height = getHeight();
        const auto textWidth = (int) std::ceil (cv::pluginCore::getStringWidth (font, text));

        // At least as wide as tall, plus half the height as padding: height 20 with text 50 wide
        // gives 60, and empty text gives 30.
        setSize (juce::jmax (height, textWidth) + height / 2, height);
        repaint();
    }

    void PopupComponent::paint (juce::Graphics& g)
    {
        if (text.isEmpty())
            return;

        const auto width = getWidth();
        const auto height = getHeight();

        g.setColour (findColour (backgroundColourId));
        // The half-pixel inset keeps the outline inside the bounds; the corner radius is a fifth
        // of the height, rounded down, so 20 gives 4.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), (float) (int) ((float) height * 0.2f));

        const auto inset = (int) ((float) height * 0.25f);
        g.setColour (findColour (textColourId));
        g.setFont (font);
        g.drawText (text, inset, 0, juce::jmax (0, width - 2 * inset), juce::jmax (0, height), justification, true);
    }

    void PopupComponent::resized()
    {
        // Under any other look and feel the font stays as it was.
        if (auto* pluginLookAndFeel = dynamic_cast<PluginLookAndFeel*> (&getLookAndFeel()))
            font = pluginLookAndFeel->getMonoFont();

        // Never below 15 pixels so the read-out stays legible in small editors, never taller than the bubble.
        font.setHeight (juce::jmin ((float) getHeight(), juce::jmax (15.0f, getCategoryFontHeight (*this))));
    }
} // namespace cv::ravo
