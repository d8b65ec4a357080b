/*
 * Decides whether text may be handed to JUCE's XML parser by walking it with a cursor that mirrors
 * how that parser moves over each construct. isSafeToParse drives the cursor, counting open
 * elements and noting once the root has opened, and stops with true at the point where the parser
 * would stop reading. It stops with false on any construct the cursor cannot follow, a processing
 * instruction inside the root, or nesting beyond the limit.
 */
#include "XmlParserGuard.h"

namespace cv::pluginCore
{
    namespace
    {
        /** A cursor over the text that moves over each construct exactly as JUCE's parser does. */
        class XmlCursor
        {
        public:
            // Opening raises the depth, selfClosing has no content and leaves it unchanged, and
            // refused means the tag holds something the scan cannot follow.
            enum class Tag
            {
                opening,
                selfClosing,
                refused
            };

            explicit XmlCursor (std::string_view textToScan)
                : text (textToScan)
            {
            }

            bool atEnd() const noexcept { return pos >= text.size(); }
            char next() const noexcept { return atEnd() ? 0 : text[pos]; }
            // compare clips the prefix at the end of the text, so a prefix that would run past it
            // never matches.
            bool startsWith (std::string_view prefix) const noexcept { return text.compare (pos, prefix.size(), prefix) == 0; }
            void advance (size_t numChars = 1) noexcept { pos += numChars; }

            /** Skips the opening sequence, then up to and past the end sequence; false when there is none. */
            bool skipPast (std::string_view opening, std::string_view end) noexcept
            {
                // The search begins after the opening sequence, so "<!-->" does not count as a
                // comment that ends at its own dashes.
                const auto found = text.find (end, pos + opening.size());
                pos = found == std::string_view::npos ? text.size() : found + end.size();
                return found != std::string_view::npos;
            }

            /** An entity reference that the parser turns into one character and nothing else. */
            bool skipEntity() noexcept
            {
                advance(); // '&'

                // Matched case-sensitively; "&AMP;" falls through to the checks below and is
                // refused.
                for (const auto name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                {
                    if (startsWith (name))
                    {
                        advance (std::string_view (name).size());
                        return true;
                    }
                }

                if (startsWith ("#x") || startsWith ("#X"))
                {
                    advance (2);
                    // Up to eight hex digits and a semicolon: "&#x41;" passes, while "&#x;" and a
                    // ninth digit before the semicolon are refused.
                    return skipDigitsThenSemicolon (8, [] (char c)
                                                    { return isHexDigit (c); });
                }

                if (startsWith ("#"))
                {
                    advance();
                    return skipDigitsThenSemicolon (12, [] (char c)
                                                    { return c >= '0' && c <= '9'; });
                }

                // Any other name, such as one a document type declaration would define, and a bare
                // "&" are refused.
                return false;
            }

            /** An opening tag, the cursor on its '<'. */
            Tag skipOpeningTag() noexcept
            {
                advance(); // '<'

                // The name must follow '<' directly, so "< a>" is refused.
                if (! skipName())
                    return Tag::refused;

                for (;;)
                {
                    skipWhitespace();

                    // Checked before '>', as the slash would otherwise be read as the start of an
                    // attribute name and refused.
                    if (startsWith ("/>"))
                    {
                        advance (2);
                        return Tag::selfClosing;
                    }

                    if (next() == '>')
                    {
                        advance();
                        return Tag::opening;
                    }

                    // Each attribute must be a name, '=', and a quoted value, with whitespace
                    // allowed around the '='; an attribute without a value is refused.
                    if (! skipName())
                        return Tag::refused;

                    skipWhitespace();

                    if (next() != '=')
                        return Tag::refused;

                    advance();
                    skipWhitespace();

                    if (! skipQuotedValue())
                        return Tag::refused;
                }
            }

        private:
            // A space or one of the control characters 9 to 13.
            static bool isWhitespace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }
            static bool isHexDigit (char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

            static bool isNameChar (char c) noexcept
            {
                // Only ASCII letters, digits and these four marks; any byte of a multi-byte UTF-8
                // character ends the name.
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                       || c == '_' || c == '-' || c == ':' || c == '.';
            }

            void skipWhitespace() noexcept
            {
                while (! atEnd() && isWhitespace (text[pos]))
                    advance();
            }

            bool skipName() noexcept
            {
                const auto start = pos;

                while (! atEnd() && isNameChar (text[pos]))
                    advance();

                return pos > start;
            }

            template <typename IsDigit>
            bool skipDigitsThenSemicolon (int maxDigits, IsDigit isDigit) noexcept
            {
                int numDigits = 0;

                while (! atEnd() && isDigit (text[pos]) && numDigits < maxDigits)
                {
                    advance();
                    ++numDigits;
                }

                if (numDigits == 0 || next() != ';')
                    return false;

                advance();
                return true;
            }

            bool skipQuotedValue() noexcept
            {
                const auto quote = next();

                if (quote != '"' && quote != '\'')
                    return false;

                // Inside the quotes '<' and the other quote character are plain text, but each '&'
                // must start an entity accepted above.
                for (advance(); ! atEnd();)
                {
                    if (next() == quote)
                    {
                        advance();
                        return true;
                    }

                    if (next() == '&')
                    {
                        if (! skipEntity())
                            return false;
                    }
                    else
                    {
                        advance();
                    }
                }

                // A value still open at the end of the text is refused.
                return false;
            }

            std::string_view text;
            size_t pos = 0;
        };
    } // namespace

    bool isSafeToParse (std::string_view xmlText, int maxDepth)
    {
        XmlCursor cursor (xmlText);
        int depth = 0;
        bool insideRoot = false;

        // Where the parser stops reading (the end of the root element, or of the text inside a
        // comment, CDATA section or instruction), nothing after it matters.
        while (! cursor.atEnd())
        {
            // References in text between tags are checked as strictly as those inside attribute
            // values.
            if (cursor.next() == '&')
            {
                if (! cursor.skipEntity())
                    return false;
            }
            else if (cursor.next() != '<')
            {
                cursor.advance();
            }
            else if (cursor.startsWith ("<!--"))
            {
                // An unterminated comment or CDATA section runs to the end of the text, where the
                // parser stops reading, so nothing after it can matter.
                if (! cursor.skipPast ("<!--", "-->"))
                    return true;
            }
            else if (cursor.startsWith ("<![CDATA["))
            {
                if (! cursor.skipPast ("<![CDATA[", "]]>"))
                    return true;
            }
            else if (cursor.startsWith ("<?"))
            {
                // insideRoot is set by the first opening tag and never cleared, so any later
                // instruction, even after a nested element closes, is refused.
                if (insideRoot)
                    return false;

                if (! cursor.skipPast ("<?", "?>"))
                    return true;
            }
            else if (cursor.startsWith ("<!"))
            {
                // Every other "<!" construct, a document type declaration included, is refused.
                return false;
            }
            else if (cursor.startsWith ("</"))
            {
                // Content of a closing tag is not checked. In "<a><b></b></a>" the depth goes 1,
                // 2, then 1 at "</b>", and "</a>" brings it to 0, where the root has ended.
                if (--depth <= 0 || ! cursor.skipPast ("</", ">"))
                    return true;
            }
            else
            {
                const auto tag = cursor.skipOpeningTag();

                if (tag == XmlCursor::Tag::refused)
                    return false;

                // A self-closing root is the whole document; a self-closing element inside the
                // root leaves the depth unchanged.
                if (tag == XmlCursor::Tag::selfClosing && ! insideRoot)
                    return true;

                if (tag == XmlCursor::Tag::opening)
                {
                    insideRoot = true;

                    // With maxDepth 64, the 65th nested opening tag is refused.
                    if (++depth > maxDepth)
                        return false;
                }
            }
        }

        // The text ended with the root still open; the parser is left to judge that incomplete
        // document.
        return true;
    }
} // namespace cv::pluginCore
