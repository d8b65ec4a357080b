/*
 * Shows the current preset's name between two arrow buttons and builds the popup menu of save
 * actions and preset files. rebuildMenu walks the user, factory and designer folders and adds a
 * submenu for each folder holding presets. Each preset item is numbered from firstPresetItemId
 * while its full path is recorded in presetFiles, so a menu result or an arrow step maps back to a
 * file by index. The manager's notifications only trigger an async update, and the name is
 * refreshed later in handleAsyncUpdate.
 */
#include "PresetsBar.h"

#include "PresetFolderSearch.h"
#include "framework/gui/DrawableButtonImages.h"
#include "framework/look/FrameworkIcons.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    namespace
    {
        /** Natural order of the full paths, ignoring case (Track 2 before Track 10, Alpha beside
            alpha); equal names keep a fixed order by their exact text. juce::File's natural
            comparator minds case where file names do, so it can't serve here.
        */
        void sortNaturally (juce::Array<juce::File>& entries)
        {
            // The tie-break compare is case-sensitive, so "Alpha" sorts before "alpha" and the
            // order stays strict, as std::sort needs.
            std::sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b)
                       {
                           const auto& pathA = a.getFullPathName();
                           const auto& pathB = b.getFullPathName();
                           const auto order = pathA.compareNatural (pathB, false);
                           return order != 0 ? order < 0 : pathA.compare (pathB) < 0; });
        }
    } // namespace

    void PresetsBar::layOutArrowsAroundName (juce::Component& bar, juce::Component& centre, juce::Component& left, juce::Component& right)
    {
        const auto width = bar.getWidth();
        const auto height = bar.getHeight();
        // For a 200×30 bar: inset 5 and arrowHeight 20; the left arrow takes x 0 to 30, the right
        // arrow x 170 to 200, and the name x 30 to 170.
        const auto inset = height / 6;
        const auto arrowHeight = juce::jmax (0, height - 2 * inset);

        // A bar narrower than it is tall, say 20×30, gives leftWidth 20, rightWidth 0 and an empty
        // centre.
        const auto leftWidth = juce::jmin (width, height);
        left.setBounds (0, inset, juce::jmax (0, leftWidth), arrowHeight);

        // Only the width the left arrow left over is offered, so the centre width never goes
        // negative.
        const auto rightWidth = juce::jmin (width - leftWidth, height);
        right.setBounds (width - rightWidth, inset, juce::jmax (0, rightWidth), arrowHeight);

        centre.setBounds (leftWidth, 0, width - leftWidth - rightWidth, height);
    }

    PresetsBar::PresetsBar (PresetsManager& manager)
        : presetsManager (manager)
    {
        for (auto* button : { static_cast<juce::Button*> (&previousButton), static_cast<juce::Button*> (&presetButton), static_cast<juce::Button*> (&nextButton) })
        {
            addAndMakeVisible (button);
            button->addListener (this);
        }

        // Until a preset is loaded or saved the button keeps this text.
        presetButton.setButtonText ("-");

        // The name is set once here because the listener only reports later changes.
        updateArrowImages();
        updatePresetName();
        presetsManager.addListener (this);
    }

    PresetsBar::~PresetsBar()
    {
        // Removed so the manager no longer calls a destroyed bar.
        presetsManager.removeListener (this);
    }

    //==============================================================================
    void PresetsBar::paint (juce::Graphics& g)
    {
        g.fillAll (findColour (backgroundColourId));
    }

    void PresetsBar::resized()
    {
        // Looks and feels that don't derive from LookAndFeelMethods get the bar's own layout.
        if (auto* methods = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
            methods->layoutPresetsBar (*this, presetButton, previousButton, nextButton);
        else
        {
            // The bar's own layout gives the right arrow the bar's whole height.
            layOutArrowsAroundName (*this, presetButton, previousButton, nextButton);
            // Keeps the arrow's x and width and overrides only its y and height.
            nextButton.setBounds (nextButton.getBounds().withY (0).withHeight (getHeight()));
        }
    }

    void PresetsBar::colourChanged()
    {
        updateArrowImages();
    }

    void PresetsBar::lookAndFeelChanged()
    {
        // Another look may bring another background, and another layout.
        updateArrowImages();
        resized();
    }

    void PresetsBar::parentHierarchyChanged()
    {
        // A new parent may bring its look and feel, without saying so.
        lookAndFeelChanged();
    }

    void PresetsBar::updateArrowImages()
    {
        // Contrast grows from off (0.3) through hover (0.5) to on (0.7) against the background.
        const auto base = findColour (backgroundColourId);
        const auto off = base.contrasting (0.3f);
        const auto on = base.contrasting (0.7f);
        const auto hover = base.contrasting (0.5f);

        const auto arrow = createArrowPath();
        setDrawableButtonImages (nextButton, arrow, off, arrow, on, hover, hover);

        auto leftArrow = arrow;
        // A half-turn about the origin makes the arrow point left; the ImageFitted buttons fit the
        // drawable to their bounds, so where the rotated path lies does not matter.
        leftArrow.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));
        setDrawableButtonImages (previousButton, leftArrow, off, leftArrow, on, hover, hover);
    }

    //==============================================================================
    void PresetsBar::presetChanged (PresetsManager&, const juce::File&)
    {
        // Several notifications before the next message-loop turn lead to a single name update.
        triggerAsyncUpdate();
    }

    void PresetsBar::presetDirtyStateChanged (PresetsManager&, bool)
    {
        triggerAsyncUpdate();
    }

    void PresetsBar::handleAsyncUpdate()
    {
        updatePresetName();
    }

    void PresetsBar::updatePresetName()
    {
        const auto current = presetsManager.getCurrentPreset();
        // With no current preset the button keeps its text, "-" at first.
        if (current == juce::File())
            return;

        // A dirty "Bass.cvpreset" shows as "Bass*".
        presetButton.setButtonText (current.getFileNameWithoutExtension() + (presetsManager.isDirty() ? "*" : ""));
    }

    //==============================================================================
    void PresetsBar::buttonClicked (juce::Button* button)
    {
        if (button == &presetButton)
            showMenu();
        else if (button == &nextButton)
            step (1);
        else if (button == &previousButton)
            step (-1);
    }

    void PresetsBar::showMenu()
    {
        // Rebuilt each time it opens, so the menu matches the folders on disk.
        rebuildMenu();
        menu.setLookAndFeel (&getLookAndFeel());

        const auto options = juce::PopupMenu::Options()
                                 .withTargetComponent (&presetButton)
                                 .withParentComponent (findParentComponentOfClass<juce::AudioProcessorEditor>())
                                 .withStandardItemHeight (juce::roundToInt ((float) presetButton.getHeight() * 0.7f))
                                 .withMinimumWidth (presetButton.getWidth());

        // The SafePointer turns a result that arrives after the bar is deleted into a no-op.
        menu.showMenuAsync (options, [bar = juce::Component::SafePointer<PresetsBar> (this)] (int result)
                            {
                                if (bar != nullptr)
                                    bar->handleMenuResult (result); });
    }

    void PresetsBar::step (int delta)
    {
        // The presets as they are now, so that a preset added or deleted since the menu was last
        // open is stepped onto or over.
        rebuildMenu();

        if (presetFiles.isEmpty())
            return;

        // With three presets, index 2 and delta 1 give 0, and index 0 with delta -1 gives 2; a
        // current preset not in the list (the init preset, or none) starts at 0 in either
        // direction.
        const auto index = presetFiles.indexOf (presetsManager.getCurrentPreset().getFullPathName());
        const auto next = index < 0 ? 0 : juce::negativeAwareModulo (index + delta, presetFiles.size());
        presetsManager.loadPreset (juce::File (presetFiles[next]));
    }

    //==============================================================================
    void PresetsBar::rebuildMenu()
    {
        menu.clear();
        presetFiles.clear();

        const auto& locations = presetsManager.getLocations();
        const auto current = presetsManager.getCurrentPreset();

        // Save is enabled only for an existing, writable file under the user folder.
        const auto canSave = current.existsAsFile() && current.isAChildOf (locations.userPresetsFolder) && current.hasWriteAccess();
        menu.addItem (saveItemId, TRANS ("Save"), canSave);
        menu.addItem (saveAsItemId, TRANS ("Save as") + "...");
        menu.addSeparator();

        // Init gets its own item only when the file is a valid preset; addPresetsToMenu leaves it
        // out of the sections.
        if (presetsManager.isPresetFile (locations.initPresetFile))
            menu.addItem (initItemId, TRANS ("Init"));

        menu.addItem (showLocationItemId, TRANS ("Show presets location") + "...");

        const std::pair<juce::File, juce::String> sections[] = {
            { locations.userPresetsFolder, TRANS ("User Presets") },
            { locations.factoryPresetsFolder, TRANS ("Corvel Presets") },
            { locations.designerPresetsFolder, TRANS ("Designer Presets") },
        };

        for (const auto& [folder, title] : sections)
        {
            // A folder with no presets gets neither a header nor items.
            if (! presetsManager.containsPresets (folder))
                continue;

            menu.addSectionHeader (title);
            juce::Array<juce::File> openFolders;
            addPresetsToMenu (menu, folder, openFolders);
        }
    }

    void PresetsBar::addPresetsToMenu (juce::PopupMenu& target, const juce::File& folder, juce::Array<juce::File>& openFolders)
    {
        // openFolders holds only the chain of folders being listed (popped at the end), so two
        // sibling links to one real folder are both listed.
        openFolders.add (getRealPath (folder));

        // Hidden entries are skipped here, unlike the search behind containsPresets.
        auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*");
        sortNaturally (entries);

        const auto& locations = presetsManager.getLocations();
        const auto current = presetsManager.getCurrentPreset();

        for (const auto& entry : entries)
        {
            if (entry.isDirectory())
            {
                // A link back up to a folder being listed would list it for ever.
                if (openFolders.contains (getRealPath (entry)) || ! presetsManager.containsPresets (entry))
                    continue;

                juce::PopupMenu subMenu;
                addPresetsToMenu (subMenu, entry, openFolders);
                // The submenu is ticked when the current preset lies somewhere inside it.
                target.addSubMenu (entry.getFileName(), subMenu, true, nullptr, current.isAChildOf (entry));
            }
            else if (presetsManager.isPresetFile (entry) && entry != locations.initPresetFile)
            {
                // File comparisons follow the system: Alpha and alpha are two presets here.
                const auto itemId = firstPresetItemId + presetFiles.size();
                // The ID is taken before the add, so item IDs and presetFiles indices stay in
                // step: the first preset gets firstPresetItemId and index 0.
                target.addItem (itemId, entry.getFileNameWithoutExtension(), true, entry == current);
                presetFiles.add (entry.getFullPathName());
            }
        }

        openFolders.removeLast();
    }

    void PresetsBar::handleMenuResult (int result)
    {
        const auto& locations = presetsManager.getLocations();

        switch (result)
        {
            // 0 means the menu was dismissed without a choice.
            case 0:
                break;
            case saveItemId:
                presetsManager.saveCurrentPreset();
                break;
            case saveAsItemId:
                presetsManager.savePresetAs();
                break;
            case initItemId:
                presetsManager.loadPreset (locations.initPresetFile);
                break;
            case showLocationItemId:
                revealFile (locations.userPresetsFolder);
                break;
            default:
                // firstPresetItemId is 5, so result 7 loads presetFiles[2]; an index outside the
                // current list loads nothing.
                if (const auto index = result - firstPresetItemId; juce::isPositiveAndBelow (index, presetFiles.size()))
                    presetsManager.loadPreset (juce::File (presetFiles[index]));
                break;
        }
    }
} // namespace cv::pluginCore
