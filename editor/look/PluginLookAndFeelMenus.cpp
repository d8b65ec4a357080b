// Combo boxes and popup menus of the plug-in look and feel.

#include "PluginLookAndFeel.h"
#include "editor/EditorLayout.h"
#include "framework/look/JuceWindows.h"
#include "framework/look/StringWidth.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::ravo
{
    namespace
    {
        // Keeps derived font heights in the range 0.1 to 10000; a zero-height area would otherwise
        // give a zero font height.
        float clampFontHeight (float height) { return juce::jlimit (0.1f, 10000.0f, height); }
    } // namespace

    //==============================================================================
    void PluginLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&)
    {
        g.setColour (findColour (juce::PopupMenu::backgroundColourId));
        // Half-pixel offsets and a size one pixel smaller keep the 4 px rounded fill's edges on
        // pixel boundaries.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 4.0f);
    }

    void PluginLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour)
    {
        // Editor menus reach this through V4's item drawing, so their ticked items are drawn as a
        // filled bar without a tick column.
        drawMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon, textColour, false);
    }

    void PluginLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted, const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options)
    {
        // Editor menus go through V4, which in turn calls drawPopupMenuItem above; only JUCE
        // windows' menus take the path below with a tick column.
        if (! cv::pluginCore::belongsToJuceWindow (options))
        {
            LookAndFeel_V4::drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
            return;
        }

        // The item as JUCE hands it to drawPopupMenuItem.
        const auto* colour = item.colour != juce::Colour() ? &item.colour : nullptr;
        // An item with an ID and an empty submenu gets no arrow; an item with ID 0 always shows
        // the submenu arrow.
        const auto hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);

        // A non-null item image sends the item to V4's drawing in drawMenuItem.
        drawMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text, item.shortcutKeyDescription, item.image.get(), colour, true);
    }

    void PluginLookAndFeel::drawMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour, bool tickColumn)
    {
        // Items with an icon are drawn entirely by V4 and get neither the bar nor the tick column.
        if (icon != nullptr)
        {
            juce::LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon, textColour);
            return;
        }

        const auto h = area.getHeight();

        if (isSeparator)
        {
            const auto t = juce::jmax (0, h);
            // The separator is a 1 px line just above half the height; for h = 10, top = min(10,
            // 4) = 4, and the line is inset 4 px on each side.
            const auto top = juce::jmin (t, t / 2 - 1);
            g.setColour (findColour (juce::PopupMenu::backgroundColourId).contrasting (0.15f));
            g.fillRect (area.getX() + 4, area.getY() + top, juce::jmax (0, area.getWidth() - 8), juce::jmin (t - top, 1));
            return;
        }

        // Menus of JUCE's windows tick an item with a mark in a column before the text, as those
        // windows' users expect; a filled bar there reads as the item under the mouse.
        const auto tickMark = tickColumn && isTicked && ! hasSubMenu;
        // plainTick and tickMark never both hold, since they need opposite values of tickColumn.
        const auto plainTick = isTicked && ! hasSubMenu && ! tickColumn;

        auto textColourToUse = findColour (juce::PopupMenu::textColourId);
        const auto highlightedText = findColour (juce::PopupMenu::highlightedTextColourId);
        auto highlightedBackground = findColour (juce::PopupMenu::highlightedBackgroundColourId);

        // An item colour replaces the text colour unless the item is drawn as a plain ticked bar,
        // and becomes the bar colour when the item is ticked or highlighted.
        if (textColour != nullptr)
        {
            if (! plainTick)
                textColourToUse = *textColour;

            if (isTicked || isHighlighted)
                highlightedBackground = *textColour;
        }

        // Integer division: for h = 25 the corner is 2 px and the area shrinks by 1 px on each
        // side.
        const auto corner = (float) (h / 10);
        const auto r = area.reduced ((h / 10) / 2);
        const juce::Rectangle<float> bar ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, (float) juce::jmax (0, r.getWidth() - 1), (float) juce::jmax (0, r.getHeight() - 1));
        const auto rh = (float) r.getHeight();

        // A ticked item shows as a filled bar rather than with a tick mark.
        if (plainTick)
        {
            g.setColour (highlightedBackground);
            g.fillRoundedRectangle (bar, corner);
        }

        // The highlight is drawn at alpha 184 of 255, on top of any ticked bar.
        if (isHighlighted)
        {
            g.setColour (highlightedBackground.withAlpha ((juce::uint8) 184));
            g.fillRoundedRectangle (bar, corner);
        }

        auto markerWidth = 0.0f;

        // A submenu that is highlighted or ticked gets a solid stripe from 0.1 to 0.3 of the row
        // height; for rh = 20 that is x + 2 to x + 6, and markerWidth is 2.
        if (hasSubMenu && (isHighlighted || isTicked))
        {
            markerWidth = 0.1f * rh;
            g.setColour (isHighlighted ? highlightedText : textColourToUse);
            g.fillRect (juce::Rectangle<float> ((float) r.getX() + 0.1f * rh, (float) r.getY(), 0.2f * rh, rh));
        }

        auto font = getPopupMenuFont();
        // The height is the smaller of three quarters of the item height and the fitted height for
        // the text; for h = 24 it is at most 18.
        font.setHeight (clampFontHeight (juce::jmin (0.75f * (float) h, (float) getFittedFontHeight (font, area.getWidth(), h, text))));
        g.setFont (font);

        const auto colour = isHighlighted || plainTick ? highlightedText : textColourToUse;
        // Disabled items that are ticked still draw at full opacity.
        const auto dimmed = ! isActive && ! isTicked;
        auto q = r.toFloat();

        if (hasSubMenu)
        {
            // The 0.4 rh indent clears the submenu stripe, which ends at 0.3 rh; other items
            // indent by 0.2 rh.
            q.removeFromLeft (juce::jmin (q.getWidth(), 0.4f * rh));

            g.setColour (colour);

            if (dimmed)
                g.setOpacity (0.4f);

            // The arrow is sized from the unscaled menu font's ascent, not the fitted font, and
            // its strip is cut off the right of the text area.
            const auto arrowHeight = getPopupMenuFont().getAscent() * 0.6f;
            const auto arrowX = q.removeFromRight (juce::jmin (std::round (arrowHeight), q.getWidth())).getX();
            const auto centreY = (float) r.getY() + rh * 0.5f;

            juce::Path arrow;
            arrow.addTriangle (arrowX, centreY - arrowHeight * 0.5f, arrowX, centreY + arrowHeight * 0.5f, arrowX + 0.6f * arrowHeight, centreY);
            g.fillPath (arrow);
        }
        else
        {
            q.removeFromLeft (juce::jmin (q.getWidth(), 0.2f * rh));
        }

        g.setColour (colour);

        if (dimmed)
            g.setOpacity (0.4f);

        if (tickColumn)
        {
            // The column is reserved even on unticked items so the texts of the whole menu line
            // up; the tick is fitted inside it with 20% side and 0.25 rh top and bottom insets.
            const auto column = q.removeFromLeft (juce::jmin (q.getWidth(), 0.8f * rh));

            if (tickMark)
            {
                const auto tick = getTickShape (1.0f);
                g.fillPath (tick, tick.getTransformToScaleToFit (column.reduced (0.2f * column.getWidth(), 0.25f * rh), true));
            }
        }

        // A 3 px right margin, then the stripe's width from the left, so the text starts a little
        // further in on marked submenus.
        q.removeFromRight (juce::jmin (q.getWidth(), 3.0f));
        q.removeFromLeft (juce::jmin (q.getWidth(), markerWidth));

        g.drawFittedText (text, juce::roundToInt (q.getX()), r.getY(), juce::roundToInt (q.getWidth()), r.getHeight(), juce::Justification::centredLeft, 1);

        if (shortcutKeyText.isNotEmpty())
        {
            // The shortcut is drawn right-aligned in the same area as the text, at three quarters
            // of its height and 95% width.
            g.setFont (font.withHeight (clampFontHeight (font.getHeight() * 0.75f)).withHorizontalScale (0.95f));
            g.drawText (shortcutKeyText, juce::Rectangle<float> (q.getX(), (float) r.getY(), q.getWidth(), rh), juce::Justification::centredRight, true);
        }
    }

    void PluginLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
    {
        const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
        const auto headerText = findColour (juce::PopupMenu::headerTextColourId);

        // For h = 30 the margin is 4 (4.5 truncated), giving a band from y + 4 that is 22 px high
        // behind the header text.
        const auto margin = (int) ((float) h * 0.15f);
        // The band is the header text colour strongly contrasted, so the text reads against it.
        g.setColour (headerText.contrasting (0.9f));
        g.fillRect (x, y + margin, juce::jmax (0, w), juce::jmax (0, h - 2 * margin));

        const auto font = getPopupMenuFont();
        g.setFont (font.withHeight (clampFontHeight (font.getHeight() * 0.8f)));
        g.setColour (headerText);

        // For h = 30 the indent is 6: the text box starts 6 px in, 1 px down, and is 6 px narrower
        // and lower than the area.
        const auto indent = (int) ((float) h * 0.2f);
        g.drawFittedText (sectionName, x + indent, y + indent / 4, w - indent, h - indent, juce::Justification::bottomLeft, 1);
    }

    // For an editor 700 px wide the height is 20; at 300 px, 8.6 is raised to the floor of 11.
    juce::Font PluginLookAndFeel::getPopupMenuFont()
    {
        // A 35th of the editor's width, readable however small the editor gets.
        return mediumFont.withHeight (juce::jmax ((float) getEditorWidth() * 0.02857143f, 11.0f));
    }

    void PluginLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight)
    {
        // Separators are 50 px wide and a tenth of the standard item height high, or 10 px when no
        // standard height is given.
        if (isSeparator)
        {
            idealWidth = 50;
            idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
            return;
        }

        auto font = getPopupMenuFont();
        // With no standard height, 0.8 of the menu font's height is used; the text is measured at
        // three quarters of the row height.
        const auto height = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (font.getHeight() * 0.8f);
        font.setHeight (clampFontHeight ((float) height * 0.75f));

        idealHeight = height;
        // For a height of 20 and a 60 px text at a 15 px font: max(40, 20 + 60) = 80.
        idealWidth = juce::jmax (2 * height, height + (int) std::ceil (cv::pluginCore::getStringWidth (font, text)));
    }

    void PluginLookAndFeel::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight, const juce::PopupMenu::Options& options)
    {
        // Menus of JUCE's windows get the item height that V4 gives its own menu font, not one
        // that follows the editor's width.
        if (standardMenuItemHeight <= 0 && cv::pluginCore::belongsToJuceWindow (options))
            standardMenuItemHeight = juce::roundToInt (LookAndFeel_V4::getPopupMenuFont().getHeight() * 1.3f);

        // Both steps here test belongsToJuceWindow; editor menus get exactly the sizes of
        // getIdealPopupMenuItemSize.
        getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);

        // Their items keep a column for the tick in front of the text.
        if (! isSeparator && cv::pluginCore::belongsToJuceWindow (options))
            idealWidth += idealHeight;
    }

    // Every menu gets a 3 px border, whatever the options.
    int PluginLookAndFeel::getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&)
    {
        return 3;
    }

    //==============================================================================
    void PluginLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
    {
        // JUCE's windows keep V4's box with its arrow.
        if (cv::pluginCore::belongsToJuceWindow (box))
        {
            LookAndFeel_V4::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
            return;
        }

        const auto corner = scaleToEditorWidth (box, 10.0f);
        const auto background = box.findColour (juce::ComboBox::backgroundColourId);
        // The same 1.5 px inset as buttons keeps the 2 px outline inside the box.
        const juce::Rectangle<float> area (1.5f, 1.5f, (float) juce::jmax (0, width - 3), (float) juce::jmax (0, height - 3));

        // No arrow: the box's label covers it all with the chosen item's text.
        g.setColour (box.isMouseOverOrDragging (true) ? background.brighter (0.06f) : background);
        g.fillRoundedRectangle (area, corner);

        g.setColour (background);
        g.drawRoundedRectangle (area, corner, 2.0f);
    }

    juce::Font PluginLookAndFeel::getComboBoxFont (juce::ComboBox& box)
    {
        if (cv::pluginCore::belongsToJuceWindow (box))
            return LookAndFeel_V4::getComboBoxFont (box);

        return mediumFont.withHeight (getCategoryFontHeight (box));
    }

    juce::Label* PluginLookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
    {
        // JUCE's own boxes may take typed text, as the file chooser's folder box does.
        if (cv::pluginCore::belongsToJuceWindow (box))
            return LookAndFeel_V4::createComboBoxTextBox (box);

        // A plain label with no editing enabled; it only shows the selected item's text.
        auto* label = new juce::Label();
        label->setInterceptsMouseClicks (false, false); // every click opens the box's menu
        return label;
    }

    void PluginLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
    {
        if (cv::pluginCore::belongsToJuceWindow (box))
        {
            LookAndFeel_V4::positionComboBoxText (box, label);
            return;
        }

        // With no arrow drawn, the label spans the whole box.
        label.setBounds (box.getLocalBounds());
        label.setFont (getComboBoxFont (box));
    }

    juce::PopupMenu::Options PluginLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
    {
        if (cv::pluginCore::belongsToJuceWindow (box))
            return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label);

        // Inside the editor the menu scales with it and stays within the plug-in's window.
        auto* editor = box.findParentComponentOfClass<juce::AudioProcessorEditor>();
        // The box's "numCol" property sets the column count; a missing property reads as 0, giving
        // at least 1 column and a maximum of 0, while 3 gives exactly 3.
        const auto columns = (int) box.getProperties()["numCol"];
        const auto numItems = box.getNumItems();

        // The last item is always made visible, or ID 0 for an empty box; items are 0.85 of the
        // label's height, so a 40 px label gives 34 px rows.
        return juce::PopupMenu::Options()
            .withParentComponent (editor)
            .withTargetComponent (&box)
            .withInitiallySelectedItem (box.getSelectedId())
            .withItemThatMustBeVisible (numItems > 0 ? box.getItemId (numItems - 1) : 0)
            .withMinimumWidth (box.getWidth())
            .withMinimumNumColumns (juce::jmax (1, columns))
            .withMaximumNumColumns (juce::jmax (0, columns))
            .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards)
            .withStandardItemHeight (juce::roundToInt ((float) label.getHeight() * 0.85f));
    }
} // namespace cv::ravo
