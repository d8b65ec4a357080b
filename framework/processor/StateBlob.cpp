#include "StateBlob.h"

#include <string_view>

namespace cv::pluginCore
{
    namespace
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!"
        constexpr int headerSize = 8;

        /** False when JUCE's parser could run out of stack on the text: elements nested deeper
            than maxDepth, or a document type declaration (the parser expands its entities
            recursively, even an entity that names itself). Skips what holds no elements
            (comments, CDATA, processing instructions, quoted attribute values), so none of them
            can hide a level.
        */
        bool isSafeToParse (std::string_view text, int maxDepth)
        {
            int depth = 0;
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
                    skipPast ("-->");
                else if (startsWith ("<![CDATA["))
                    skipPast ("]]>");
                else if (startsWith ("<?"))
                    skipPast ("?>");
                else if (startsWith ("<!"))
                    return false;
                else if (startsWith ("</"))
                {
                    --depth;
                    skipPast (">");
                }
                else
                {
                    char quote = 0;

                    for (++i; i < text.size(); ++i)
                    {
                        const auto c = text[i];

                        if (quote != 0)
                            quote = c == quote ? 0 : quote;
                        else if (c == '"' || c == '\'')
                            quote = c;
                        else if (c == '>')
                            break;
                    }

                    const auto selfClosing = i < text.size() && text[i - 1] == '/';
                    ++i;

                    if (! selfClosing && ++depth > maxDepth)
                        return false;
                }
            }

            return true;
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

        return juce::parseXML (xmlText);
    }
} // namespace cv::pluginCore
