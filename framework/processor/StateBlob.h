#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore
{
    /** The XML document inside a state blob in JUCE's binary wrapper: the magic "VC2!", the text
        length (32-bit little-endian), the UTF-8 text and a zero byte.

        A blob is outside input, so anything else gives null: fewer than 9 bytes, another magic,
        a zero or negative length, text that is not valid UTF-8 or not well-formed XML (JUCE's
        parser lets an element repeat an attribute; this does not), and text that could run
        JUCE's parser out of stack or into an endless loop (see isSafeToParse; elements may nest
        maxStateDepth deep). A length beyond the data reads only the bytes present.
    */
    std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes);

    /** The same checks and parsing for the bare UTF-8 text of a state document (a preset file's
        content): null for anything that is not valid UTF-8, not safe to parse or not well-formed.
    */
    std::unique_ptr<juce::XmlElement> parseStateText (const char* text, size_t numBytes);

    /** Far deeper than any state this framework writes. */
    constexpr int maxStateDepth = 64;
} // namespace cv::pluginCore
