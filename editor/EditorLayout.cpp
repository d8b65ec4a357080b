/*
 * Converts sizes given on the design canvas into pixels for the editor that contains a component.
 * Each helper finds the nearest AudioProcessorEditor above the component and scales by that
 * editor's width. Without an editor, the design value is returned unchanged. getRelativeBounds
 * instead scales by a reference component and maps the result into the target's parent's space.
 */
#include "EditorLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::ravo
{
    namespace
    {
        constexpr float perDesignPixel = 0.000550055f; // 1 / 1818
        constexpr float perDesignUnit = 0.0055005499f; // 10 / 1818

        const juce::AudioProcessorEditor* findEditor (const juce::Component& component)
        {
            return component.findParentComponentOfClass<juce::AudioProcessorEditor>();
        }
    } // namespace

    float scaleToEditorWidth (const juce::Component& component, float designValue)
    {
        if (const auto* editor = findEditor (component))
            return (designValue * perDesignPixel) * (float) editor->getWidth();

        return designValue;
    }

    float getScaledEditorUnit (const juce::Component& component)
    {
        if (const auto* editor = findEditor (component))
            return (float) editor->getWidth() * perDesignUnit;

        // The same as perDesignUnit times the 1818-pixel design width.
        return 10.0f;
    }

    juce::Rectangle<int> getRelativeBounds (juce::Component& target, juce::Component& reference, juce::Rectangle<int> design, int widthUnits)
    {
        // widthUnits must be positive; 0 would divide by zero.
        const auto perWidthUnit = 1.0f / (float) widthUnits;
        const auto width = (float) reference.getWidth();
        const auto height = (float) reference.getHeight();

        // Example: reference 1818 x 1000, widthUnits 100, design (10, 500, 20, 100) gives (181.8,
        // 500, 363.6, 100) in reference's space.
        const juce::Rectangle<float> area ((float) design.getX() * perWidthUnit * width,
                                           (float) design.getY() * height * 0.001f,
                                           (float) design.getWidth() * perWidthUnit * width,
                                           (float) design.getHeight() * height * 0.001f);

        auto* parent = target.getParentComponent();

        if (parent == nullptr)
            return {};

        // Converts from reference's coordinates to the parent's, so target and reference need not
        // share a parent.
        const auto local = parent->getLocalArea (&reference, area);

        // The origin is floored and the size rounded: 181.8 and 363.6 become x 181 and width 364.
        return { (int) std::floor (local.getX()),
                 (int) std::floor (local.getY()),
                 juce::roundToInt (local.getWidth()),
                 juce::roundToInt (local.getHeight()) };
    }

    float getCategoryFontHeight (juce::Component& component)
    {
        const auto& properties = component.getProperties();

        auto height = 36.0f;

        // A missing "cat" reads as 2, which takes the default 36 like any unlisted number.
        switch ((int) properties.getWithDefault ("cat", 2))
        {
            case 0:
                height = 55.0f;
                break;
            case 1:
                height = 40.0f;
                break;
            case 3:
                height = 25.0f;
                break;
            default:
                break;
        }

        if (const auto* editor = findEditor (component))
            height = (float) editor->getWidth() * (height * perDesignPixel);

        // "fontScale" multiplies after the editor scaling, and applies outside an editor too.
        return height * (float) (double) properties.getWithDefault ("fontScale", 1.0);
    }
} // namespace cv::ravo
