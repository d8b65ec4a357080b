/*
 * Decides which settings files may be touched, and moves unreadable ones aside. isReadOnlyForUs
 * checks both the file and its folder through isWriteProtected. setAsideUnreadableSettings checks
 * again, through moveUnlessReadOnly, just before renaming, and logs one line whatever the result.
 * readPropertiesDocument narrows readXmlFile's result to documents with a PROPERTIES root, and
 * mustGoAside tells the caller which outcomes must go aside.
 */
#include "UnreadableSettings.h"

#include <filesystem>

namespace cv::pluginCore
{
    namespace
    {
        std::filesystem::path toPath (const juce::File& file)
        {
            return file.getFullPathName().toStdString();
        }

        /** Made read-only by its owner (root ignores the permissions, so the bits decide). */
        bool isWriteProtected (const juce::File& file)
        {
            std::error_code error;
            // status follows links. On an error it yields a status that exists() reports as false,
            // so a missing or unreachable path counts as not protected.
            const auto status = std::filesystem::status (toPath (file), error);

            if (! std::filesystem::exists (status))
                return false;

            // Protected when the owner's write bit is clear, or when JUCE's own write-access check
            // says no. The bit test is what decides for a process running as root.
            return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none
                   || ! file.hasWriteAccess();
        }

        /** Renames whatever is there, a folder, pipe or link included (without following it). */
        bool moveUnlessReadOnly (const juce::File& from, const juce::File& to)
        {
            if (isReadOnlyForUs (from))
                return false;

            std::error_code error;
            std::filesystem::rename (toPath (from), toPath (to), error);
            return ! error;
        }
    } // namespace

    bool isReadOnlyForUs (const juce::File& file)
    {
        return isWriteProtected (file) || isWriteProtected (file.getParentDirectory());
    }

    bool setAsideUnreadableSettings (const juce::File& file, bool mayMove)
    {
        // For example, "Ravo.settings" goes to "Ravo.settings.refused", or to a free variant from
        // getNonexistentSibling when that name is taken.
        const auto aside = file.getSiblingFile (file.getFileName() + ".refused").getNonexistentSibling();

        // With mayMove false nothing is renamed, and the file stays as a read-only one would.
        const auto moved = mayMove && moveUnlessReadOnly (file, aside);
        const auto what = JucePlugin_Name " could not read its settings file " + file.getFullPathName().quoted();

        juce::Logger::writeToLog (moved ? what + "; it has been moved to " + aside.getFullPathName().quoted() + " and the default settings are used."
                                        : what + "; it is left as it is, and the default settings are used but not saved.");
        return moved;
    }

    XmlFileContent readPropertiesDocument (const juce::File& file, size_t maxBytes)
    {
        auto content = readXmlFile (file, maxBytes);

        // Well-formed XML with any other root becomes a refusal, so mustGoAside sends it aside
        // like a broken file.
        if (content.outcome == XmlFileContent::Outcome::read && ! content.xml->hasTagName ("PROPERTIES"))
            return { XmlFileContent::Outcome::refused, nullptr };

        return content;
    }

    bool mustGoAside (const XmlFileContent& content)
    {
        return content.outcome == XmlFileContent::Outcome::refused || content.outcome == XmlFileContent::Outcome::unreadable;
    }
} // namespace cv::pluginCore
