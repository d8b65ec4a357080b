#include "StandaloneProperties.h"

namespace cv::pluginCore
{
    StandaloneProperties::StandaloneProperties()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JucePlugin_Name;
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config";
        properties.setStorageParameters (options);
    }

    StandaloneProperties::~StandaloneProperties()
    {
        save();
    }

    juce::PropertySet* StandaloneProperties::get()
    {
        return properties.getUserSettings();
    }

    void StandaloneProperties::save()
    {
        properties.saveIfNeeded();
    }
} // namespace cv::pluginCore
