// The host state blob: one XML document in JUCE's binary wrapper.

#include "PluginProcessor.h"
#include "ValueTreeMerge.h"

namespace cv::pluginCore
{
    namespace
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356;

        std::unique_ptr<juce::XmlElement> unwrapBinaryXml (const void* data, int sizeInBytes)
        {
            if (data == nullptr || sizeInBytes <= 8)
                return nullptr;

            const auto* bytes = static_cast<const char*> (data);
            if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
                return nullptr;

            const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
            if (length <= 0)
                return nullptr;

            const auto textSize = (size_t) juce::jmin (length, sizeInBytes - 8);
            return juce::parseXML (juce::String::fromUTF8 (bytes + 8, (int) textSize));
        }
    } // namespace

    juce::String PluginProcessor::getStateRootTag() const
    {
        return getName().removeCharacters (" _-:");
    }

    void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
    {
        auto xml = createStateXml (true);
        xml->setAttribute ("lockedParams", lockedParameterIds.joinIntoString (";"));
        copyXmlToBinary (*xml, destData);
    }

    void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
    {
        const auto xml = unwrapBinaryXml (data, sizeInBytes);
        if (xml == nullptr)
            return;

        loadStateXml (*xml, true);

        lockedParameterIds.clear();
        lockedParameterIds.addTokens (xml->getStringAttribute ("lockedParams"), ";", "");
        lockedParameterIds.removeEmptyStrings();
    }

    std::unique_ptr<juce::XmlElement> PluginProcessor::createStateXml (bool includeHostData)
    {
        auto xml = std::make_unique<juce::XmlElement> (getStateRootTag());
        xml->setAttribute ("version", getVersionString());

        // copyState flushes the parameter values into the tree under the tree's own lock.
        if (auto params = parameters.copyState().createXml())
            xml->addChildElement (params.release());

        if (includeHostData)
        {
            if (editorWidth > 0)
                xml->setAttribute ("pluginEditorWidth", editorWidth.load());
            if (editorHeight > 0)
                xml->setAttribute ("pluginEditorHeight", editorHeight.load());

            // Keep the parameters first: attributes above, children below.
            if (settingsTree.isValid())
                if (auto settings = settingsTree.createXml())
                    xml->addChildElement (settings.release());
        }

        if (dataTree.isValid() && (dataTree.getNumProperties() > 0 || dataTree.getNumChildren() > 0))
            if (auto data = dataTree.createXml())
                xml->addChildElement (data.release());

        return xml;
    }

    void PluginProcessor::loadStateXml (const juce::XmlElement& xml, bool includeHostData)
    {
        if (! xml.getTagName().equalsIgnoreCase (getStateRootTag()))
            return;

        if (includeHostData)
            setEditorSize (xml.getIntAttribute ("pluginEditorWidth", -1), xml.getIntAttribute ("pluginEditorHeight", -1));

        if (auto* params = xml.getChildByName (parameters.state.getType()))
        {
            juce::Array<float> lockedValues;
            for (const auto& id : lockedParameterIds)
                if (auto* p = parameters.getParameter (id))
                    lockedValues.add (p->convertFrom0to1 (p->getValue()));

            parameters.replaceState (juce::ValueTree::fromXml (*params));
            restoreLockedParameters (lockedValues);
        }

        if (auto* data = xml.getChildByName ("Data"))
        {
            const auto loaded = juce::ValueTree::fromXml (*data);
            prepareDataTreeForLoading (loaded);
            mergeValueTrees (loaded, dataTree, nullptr);
        }

        if (includeHostData)
        {
            if (auto* settings = xml.getChildByName ("Settings"))
            {
                const auto loaded = juce::ValueTree::fromXml (*settings);
                prepareSettingsTreeForLoading (loaded);
                mergeValueTrees (loaded, settingsTree, nullptr);
            }
        }

        stateLoaded = true;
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
