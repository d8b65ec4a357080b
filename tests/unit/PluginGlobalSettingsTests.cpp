// The per-user settings file: loaded once by the first handle, written by the last, shared between.

#include "FakeSystemFolders.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/settings/SettingsKeys.h"

#include <gtest/gtest.h>

using cv::pluginCore::PluginGlobalSettings;
namespace Keys = cv::pluginCore::SettingsKeys;

namespace
{
    struct SettingsFile : ::testing::Test
    {
        juce::File file() const { return folders.root.getChildFile ("config/Corvel/Ravo/Ravo.settings"); }

        void write (const juce::String& text) const
        {
            file().getParentDirectory().createDirectory();
            ASSERT_TRUE (file().replaceWithText (text));
        }

        /** The tree stored under "settings", or null when the file or its value is not XML. */
        std::unique_ptr<juce::XmlElement> storedTree() const
        {
            const auto doc = juce::parseXML (file());
            if (doc == nullptr || ! doc->hasTagName ("PROPERTIES") || doc->getNumChildElements() != 1)
                return nullptr;

            const auto* value = doc->getChildByName ("VALUE");
            if (value == nullptr || value->getStringAttribute ("name") != "settings" || value->getFirstChildElement() == nullptr)
                return nullptr;

            return std::make_unique<juce::XmlElement> (*value->getFirstChildElement());
        }

        ravo::test::FakeSystemFolders folders;
    };
} // namespace

TEST_F (SettingsFile, LivesInTheXdgConfigFolder)
{
    EXPECT_EQ (PluginGlobalSettings::getSettingsFile(), file());
}

TEST_F (SettingsFile, FirstRunGivesDefaultsAndTheLastHandleWritesOneSettingsValue)
{
    {
        PluginGlobalSettings first;
        EXPECT_EQ (first.getProperty (Keys::checkForUpdates, "1").toString(), "1");
        EXPECT_EQ (first.getProperty (Keys::defaultWidth, "-1").toString(), "-1");
        EXPECT_EQ ((int) first.getProperty (Keys::preferedMap), 0);

        {
            PluginGlobalSettings second;
            second.setProperty (Keys::defaultWidth, "800");
            EXPECT_EQ (first.getProperty (Keys::defaultWidth).toString(), "800");
        }

        EXPECT_FALSE (file().exists()) << "written only when the last handle goes";
        first.setProperty (Keys::preferedMap, 8);
    }

    const auto stored = storedTree();
    ASSERT_NE (stored, nullptr);
    EXPECT_TRUE (stored->hasTagName ("settings"));
    EXPECT_EQ (stored->getStringAttribute ("defaultWidth"), "800");
    EXPECT_EQ (stored->getIntAttribute ("preferedMap"), 8);

    PluginGlobalSettings again;
    EXPECT_EQ (again.getProperty (Keys::defaultWidth).toString(), "800");
}

TEST_F (SettingsFile, IsReadOncePerProcessAndKeepsUnknownKeys)
{
    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="700" someoneElses="x"/></VALUE></PROPERTIES>)");

    PluginGlobalSettings first;
    EXPECT_EQ (first.getProperty (Keys::defaultWidth).toString(), "700");

    write (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings defaultWidth="1"/></VALUE></PROPERTIES>)");
    const PluginGlobalSettings second;
    EXPECT_EQ (second.getProperty (Keys::defaultWidth).toString(), "700");

    const PluginGlobalSettings copy (second);
    first.setProperty (Keys::defaultHeight, "500");
    EXPECT_EQ (copy.getProperty (Keys::defaultHeight).toString(), "500");
}

TEST_F (SettingsFile, TextThatIsNotXmlGivesDefaultsAndIsReplacedOnTheNextSave)
{
    const char* const damaged[] {
        R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings" val="&lt;settings defaultWidth="/></PROPERTIES>)",
        "not a settings file at all \x01\x02",
        R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings")",
    };

    for (const auto* text : damaged)
    {
        write (text);
        {
            const PluginGlobalSettings settings;
            EXPECT_EQ (settings.getProperty (Keys::defaultWidth, "-1").toString(), "-1") << text;
        }

        const auto stored = storedTree();
        ASSERT_NE (stored, nullptr) << text;
        EXPECT_TRUE (stored->hasTagName ("settings"));
    }
}

TEST (PluginGlobalSettings, WithoutAUserFolderNothingIsWritten)
{
    const ravo::test::FakeSystemFolders folders (true);
    EXPECT_EQ (PluginGlobalSettings::getSettingsFile(), juce::File());

    {
        PluginGlobalSettings settings;
        settings.setProperty (Keys::defaultWidth, "800");
    }

    EXPECT_EQ (folders.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (SettingsFile, PreferredMapDecidesTheColourMapOfNewInstances)
{
    const struct
    {
        const char* stored;
        int expectedIndex;
    } cases[] { { "", 0 }, { R"(preferedMap="0")", 0 }, { R"(preferedMap="1")", 0 }, { R"(preferedMap="8")", 7 }, { R"(preferedMap="200")", 127 } };

    for (const auto& c : cases)
    {
        write (juce::String (R"(<?xml version="1.0"?><PROPERTIES><VALUE name="settings"><settings )") + c.stored + "/></VALUE></PROPERTIES>");

        const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        auto* p = dynamic_cast<cv::ravo::AudioPluginAudioProcessor*> (processor.get());
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getColourMapParameter()->getIndex(), c.expectedIndex) << c.stored;
    }
}
