#pragma once

#include <juce_core/juce_core.h>

/** The texts of the update service's protocol: what the requests carry and how answers read.
    Answers come from outside and are read as untrusted text: nothing here fails on any input.
*/
namespace cv::pluginCore::UpdateProtocol
{
    static constexpr const char* versionPage = "lastVersion.php";
    static constexpr const char* changeLogPage = "changeLogWin.php";

    /** Answers longer than these are not the service's: the request counts as failed. */
    static constexpr int maxVersionAnswerBytes = 16 * 1024;
    static constexpr int maxChangeLogBytes = 1024 * 1024;

    /** "key:value;key:value" pairs; keys ignore letter case, a later key replaces an earlier
        one, a ';' inside double quotes does not separate, and nothing is trimmed.
    */
    juce::StringPairArray parseAnswerPairs (const juce::String& answer);

    /** The release's name of the operating system, "Unknown OS" for any but the Windows ones. */
    juce::String getOperatingSystemName (juce::SystemStats::OperatingSystemType);

    /** name/version-host (OS), the text of the requests' "User-Agent" header. */
    juce::String makeUserAgent (const juce::String& pluginName,
                                const juce::String& version,
                                const juce::String& hostDescription,
                                const juce::String& operatingSystemName);

    /** Whether a change-log answer is the site's page for a missing page. */
    bool isMissingPage (const juce::String& answer);
} // namespace cv::pluginCore::UpdateProtocol
