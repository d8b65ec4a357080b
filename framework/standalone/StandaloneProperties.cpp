#include "StandaloneProperties.h"

#include "framework/processor/XmlFileReader.h"
#include "framework/settings/UnreadableSettings.h"

namespace cv::pluginCore
{
    namespace
    {
        juce::PropertiesFile::Options getOptions()
        {
            juce::PropertiesFile::Options options;
            options.applicationName = JucePlugin_Name;
            options.filenameSuffix = ".settings";
            options.folderName = "~/.config";
            return options;
        }

        /** JUCE reads the file as it opens it, with a parser that outside input can crash or
            hang, so the file is judged first.
        */
        std::unique_ptr<juce::PropertiesFile> open (juce::PropertiesFile::Options options)
        {
            const auto file = options.getDefaultFile();
            auto content = readXmlFile (file, StandaloneProperties::maxFileSize);

            if (content.outcome == XmlFileContent::Outcome::read && ! content.xml->hasTagName ("PROPERTIES"))
                content.outcome = XmlFileContent::Outcome::refused;

            options.doNotSave = isReadOnlyForUs (file);

            if (content.outcome == XmlFileContent::Outcome::refused || content.outcome == XmlFileContent::Outcome::unreadable)
            {
                // A file that stays where it is is neither read nor written.
                if (! setAsideUnreadableSettings (file))
                    return std::make_unique<juce::PropertiesFile> (juce::File(), options);
            }

            return std::make_unique<juce::PropertiesFile> (file, options);
        }
    } // namespace

    StandaloneProperties::StandaloneProperties()
        // One file, not JUCE's ApplicationProperties: that would open this same file a second
        // time as the settings common to all users, and answer from that first reading whatever
        // this one no longer holds, such as a state removed by a reset.
        : properties (open (getOptions()))
    {
    }

    StandaloneProperties::~StandaloneProperties()
    {
        save();
    }

    void StandaloneProperties::save()
    {
        properties->saveIfNeeded();
    }
} // namespace cv::pluginCore
