// The check that keeps text away from JUCE's XML parser when it could crash or hang it.
// The depth cases are tricks that would hide levels from a check that reads XML loosely.

#include "framework/processor/XmlParserGuard.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using cv::pluginCore::isSafeToParse;

namespace
{
    std::string repeated (const std::string& text, int times)
    {
        std::string result;
        for (int i = 0; i < times; ++i)
            result += text;
        return result;
    }

    constexpr int maxDepth = 8;
} // namespace

TEST (XmlParserGuard, AcceptsWhatTheFrameworkWritesAndPlainXml)
{
    const std::string accepted[] {
        R"(<?xml version="1.0" encoding="UTF-8"?> <Ravo version="1.0.1" lockedParams="freeze"><PARAMS><PARAM id="mode" value="1.0"/></PARAMS><Settings><UIVIEW CLEAN_BOUNDS="0 0 1 1"/></Settings><lastPreset root="USER" path="Bäss/&quot;Deep&quot; &amp; &lt;x&gt; &#6;.cvpreset" dirty="1"/></Ravo>)",
        "<a/>",
        "<!-- <b><b><b><b><b><b><b><b><b> --><a x='1' y = \"2\">text &#x41; &#65;<![CDATA[<b><b><b><b><b><b><b><b><b>]]></a>",
        repeated ("<a>", maxDepth) + repeated ("</a>", maxDepth),
        "<a></a>" + repeated ("<b>", 100), // the parser stops after the root element
        "not xml at all",
    };

    for (const auto& text : accepted)
        EXPECT_TRUE (isSafeToParse (text, maxDepth)) << text;
}

TEST (XmlParserGuard, RefusesDeepNestingHoweverItIsDisguised)
{
    const std::string refused[] {
        repeated ("<a>", maxDepth + 1),
        repeated ("<a x=\"</b>\">", maxDepth + 1),                                    // a closing tag inside a value closes nothing
        repeated ("<a x='/>'>", maxDepth + 1),                                        // nor does "/>" inside a value
        repeated ("<a x=\"<!--\">", maxDepth + 1) + "-->",                            // no comment inside a value either
        "<a><!-->" + repeated ("</a>", 3) + "-->" + repeated ("<a>", maxDepth),       // "<!-->" does not end itself
        "<a><?x?>" + repeated ("<a>", 2),                                             // and an instruction inside the root is refused outright
        R"(<a x="&y">)" + repeated ("</a>", 3) + ";\">" + repeated ("<a>", maxDepth), // the parser would read "&y..." up to the ';'
        "<a " + repeated ("<a>", maxDepth + 1),                                       // a damaged tag
    };

    for (const auto& text : refused)
        EXPECT_FALSE (isSafeToParse (text, maxDepth)) << text;
}

TEST (XmlParserGuard, RefusesWhatItCannotFollowAsTheParserDoes)
{
    const std::string refused[] {
        R"(<!DOCTYPE a [<!ENTITY e "&xe;">]><a>&e;</a>)",
        "<a>&unknown;</a>",
        "<a>&#;</a>",
        "<a>&#x123456789;</a>",
        "<a>& </a>",
        "<a x=y/>",
        "<a x/>",
        "<a \"x\"/>",
        "<a x=\"unclosed/>",
        "<a x=\"1\"y/>",
        "<< a/>",
        "< a/>",
        "<a\xc3\xa9 x=\"1\"/>",
        "<a x=\"1\" <!-- c --> />",
        "<a><?x?>text</a>",
    };

    for (const auto& text : refused)
        EXPECT_FALSE (isSafeToParse (text, maxDepth)) << text;
}
