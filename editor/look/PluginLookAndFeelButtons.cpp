// Text buttons and image buttons of the plug-in look and feel.

#include "PluginColourIds.h"
#include "PluginLookAndFeel.h"
#include "editor/EditorLayout.h"
#include "framework/look/JuceWindows.h"

#include "editor/ButtonBarComponent.h"

namespace cv::ravo
{
    namespace
    {
        // True when any ancestor of the button is a ButtonBarComponent, not just its direct
        // parent; such buttons get a ring in the bar's background colour around their fill.
        bool isInsideButtonBar (const juce::Button& button)
        {
            return button.findParentComponentOfClass<ButtonBarComponent>() != nullptr;
        }
    } // namespace

    void PluginLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
    {
        // The corner radius starts from a base of 10 and goes through scaleToEditorWidth, so
        // grouped and single buttons share the same rounding.
        const auto corner = scaleToEditorWidth (button, 10.0f);

        // hasKeyboardFocus(true) also counts a focused child, so a button whose child holds focus
        // gets the stronger saturation as well.
        auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

        if (! button.isEnabled())
            base = base.withMultipliedAlpha (0.5f);

        // Pressed takes precedence over hover; contrasting() pushes the colour toward black or
        // white, 0.2 for down and 0.05 for hover.
        if (shouldDrawButtonAsDown)
            base = base.contrasting (0.2f);
        else if (shouldDrawButtonAsHighlighted)
            base = base.contrasting (0.05f);

        g.setColour (base);

        const auto width = (float) button.getWidth();
        const auto height = (float) button.getHeight();

        if (button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop() || button.isConnectedOnBottom())
        {
            // Grouped buttons keep square corners where they meet their neighbours.
            const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
            const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

            juce::Path shape;
            // A corner stays round only when neither of its two edges is connected; a button
            // connected on the left alone keeps round corners on its right only.
            shape.addRoundedRectangle (0.0f, 0.0f, width, height, corner, corner, ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
            g.fillPath (shape);

            // Grouped buttons that are pressed or toggled on get a 1 px outline; findColour on the
            // button uses its own colour if set, else this look's.
            if (shouldDrawButtonAsDown || button.getToggleState())
            {
                g.setColour (button.findColour (juce::ComboBox::focusedOutlineColourId));
                g.strokePath (shape, juce::PathStrokeType (1.0f));
            }

            // Grouped buttons return here, so they skip the inset and the button-bar ring below.
            return;
        }

        // A 1.5 px inset keeps the 2 px ring below inside the button's bounds; jmax keeps the size
        // at zero for buttons under 3 px.
        const juce::Rectangle<float> area (1.5f, 1.5f, juce::jmax (0.0f, width - 3.0f), juce::jmax (0.0f, height - 3.0f));
        g.fillRoundedRectangle (area, corner);

        if (isInsideButtonBar (button))
        {
            g.setColour (findColour (PluginColourIds::buttonBarBackground));
            g.drawRoundedRectangle (area, corner, 2.0f);
        }
    }

    juce::Font PluginLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
    {
        if (cv::pluginCore::belongsToJuceWindow (button))
            return LookAndFeel::getTextButtonFont (button, buttonHeight);

        return mediumFont.withHeight (getCategoryFontHeight (button));
    }

    void PluginLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool, bool)
    {
        // With "noShadows" set nothing is painted here at all.
        if ((bool) button.getProperties()["noShadows"])
            return;

        const auto* image = button.getCurrentImage();

        if (image == nullptr)
            return;

        // Toggled on gives 0.8, hovered 0.6, otherwise 0.4; a disabled toggled button ends at 0.4.
        auto alpha = button.getToggleState() ? 0.8f : (button.isMouseOver() ? 0.6f : 0.4f);

        if (! button.isEnabled())
            alpha *= 0.5f;

        // Only the shadow: the image is a child of the button and paints itself on top.
        const juce::DropShadow shadow (juce::Colours::black.withAlpha (alpha), 2, getShadowOffset (button));
        shadow.drawForPath (g, image->getOutlineAsPath());
    }

    // A disabled button returns a zero offset, so its shadow sits straight under the image.
    juce::Point<int> PluginLookAndFeel::getShadowOffset (const juce::Button& button)
    {
        if (! button.isEnabled())
            return {};

        // Passing true counts the button's children too, so the mouse over the image child still
        // counts as over the button.
        const auto over = button.isMouseOverOrDragging (true);
        const auto down = button.isMouseButtonDown (true);
        const auto modifiers = juce::ModifierKeys::getCurrentModifiers();

        // A right click (or Ctrl+Alt click) opens something else: the button does not look pressed.
        if (modifiers.isRightButtonDown() || (modifiers.isCtrlDown() && modifiers.isAltDown()))
            return { 1, 1 };

        // Pressed with the left button gives no offset, so the image appears pushed onto its
        // shadow.
        if (down)
            return {};

        return over ? juce::Point<int> (1, 2) : juce::Point<int> (1, 1);
    }
} // namespace cv::ravo
