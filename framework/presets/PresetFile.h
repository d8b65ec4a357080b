#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cv::pluginCore
{
    /** The state document in a preset file, or null for anything that is not one we could have
        written: a missing or unreadable file, anything but a regular file, more than
        maxPresetFileSize bytes, or text that is not valid UTF-8 or not well-formed, safe XML.
        The root tag is not judged here.
    */
    std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file);

    /** Writes the document as UTF-8 text through a temporary file that then replaces the target,
        so a failed write leaves an existing preset intact. False when it could not be written.
    */
    bool writePresetXml (const juce::XmlElement& xml, const juce::File& file);

    /** Far beyond any state this framework writes, small enough to read on the message thread. */
    constexpr size_t maxPresetFileSize = 1024 * 1024;
} // namespace cv::pluginCore
