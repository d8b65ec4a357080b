#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore
{
    /** What reading an XML file of ours found. */
    struct XmlFileContent
    {
        enum class Outcome
        {
            missing,   ///< no file there, or an empty one: nothing to keep
            read,      ///< xml holds the document
            refused,   ///< something there that we could not have written
            unreadable ///< a file we may not open
        };

        Outcome outcome = Outcome::missing;
        std::unique_ptr<juce::XmlElement> xml;
    };

    /** Reads a file that this framework wrote and the user may have touched since, as outside
        input: only a regular file of at most maxBytes is read (a pipe would block the reading
        thread, a device never end), and its text only when it is valid UTF-8 and well-formed,
        safe XML (see parseStateText). A byte-order mark is allowed. Anything else there,
        a link loop included, is refused. The root tag is not judged here.
    */
    XmlFileContent readXmlFile (const juce::File& file, size_t maxBytes);
} // namespace cv::pluginCore
