#include "StateBlob.h"

#include "XmlParserGuard.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace cv::pluginCore
{
    namespace
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!"
        constexpr int headerSize = 8;

        /** JUCE's parser accepts an element that repeats an attribute name, and a ValueTree made
            from it holds that property twice: the copies then drift apart in the live trees (a
            parameter's entry could carry two ids). Such text is not well-formed XML.
        */
        bool repeatsAProperty (const juce::ValueTree& tree)
        {
            std::vector<const void*> names;

            for (int i = 0; i < tree.getNumProperties(); ++i)
                names.push_back (tree.getPropertyName (i).getCharPointer().getAddress()); // names are pooled

            std::sort (names.begin(), names.end());

            if (std::adjacent_find (names.begin(), names.end()) != names.end())
                return true;

            for (const auto& child : tree)
                if (repeatsAProperty (child))
                    return true;

            return false;
        }
    } // namespace

    std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= headerSize)
            return nullptr;

        const auto* bytes = static_cast<const char*> (data);
        if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
            return nullptr;

        const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
        if (length <= 0)
            return nullptr;

        return parseStateText (bytes + headerSize, (size_t) juce::jmin (length, sizeInBytes - headerSize));
    }

    std::unique_ptr<juce::XmlElement> parseStateText (const char* text, size_t numBytes)
    {
        if (text == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
            return nullptr;

        const auto textSize = (int) numBytes;

        // JUCE's UTF-8 decoder trusts lead bytes and would read past the end of a damaged text.
        if (! juce::CharPointer_UTF8::isValidString (text, textSize))
            return nullptr;

        const auto xmlText = juce::String::fromUTF8 (text, textSize);
        if (! isSafeToParse (std::string_view (xmlText.toRawUTF8()), maxStateDepth))
            return nullptr;

        auto xml = juce::parseXML (xmlText);

        if (xml == nullptr || repeatsAProperty (juce::ValueTree::fromXml (*xml)))
            return nullptr;

        return xml;
    }
} // namespace cv::pluginCore
