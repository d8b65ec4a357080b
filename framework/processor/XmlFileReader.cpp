#include "XmlFileReader.h"

#include "StateBlob.h"

#include <filesystem>

namespace cv::pluginCore
{
    XmlFileContent readXmlFile (const juce::File& file, size_t maxBytes)
    {
        using Outcome = XmlFileContent::Outcome;
        namespace fs = std::filesystem;

        const fs::path path (file.getFullPathName().toStdString());
        std::error_code error;
        const auto status = fs::status (path, error);

        if (status.type() == fs::file_type::not_found)
            return {};

        if (status.type() != fs::file_type::regular)
        {
            // A folder, pipe, device or link loop; a path we may not look into is merely unreadable.
            const auto somethingIsThere = fs::exists (status) || error == std::errc::too_many_symbolic_link_levels;
            return { somethingIsThere ? Outcome::refused : Outcome::unreadable, nullptr };
        }

        // The size first, so that a huge file costs nothing to refuse.
        const auto size = fs::file_size (path, error);
        if (error)
            return { Outcome::unreadable, nullptr };

        if (size == 0)
            return {};

        if (size > maxBytes)
            return { Outcome::refused, nullptr };

        juce::FileInputStream stream (file);
        if (! stream.openedOk())
            return { Outcome::unreadable, nullptr };

        juce::MemoryBlock content;
        stream.readIntoMemoryBlock (content, (ssize_t) maxBytes + 1);
        if (content.getSize() > maxBytes)
            return { Outcome::refused, nullptr };

        const auto* text = static_cast<const char*> (content.getData());
        auto numBytes = content.getSize();

        // A byte-order mark that an editor may have added.
        if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
        {
            text += 3;
            numBytes -= 3;
        }

        if (auto xml = parseStateText (text, numBytes))
            return { Outcome::read, std::move (xml) };

        return { Outcome::refused, nullptr };
    }
} // namespace cv::pluginCore
