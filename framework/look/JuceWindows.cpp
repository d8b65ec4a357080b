/*
 * Tells widgets of JUCE's own windows from those of plug-in editors by walking up a component's
 * parent chain, stopping at the first editor or top-level window. The menu overload applies the
 * same test to whichever component opened the menu.
 */
#include "JuceWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    bool belongsToJuceWindow (const juce::Component& component)
    {
        for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        {
            // This is checked before the window test: an editor placed inside a TopLevelWindow is
            // met first on the way up, so its widgets count as the plug-in's.
            if (dynamic_cast<const juce::AudioProcessorEditor*> (c) != nullptr)
                return false;

            if (dynamic_cast<const juce::TopLevelWindow*> (c) != nullptr)
                return true;
        }

        return false;
    }

    bool belongsToJuceWindow (const juce::PopupMenu::Options& options)
    {
        const auto* opener = options.getTargetComponent() != nullptr ? options.getTargetComponent() : options.getParentComponent();
        return opener != nullptr && belongsToJuceWindow (*opener);
    }
} // namespace cv::pluginCore
