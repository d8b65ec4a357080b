/*
 * Reads preset XML through readXmlFile with the size cap, and writes it.
 */
#include "PresetFile.h"

#include "framework/processor/XmlFileReader.h"

namespace cv::pluginCore
{
    std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
    {
        return readXmlFile (file, maxPresetFileSize).xml;
    }

    bool writePresetXml (const juce::XmlElement& xml, const juce::File& file)
    {
        // An empty File is refused before any write.
        return file != juce::File() && xml.writeTo (file);
    }
} // namespace cv::pluginCore
