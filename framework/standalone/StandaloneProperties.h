#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cv::pluginCore
{
    /** The Standalone's own properties: the audio set-up, monitoring, the window's place and the
        plug-in's last state, in the file where JUCE's own Standalone keeps them
        (~/.config/<name>.settings). Opened when made, saved when deleted.
    */
    class StandaloneProperties
    {
    public:
        StandaloneProperties();
        ~StandaloneProperties();

        /** Never null. */
        juce::PropertySet* get() const noexcept { return properties.get(); }

        /** Writes what changed since the last save. */
        void save();

    private:
        std::unique_ptr<juce::PropertiesFile> properties;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneProperties)
    };
} // namespace cv::pluginCore
