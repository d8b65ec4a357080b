/*
 * Shows text in a read-only editor that is made only when text is set or the editor is first asked
 * for. The editor sits one pixel inside a rounded background that this component paints itself.
 * The font and colours are held here and applied to the editor when it is made and whenever they
 * change.
 */
#include "DisplayTextComponent.h"

namespace cv::pluginCore
{
    namespace
    {
        bool isColourKnown (const juce::Component& c, int colourId)
        {
            // A colour counts as known when set on the component or on its look and feel;
            // otherwise colourChanged leaves the editor's own colours alone.
            return c.isColourSpecified (colourId) || c.getLookAndFeel().isColourSpecified (colourId);
        }
    } // namespace

    DisplayTextComponent::DisplayTextComponent()
    {
        // Not opaque, since the rounded corners leave the parent showing through.
        setOpaque (false);
    }

    DisplayTextComponent::~DisplayTextComponent() = default;

    void DisplayTextComponent::setText (const juce::String& text)
    {
        getEditor().setText (text, false);
    }

    void DisplayTextComponent::applyFontToAllText (const juce::Font& newFont)
    {
        font = newFont;

        if (editor != nullptr)
            editor->applyFontToAllText (font);
    }

    juce::TextEditor& DisplayTextComponent::getEditor()
    {
        if (editor == nullptr)
        {
            editor = std::make_unique<juce::TextEditor>();
            editor->setReadOnly (true);
            editor->setMultiLine (true, true);
            editor->setFont (font);
            editor->setCaretVisible (false);
            editor->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x0026a398)); // no outline
            addAndMakeVisible (*editor);
            // Sizes and colours the new editor at once, because resized() and colourChanged() did
            // nothing while there was no editor.
            resized();
            colourChanged();
        }

        return *editor;
    }

    void DisplayTextComponent::paint (juce::Graphics& g)
    {
        g.setColour (findColour (backgroundColourId));
        // Drawn half a pixel in and one pixel smaller: a 100 by 40 component fills 0.5 to 99.5
        // across and 0.5 to 39.5 down, and jmax keeps the sizes at 0 for tiny bounds.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, getWidth() - 1), (float) juce::jmax (0, getHeight() - 1), 2.0f);
    }

    void DisplayTextComponent::resized()
    {
        if (editor != nullptr)
            editor->setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
    }

    void DisplayTextComponent::colourChanged()
    {
        if (editor == nullptr || ! isColourKnown (*this, backgroundColourId))
            return;

        const auto background = findColour (backgroundColourId);
        editor->setColour (juce::TextEditor::backgroundColourId, background);
        // A highlight 10 % contrasting with the background keeps a selection visible whatever the
        // background is.
        editor->setColour (juce::TextEditor::highlightColourId, background.contrasting (0.1f));
        // Recolours the text already shown, too.
        editor->applyColourToAllText (findColour (textColourId));
    }
} // namespace cv::pluginCore
