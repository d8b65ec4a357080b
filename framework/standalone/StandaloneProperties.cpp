#include "StandaloneProperties.h"

#include "framework/platform/FileWriteLock.h"
#include "framework/platform/LinkTarget.h"
#include "framework/platform/StaleTemporaryFiles.h"
#include "framework/settings/UnreadableSettings.h"

namespace cv::pluginCore
{
    namespace
    {
        /** As long after a change as JUCE's own properties wait, so that a burst is saved once. */
        constexpr int saveDelayMs = 3000;

        /** A save takes milliseconds; one that another process holds up for longer waits for
            the next try rather than keep the message thread.
        */
        constexpr int lockTimeoutMs = 500;

        juce::PropertiesFile::Options getOptions()
        {
            juce::PropertiesFile::Options options;
            options.applicationName = JucePlugin_Name;
            options.filenameSuffix = ".settings";
            options.folderName = "~/.config";
            // Saved here, under the lock that every writer of the file holds.
            options.millisecondsBeforeSaving = -1;
            return options;
        }

        /** JUCE reads the file as it opens it, with a parser that outside input can crash or
            hang, so the file is judged first.
        */
        std::unique_ptr<juce::PropertiesFile> open (juce::PropertiesFile::Options options)
        {
            // Written through a link, into the file that it points to.
            auto file = options.getDefaultFile();

            if (const auto target = getLinkTarget (file); target != juce::File())
                file = target;

            options.doNotSave = isReadOnlyForUs (file);

            if (mustGoAside (readPropertiesDocument (file, StandaloneProperties::maxFileSize)))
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
        properties->addChangeListener (this);
    }

    StandaloneProperties::~StandaloneProperties()
    {
        properties->removeChangeListener (this);
        save();

        // What could not be saved under the lock is not written without it.
        properties->setNeedsToBeSaved (false);
    }

    void StandaloneProperties::save()
    {
        stopTimer();

        const auto& file = properties->getFile();

        if (file == juce::File() || ! properties->needsToBeSaved() || isReadOnlyForUs (file))
            return;

        const FileWriteLock lock (file, lockTimeoutMs);

        if (! lock.isLocked())
        {
            startTimer (saveDelayMs);
            return;
        }

        // Named as juce::XmlElement::writeTo names its own.
        removeStaleTemporaryFiles (file, 0);
        properties->saveIfNeeded();
    }

    void StandaloneProperties::changeListenerCallback (juce::ChangeBroadcaster*)
    {
        startTimer (saveDelayMs);
    }

    void StandaloneProperties::timerCallback()
    {
        save();
    }
} // namespace cv::pluginCore
