#pragma once

#include "framework/processor/XmlFileReader.h"

#include <juce_core/juce_core.h>

namespace cv::pluginCore
{
    /** Whether the user made the file, or the folder it is in, read-only: such a file is read but
        never written, renamed or touched otherwise.
    */
    bool isReadOnlyForUs (const juce::File& file);

    /** Moves a settings file that could not be read out of the way, whatever it is (a folder,
        pipe or link included, without following it), to "<name>.refused" beside it, or to a free
        name like it, so that the user keeps it; one line in the log says so. A read-only file,
        or any file when mayMove is false, stays where it is, and the line says that instead.

        Returns false when the file stays: the caller must then never overwrite it.
    */
    bool setAsideUnreadableSettings (const juce::File& file, bool mayMove = true);

    /** Reads a settings file in JUCE's properties format as readXmlFile does; XML whose root is
        not "PROPERTIES" is refused too.
    */
    XmlFileContent readPropertiesDocument (const juce::File& file, size_t maxBytes);

    /** Whether what a read found must go aside: something we could not have written, or a file
        we may not open.
    */
    bool mustGoAside (const XmlFileContent& content);
} // namespace cv::pluginCore
