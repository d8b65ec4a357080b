/*
 * Gives the file table a three-column header and the text for each cell: the file name without
 * extension, the size in bytes, and the modification date.
 */
#pragma once

#include "framework/presets/FileTableComponent.h"

namespace ravo::test
{
    /** A file table as a preset browser would make one: name (without extension), size and date. */
    struct PresetFileTable : cv::pluginCore::FileTableComponent
    {
        using FileTableComponent::FileTableComponent;

        enum Columns
        {
            // Ids start at 1 because a JUCE table header doesn't accept a column id of 0.
            nameColumn = 1,
            sizeColumn,
            dateColumn
        };

        std::unique_ptr<juce::TableHeaderComponent> createHeader() override
        {
            auto header = std::make_unique<juce::TableHeaderComponent>();
            header->addColumn ("Name", nameColumn, 200);
            header->addColumn ("Size", sizeColumn, 80);
            header->addColumn ("Modified", dateColumn, 120);
            return header;
        }

        juce::String getCellText (const juce::File& file, juce::DirectoryContentsList::FileInfo info, int columnId) override
        {
            switch (columnId)
            {
                case nameColumn:
                    return file.getFileNameWithoutExtension();
                case sizeColumn:
                    // The size is shown in plain bytes, so a 3-byte file reads "3 B".
                    return juce::String (info.fileSize) + " B";
                default:
                    // Any id besides name and size, the date column included, gets the date as
                    // day, short month name and four-digit year.
                    return info.modificationTime.formatted ("%d %b %Y");
            }
        }
    };
} // namespace ravo::test
