#include "PresetFile.h"

#include "framework/processor/StateBlob.h"

#include <filesystem>

namespace cv::pluginCore
{
    std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
    {
        // Only regular files: a pipe would block the message thread, a device never end.
        std::error_code error;
        if (! std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), error))
            return nullptr;

        juce::FileInputStream stream (file);
        if (! stream.openedOk())
            return nullptr;

        juce::MemoryBlock content;
        stream.readIntoMemoryBlock (content, (ssize_t) maxPresetFileSize + 1);
        if (content.getSize() > maxPresetFileSize)
            return nullptr;

        const auto* text = static_cast<const char*> (content.getData());
        auto size = content.getSize();

        // A byte-order mark that an editor may have added.
        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
        {
            text += 3;
            size -= 3;
        }

        return parseStateText (text, size);
    }

    bool writePresetXml (const juce::XmlElement& xml, const juce::File& file)
    {
        return file != juce::File() && xml.writeTo (file);
    }
} // namespace cv::pluginCore
