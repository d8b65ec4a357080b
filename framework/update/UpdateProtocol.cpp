/*
 * Builds and reads the update service's texts. It splits answers into key-value pairs, names the
 * Windows release for the User-Agent header, and recognises the site's missing-page answer.
 */
#include "UpdateProtocol.h"

namespace cv::pluginCore::UpdateProtocol
{
    juce::StringPairArray parseAnswerPairs (const juce::String& answer)
    {
        // true makes key lookups ignore letter case.
        juce::StringPairArray pairs (true);

        // Splits at the first colon only: "a:b:c" gives key "a", value "b:c", and a piece with no
        // colon becomes a key with an empty value.
        for (const auto& pair : juce::StringArray::fromTokens (answer, ";", "\""))
            pairs.set (pair.upToFirstOccurrenceOf (":", false, false), pair.fromFirstOccurrenceOf (":", false, false));

        return pairs;
    }

    juce::String getOperatingSystemName (juce::SystemStats::OperatingSystemType type)
    {
        using Stats = juce::SystemStats;

        static constexpr std::pair<Stats::OperatingSystemType, const char*> names[] = {
            { Stats::Win2000, "Windows 2000" },
            { Stats::WinXP, "Windows XP" },
            { Stats::WinVista, "Windows Vista" },
            { Stats::Windows7, "Windows 7" },
            { Stats::Windows8_0, "Windows 8.0" },
            { Stats::Windows8_1, "Windows 8.1" },
            { Stats::Windows10, "Windows 10" },
            { Stats::Windows11, "Windows 11" },
        };

        // Linear search over the table; any type not in it falls through to "Unknown OS".
        for (const auto& [known, name] : names)
            if (known == type)
                return name;

        return "Unknown OS";
    }

    juce::String makeUserAgent (const juce::String& pluginName,
                                const juce::String& version,
                                const juce::String& hostDescription,
                                const juce::String& operatingSystemName)
    {
        // For example "Name/1.2.0-Host (Windows 10)".
        return pluginName + "/" + version + "-" + hostDescription + " (" + operatingSystemName + ")";
    }

    bool isMissingPage (const juce::String& answer)
    {
        // Matches the phrase anywhere in the answer, in any letter case.
        return answer.containsIgnoreCase ("the page you're looking for is not available");
    }
} // namespace cv::pluginCore::UpdateProtocol
