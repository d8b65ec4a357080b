/*
 * Turns a preset file into a root index plus a relative path and back, so the saved host state
 * does not depend on where the roots live. The roots are copied from the manager's locations at
 * construction. writeToXml and readFromXml store the pair as attributes, and getFile rebuilds the
 * file only after rejecting empty, absolute or parent-stepping paths and wrong extensions.
 */
#include "PresetReference.h"

#include "PresetsManager.h"

namespace cv::pluginCore
{
    namespace
    {
        // Indexed by RootIndex, so the order must match factoryRoot, userRoot and designerRoot.
        constexpr const char* rootNames[] { "FACTORY", "USER", "DESIGNER" };

        bool hasParentStep (const juce::String& path)
        {
            // Splits on '/' only, so "a/../b" is caught while a name such as "a..b" is not.
            return juce::StringArray::fromTokens (path, "/", "").contains ("..");
        }
    } // namespace

    PresetReference::PresetReference (const PresetsManager& owner)
        : manager (&owner)
    {
        const auto& locations = owner.getLocations();
        roots = { locations.factoryPresetsFolder, locations.userPresetsFolder, locations.designerPresetsFolder };
    }

    PresetReference::PresetReference (const PresetsManager& owner, const juce::File& preset)
        : PresetReference (owner)
    {
        rootIndex = noRoot;

        // Roots are tried in factory, user, designer order; when one root lies inside another, the
        // first match wins.
        for (int i = 0; i < (int) roots.size(); ++i)
        {
            if (roots[(size_t) i] != juce::File() && preset.isAChildOf (roots[(size_t) i]))
            {
                rootIndex = i;
                relativePath = preset.getRelativePathFrom (roots[(size_t) i]);
                break;
            }
        }
    }

    void PresetReference::writeToXml (juce::XmlElement& xml) const
    {
        // noRoot writes no root attribute; a reader then keeps its factoryRoot default.
        if (juce::isPositiveAndBelow (rootIndex, (int) roots.size()))
            xml.setAttribute ("root", rootNames[rootIndex]);

        xml.setAttribute ("path", relativePath);
    }

    void PresetReference::readFromXml (const juce::XmlElement& xml)
    {
        const auto root = xml.getStringAttribute ("root");

        // An unknown or missing root leaves rootIndex as it was.
        for (int i = 0; i < (int) roots.size(); ++i)
            if (root == rootNames[i])
                rootIndex = i;

        if (xml.hasAttribute ("path"))
            relativePath = xml.getStringAttribute ("path");
    }

    juce::File PresetReference::getFile() const
    {
        if (! juce::isPositiveAndBelow (rootIndex, (int) roots.size()))
            return {};

        const auto& root = roots[(size_t) rootIndex];

        if (root == juce::File() || relativePath.isEmpty()
            || juce::File::isAbsolutePath (relativePath) || hasParentStep (relativePath))
            return {};

        const auto file = root.getChildFile (relativePath);

        // A second guard on the joined result: it must still lie below the root and carry the
        // manager's preset extension.
        if (! file.isAChildOf (root) || ! file.hasFileExtension (manager->getLocations().presetExtension))
            return {};

        return file;
    }
} // namespace cv::pluginCore
