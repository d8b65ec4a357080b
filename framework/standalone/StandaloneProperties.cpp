#include "StandaloneProperties.h"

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
    } // namespace

    StandaloneProperties::StandaloneProperties()
        // One file, not JUCE's ApplicationProperties: that would open this same file a second
        // time as the settings common to all users, and answer from that first reading whatever
        // this one no longer holds, such as a state removed by a reset.
        : properties (std::make_unique<juce::PropertiesFile> (getOptions()))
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
