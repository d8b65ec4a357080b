#include "StateBlob.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace cv::pluginCore
{
    namespace
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!"
        constexpr int headerSize = 8;

        /** False for text on which JUCE's parser could run out of stack or never finish:
            elements nested deeper than maxDepth; a document type declaration (its entities are
            expanded recursively, even one that names itself); a processing instruction inside
            the root element (followed by text, it makes the parser loop for ever).

            Errs on the side of refusing: every '<' outside comments and CDATA sections (which
            the parser skips too) counts as the start of a tag, even inside quotes or a damaged
            tag, so nothing can hide a level from this count; at worst it counts one too many.
        */
        bool isSafeToParse (std::string_view text, int maxDepth)
        {
            int depth = 0;
            bool insideRoot = false;
            size_t i = 0;

            const auto startsWith = [&] (std::string_view prefix)
            { return text.compare (i, prefix.size(), prefix) == 0; };
            const auto skipPast = [&] (std::string_view end)
            {
                const auto found = text.find (end, i);
                i = found == std::string_view::npos ? text.size() : found + end.size();
            };

            while ((i = text.find ('<', i)) != std::string_view::npos)
            {
                if (startsWith ("<!--"))
                {
                    skipPast ("-->");
                }
                else if (startsWith ("<![CDATA["))
                {
                    skipPast ("]]>");
                }
                else if (startsWith ("<?"))
                {
                    // Only the XML declaration, before the root element.
                    if (insideRoot)
                        return false;

                    skipPast ("?>");
                }
                else if (startsWith ("<!"))
                {
                    return false;
                }
                else if (startsWith ("</"))
                {
                    // Once the root element is closed the parser reads no further.
                    if (--depth <= 0)
                        return true;

                    i += 2;
                }
                else
                {
                    const auto end = text.find_first_of ("<>", i + 1);
                    const auto selfClosing = end != std::string_view::npos && text[end] == '>' && text[end - 1] == '/';

                    if (selfClosing && ! insideRoot)
                        return true;

                    insideRoot = true;

                    if (! selfClosing && ++depth > maxDepth)
                        return false;

                    i = end == std::string_view::npos ? text.size() : end + (text[end] == '>' ? 1 : 0);
                }
            }

            return true;
        }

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

        const auto* text = bytes + headerSize;
        const auto textSize = juce::jmin (length, sizeInBytes - headerSize);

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
