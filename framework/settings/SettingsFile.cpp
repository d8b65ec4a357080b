#include "SettingsFile.h"

#include "SettingsKeys.h"
#include "UnreadableSettings.h"
#include "framework/processor/StateBlob.h"
#include "framework/processor/XmlFileReader.h"

namespace cv::pluginCore
{
    namespace
    {
        const juce::Identifier valueTag { "VALUE" };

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
    } // namespace

    SettingsFile::SettingsFile (juce::File location)
        : file (std::move (location))
    {
    }

    juce::ValueTree SettingsFile::load()
    {
        juce::ValueTree settings { SettingsKeys::settings };

        if (file == juce::File())
            return settings;

        auto content = readXmlFile (file, maxFileSize);

        if (content.outcome == XmlFileContent::Outcome::read && ! content.xml->hasTagName (document.getTagName()))
            content.outcome = XmlFileContent::Outcome::refused;

        // Something we cannot read is kept for the user all the same.
        if (content.outcome == XmlFileContent::Outcome::refused || content.outcome == XmlFileContent::Outcome::unreadable)
            setAside();

        if (content.outcome != XmlFileContent::Outcome::read)
            return settings;

        document = std::move (*content.xml);

        if (const auto* value = findSettingsValue (document))
            if (auto stored = readStoredTree (*value); stored.isValid())
                settings = stored;

        return settings;
    }

    bool SettingsFile::save (const juce::ValueTree& settings)
    {
        if (file == juce::File() || leaveAlone || isReadOnlyForUs (file))
            return false;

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

        // JUCE writes a temporary file beside it and renames that over the old one.
        return file.getParentDirectory().createDirectory().wasOk() && document.writeTo (file);
    }

    void SettingsFile::setAside()
    {
        // What cannot go aside stays as the user left it, and is never overwritten.
        leaveAlone = ! setAsideUnreadableSettings (file);
    }
} // namespace cv::pluginCore
