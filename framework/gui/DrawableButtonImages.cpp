/*
 * Builds a drawable button's eight state images from two icon paths and four colours. Each colour
 * becomes its own solid-filled copy of an icon, and the images are passed to setImages.
 */
#include "DrawableButtonImages.h"

namespace cv::pluginCore
{
    namespace
    {
        juce::DrawablePath filledIcon (const juce::Path& icon, juce::Colour colour)
        {
            juce::DrawablePath drawable;
            drawable.setPath (icon);
            drawable.setFill (colour);
            // A transparent stroke of zero thickness leaves only the fill, so the icon's outline
            // adds nothing to its size.
            drawable.setStrokeFill (juce::Colours::transparentBlack);
            drawable.setStrokeThickness (0.0f);
            return drawable;
        }
    } // namespace

    void setDrawableButtonImages (juce::DrawableButton& button,
                                  const juce::Path& offIcon,
                                  juce::Colour offColour,
                                  const juce::Path& onIcon,
                                  juce::Colour onColour,
                                  juce::Colour offOverColour,
                                  juce::Colour onOverColour)
    {
        const auto offNormal = filledIcon (offIcon, offColour);
        const auto offOver = filledIcon (offIcon, offOverColour);
        const auto onOver = filledIcon (onIcon, onOverColour);
        const auto onNormal = filledIcon (onIcon, onColour);

        const auto togglesOnPress = button.getTriggeredOnMouseDown() && button.getClickingTogglesState();

        // Arguments run normal, over, down, disabled, then normal, over, down and disabled while
        // on. The down image is the off icon for a button that toggles on mouse-down, otherwise
        // the on icon. Disabled and on-while-down get no image.
        button.setImages (&offNormal, &offOver, togglesOnPress ? &offNormal : &onNormal, nullptr, &onNormal, &onOver, nullptr, nullptr);
    }
} // namespace cv::pluginCore
