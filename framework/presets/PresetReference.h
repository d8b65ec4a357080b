#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace cv::pluginCore
{
    class PresetsManager;

    /** The current preset as the host state stores it: one of the three preset roots (factory,
        user, designer) and a path below it with '/' separators.

        A reference read from a saved state is outside input: it resolves only to a ".cvpreset"
        file inside its root, never to anything an absolute path or a ".." step points at.
    */
    struct PresetReference
    {
        enum RootIndex
        {
            factoryRoot = 0,
            userRoot = 1,
            designerRoot = 2,
            noRoot = -1
        };

        /** The reference of a preset file: the first root that holds it, or no root and no path. */
        PresetReference (const PresetsManager& manager, const juce::File& preset);

        /** The starting point of a reader: the factory root and an empty path. */
        explicit PresetReference (const PresetsManager& manager);

        /** Adds "root" (when the reference has one) and "path". */
        void writeToXml (juce::XmlElement&) const;

        /** Takes a known "root" name (case-sensitive) and the "path", each only when present. */
        void readFromXml (const juce::XmlElement&);

        /** The preset file, or an empty File when the reference does not name a preset file
            inside its root.
        */
        juce::File getFile() const;

        const PresetsManager* manager;
        std::array<juce::File, 3> roots;
        int rootIndex = factoryRoot;
        juce::String relativePath;
    };
} // namespace cv::pluginCore
