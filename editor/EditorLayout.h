#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor is designed on a canvas 1818 x 1000 pixels; these helpers scale design sizes to the
    editor that actually contains a component.
*/
namespace cv::ravo
{
    /** A length given for the 1818-pixel design width, scaled to the width of the editor containing
        the component (searched from its parent upwards); unchanged outside any editor.
    */
    float scaleToEditorWidth (const juce::Component& component, float designValue);

    /** 10 pixels at the design width (corner sizes), scaled like scaleToEditorWidth; 10 outside any editor. */
    float getScaledEditorUnit (const juce::Component& component);

    /** Real bounds for target (in its parent's space) of a rectangle in design units of reference:
        horizontal units are 1/widthUnits of reference's width, vertical ones thousandths of its
        height. Empty when target has no parent.
    */
    juce::Rectangle<int> getRelativeBounds (juce::Component& target, juce::Component& reference, juce::Rectangle<int> design, int widthUnits);

    /** Font height of a panel component from its properties "cat" (0: 55, 1: 40, 3: 25, otherwise 36
        design pixels; 2 when absent) and "fontScale" (1 when absent), scaled to the editor width.
    */
    float getCategoryFontHeight (juce::Component& component);
} // namespace cv::ravo
