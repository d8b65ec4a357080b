// The host state blob: one XML document in JUCE's binary wrapper.

#include "PluginProcessor.h"
#include "StateBlob.h"

#include <cmath>

namespace cv::pluginCore
{
    juce::String PluginProcessor::getStateRootTag() const
    {
        return getName().removeCharacters (" _-:");
    }

    void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
    {
        const juce::ScopedLock sl (stateLock);

        auto xml = createStateXml (true);
        xml->setAttribute ("lockedParams", lockedParameterIds.joinIntoString (";"));

        if (const auto preset = presetsManager.getCurrentPreset(); preset != juce::File())
        {
            auto* lastPreset = xml->createNewChildElement ("lastPreset");
            PresetReference (presetsManager, preset).writeToXml (*lastPreset);
            lastPreset->setAttribute ("dirty", presetsManager.isDirty() ? 1 : 0);
        }

        copyXmlToBinary (*xml, destData);
    }

    void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
    {
        // Another plug-in's state (or anything else) is no business of ours: not even its
        // preset reference or its locked list may come in.
        const auto xml = parseStateBlob (data, sizeInBytes);
        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (getStateRootTag()))
            return;

        const juce::ScopedLock sl (stateLock);
        const auto* lastPreset = xml->getChildByName ("lastPreset");

        if (lastPreset != nullptr)
        {
            PresetReference reference (presetsManager);
            reference.readFromXml (*lastPreset);
            presetsManager.setCurrentPreset (reference.getFile());
        }

        loadStateXml (*xml, true);

        if (lastPreset != nullptr && lastPreset->hasAttribute ("dirty"))
            presetsManager.setDirty (lastPreset->getBoolAttribute ("dirty"));

        lockedParameterIds.clear();
        lockedParameterIds.addTokens (xml->getStringAttribute ("lockedParams"), ";", "");
        lockedParameterIds.removeEmptyStrings();
    }

    std::unique_ptr<juce::XmlElement> PluginProcessor::createStateXml (bool includeHostData)
    {
        auto xml = std::make_unique<juce::XmlElement> (getStateRootTag());
        xml->setAttribute ("version", getVersionString());

        if (includeHostData)
        {
            if (const auto width = editorWidth.load(); width > 0)
                xml->setAttribute ("pluginEditorWidth", width);
            if (const auto height = editorHeight.load(); height > 0)
                xml->setAttribute ("pluginEditorHeight", height);
        }

        // copyState flushes the parameter values into the tree under the tree's own lock.
        if (auto params = parameters.copyState().createXml())
            xml->addChildElement (params.release());

        if (includeHostData)
            if (auto settings = sharedSettingsTree.createXml())
                xml->addChildElement (settings.release());

        if (auto data = sharedDataTree.createXml())
            if (data->getNumAttributes() > 0 || data->getFirstChildElement() != nullptr)
                xml->addChildElement (data.release());

        return xml;
    }

    void PluginProcessor::loadStateXml (const juce::XmlElement& xml, bool includeHostData)
    {
        if (! xml.getTagName().equalsIgnoreCase (getStateRootTag()))
            return;

        const juce::ScopedLock sl (stateLock);

        if (includeHostData)
            setEditorSize (xml.getIntAttribute ("pluginEditorWidth", -1), xml.getIntAttribute ("pluginEditorHeight", -1));

        if (auto* params = xml.getChildByName (parameters.state.getType()))
        {
            juce::Array<float> lockedValues;
            for (const auto& id : lockedParameterIds)
                if (auto* p = parameters.getParameter (id))
                    lockedValues.add (p->convertFrom0to1 (p->getValue()));

            parameters.replaceState (makeParameterState (*params));
            restoreLockedParameters (lockedValues);
        }

        if (auto* data = xml.getChildByName ("Data"))
            sharedDataTree.load (juce::ValueTree::fromXml (*data));

        if (includeHostData)
            if (auto* settings = xml.getChildByName ("Settings"))
                sharedSettingsTree.load (juce::ValueTree::fromXml (*settings));

        stateLoaded = true;
    }

    juce::ValueTree PluginProcessor::makeParameterState (const juce::XmlElement& params)
    {
        // Start from the current values: JUCE would reset a parameter that the loaded tree
        // lacks to its default, and a value that is not a finite number counts as lacking.
        // Children that name no parameter are left out (JUCE ignores them, but would keep them
        // in the state for good). The result keeps the tree's own type, whatever the case of
        // the loaded tag.
        auto state = parameters.copyState();
        const auto loaded = juce::ValueTree::fromXml (params);
        state.copyPropertiesFrom (loaded, nullptr);

        for (const auto& child : loaded)
        {
            const auto id = child.getProperty ("id").toString();
            auto current = id.isNotEmpty() ? state.getChildWithProperty ("id", id) : juce::ValueTree();

            if (current.isValid() && std::isfinite ((double) child.getProperty ("value", 0.0)))
                current.copyPropertiesFrom (child, nullptr);
        }

        return state;
    }

    void PluginProcessor::restoreLockedParameters (const juce::Array<float>& values)
    {
        int index = 0;

        for (const auto& id : lockedParameterIds)
        {
            auto* p = parameters.getParameter (id);
            if (p == nullptr)
                continue;

            const auto& range = p->getNormalisableRange();
            const auto value = values[index++];

            p->beginChangeGesture();
            p->setValue (range.convertTo0to1 (range.snapToLegalValue (value)));
            p->sendValueChangedMessageToListeners (p->getValue());
            p->endChangeGesture();
        }
    }
} // namespace cv::pluginCore
