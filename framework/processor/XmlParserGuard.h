#pragma once

#include <string_view>

namespace cv::pluginCore
{
    /** Whether JUCE 7's XML parser (juce::parseXML) can safely be given this text.

        That parser recurses once per nesting level, with no limit, and has two more flaws that
        outside input can reach: it expands the entities of a document type declaration
        recursively (one that names itself never ends), and a processing instruction followed
        by text inside an element makes it loop for ever.

        So this accepts only what it can follow exactly as the parser does: tags with plain
        ASCII names and quoted attribute values, the five named entities and numeric character
        references, comments, CDATA sections, and processing instructions before the root
        element. It refuses a document type declaration, anything else inside a tag, and
        elements nested deeper than maxDepth. What it accepts is not necessarily well-formed;
        the parser still judges that.
    */
    bool isSafeToParse (std::string_view xmlText, int maxDepth);
} // namespace cv::pluginCore
