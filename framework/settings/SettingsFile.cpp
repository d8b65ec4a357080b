#include "SettingsFile.h"

#include "SettingsKeys.h"
#include "UnreadableSettings.h"
#include "framework/platform/FileWriteLock.h"
#include "framework/platform/LinkTarget.h"
#include "framework/platform/StaleTemporaryFiles.h"
#include "framework/processor/StateBlob.h"
#include "framework/processor/XmlFileReader.h"

namespace cv::pluginCore
{
    namespace
    {
        const juce::Identifier valueTag { "VALUE" };
        const juce::Identifier documentTag { "PROPERTIES" };

        /** The stored tree in a "settings" value: its child element, or the XML text of its "val"
            attribute (JUCE writes a value that is not XML that way). Invalid when there is none.
        */
        juce::ValueTree readStoredTree (const juce::XmlElement& value)
        {
            if (const auto* stored = value.getFirstChildElement())
                return stored->isTextElement() ? juce::ValueTree() : juce::ValueTree::fromXml (*stored);

            const auto text = value.getStringAttribute ("val");
            if (const auto xml = parseStateText (text.toRawUTF8(), text.getNumBytesAsUTF8()))
                return juce::ValueTree::fromXml (*xml);

            return {};
        }

        /** The last "VALUE" named "settings": JUCE reads a later value of a name over an earlier one. */
        juce::XmlElement* findSettingsValue (juce::XmlElement& document)
        {
            juce::XmlElement* found = nullptr;

            for (auto* value : document.getChildWithTagNameIterator (valueTag))
                if (value->getStringAttribute ("name") == SettingsKeys::settings.toString())
                    found = value;

            return found;
        }

        /** The stored settings, or an empty tree when the document holds none. */
        juce::ValueTree readSettings (juce::XmlElement& document)
        {
            if (const auto* value = findSettingsValue (document))
                if (auto stored = readStoredTree (*value); stored.isValid())
                    return stored;

            return juce::ValueTree { SettingsKeys::settings };
        }

        void writeSettings (juce::XmlElement& document, const juce::ValueTree& settings)
        {
            auto* value = findSettingsValue (document);

            if (value == nullptr)
            {
                value = document.createNewChildElement (valueTag);
                value->setAttribute ("name", SettingsKeys::settings.toString());
            }

            value->deleteAllChildElements();
            value->removeAttribute ("val");

            if (auto xml = settings.createXml())
                value->addChildElement (xml.release());
            else
                value->setAttribute ("val", juce::String());
        }
    } // namespace

    SettingsFile::SettingsFile (juce::File location)
        : file (std::move (location))
    {
    }

    juce::ValueTree SettingsFile::load()
    {
        if (file == juce::File())
            return juce::ValueTree { SettingsKeys::settings };

        auto content = readPropertiesDocument (file, maxFileSize);

        // Something we cannot read is kept for the user all the same. The file behind a link
        // goes aside and the link stays; a link loop goes aside itself.
        if (mustGoAside (content))
        {
            const auto target = getLinkTarget (file);
            const auto refused = target.exists() ? target : file;

            if (isReadOnlyForUs (refused))
            {
                setAside (refused, false);
            }
            else
            {
                // Another process may have just put a good file in its place.
                const FileWriteLock lock (refused, lockTimeoutMs);
                content = readPropertiesDocument (file, maxFileSize);

                if (mustGoAside (content))
                    setAside (refused, lock.isLocked());
            }
        }

        if (content.outcome != XmlFileContent::Outcome::read)
            return juce::ValueTree { SettingsKeys::settings };

        return readSettings (*content.xml);
    }

    juce::ValueTree SettingsFile::save (const juce::NamedValueSet& changes)
    {
        if (file == juce::File() || leaveAlone)
            return {};

        const auto target = getLinkTarget (file);

        if (target == juce::File() || isReadOnlyForUs (target))
            return {};

        // The settings' own folder is made when missing; a folder that a link points into is the
        // user's, and its absence is not ours to mend.
        const auto folder = target.getParentDirectory();

        if (target == file ? folder.createDirectory().failed() : ! folder.isDirectory())
            return {};

        // Every writer of the file reads, writes its temporary file and renames it under this lock.
        const FileWriteLock lock (target, lockTimeoutMs);

        if (! lock.isLocked())
            return {};

        // Named as juce::XmlElement::writeTo names its own.
        removeStaleTemporaryFiles (target, 0);

        auto content = readPropertiesDocument (target, maxFileSize);

        if (mustGoAside (content))
        {
            setAside (target, true);

            if (leaveAlone)
                return {};
        }

        juce::XmlElement document { documentTag };

        if (content.outcome == XmlFileContent::Outcome::read)
            document = std::move (*content.xml);

        auto settings = readSettings (document);

        for (const auto& change : changes)
            settings.setProperty (change.name, change.value, nullptr);

        writeSettings (document, settings);

        // JUCE writes a temporary file beside it and renames that over the old one.
        if (! document.writeTo (target))
            return {};

        return settings;
    }

    void SettingsFile::setAside (const juce::File& refused, bool mayMove)
    {
        // What cannot go aside stays as the user left it, and is never overwritten.
        leaveAlone = ! setAsideUnreadableSettings (refused, mayMove);
    }
} // namespace cv::pluginCore
