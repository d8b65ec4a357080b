// The current preset as the host state stores it, and why a stored path can't leave its root.

#include "FakeSystemFolders.h"
#include "MinimalProcessor.h"
#include "framework/presets/PresetReference.h"

#include <gtest/gtest.h>

using cv::pluginCore::PresetReference;
using cv::pluginCore::PresetsManager;

namespace
{
    // Members initialise in declaration order: the fake folders, then the factory folder on disk,
    // then locations (which finds it), then the processor and its manager.
    struct PresetFolders : ::testing::Test
    {
        juce::File user() const { return locations.userPresetsFolder; }

        ravo::test::FakeSystemFolders folders;
        // An immediately invoked lambda so the directory exists before locations is constructed
        // below.
        juce::File factory = [this]
        {
            auto f = folders.root.getChildFile ("data/Corvel/Ravo/presets");
            f.createDirectory();
            return f;
        }();
        const cv::pluginCore::PresetLocations locations { "Corvel", "Ravo" };
        ravo::test::MinimalProcessor processor { locations };
        const PresetsManager& manager = processor.getPresetsManager();
    };

    // Serialises a reference into a fresh element named lastPreset, so a test can inspect its
    // attributes.
    std::unique_ptr<juce::XmlElement> written (const PresetReference& reference)
    {
        auto xml = std::make_unique<juce::XmlElement> ("lastPreset");
        reference.writeToXml (*xml);
        return xml;
    }
} // namespace

TEST_F (PresetFolders, AFileBelowARootRoundTripsThroughItsReference)
{
    const struct
    {
        juce::File file;
        const char* root;
        const char* path;
    } cases[] {
        { user().getChildFile ("Bass/Deep.cvpreset"), "USER", "Bass/Deep.cvpreset" },
        { factory.getChildFile ("Init.cvpreset"), "FACTORY", "Init.cvpreset" },
        { locations.designerPresetsFolder.getChildFile ("a/b/c.cvpreset"), "DESIGNER", "a/b/c.cvpreset" },
    };

    // Each file writes its root name and a forward-slash path relative to that root, and reading
    // the element back must resolve to the same file.
    for (const auto& c : cases)
    {
        const auto xml = written (PresetReference (manager, c.file));
        EXPECT_EQ (xml->getStringAttribute ("root"), c.root);
        EXPECT_EQ (xml->getStringAttribute ("path"), c.path);

        PresetReference reader (manager);
        reader.readFromXml (*xml);
        EXPECT_EQ (reader.getFile(), c.file);
    }
}

TEST_F (PresetFolders, AFileOutsideEveryRootHasNoRootAndAnEmptyPath)
{
    const auto xml = written (PresetReference (manager, folders.root.getChildFile ("elsewhere/x.cvpreset")));
    // A file under no root gets no root attribute, while the path attribute is still written,
    // empty.
    EXPECT_FALSE (xml->hasAttribute ("root"));
    EXPECT_TRUE (xml->hasAttribute ("path"));
    EXPECT_EQ (xml->getStringAttribute ("path"), "");
}

TEST_F (PresetFolders, ReadingTakesKnownRootNamesCaseSensitivelyAndKeepsWhatIsMissing)
{
    const auto read = [this] (const char* text)
    {
        PresetReference reader (manager);
        reader.readFromXml (*juce::parseXML (text));
        return reader;
    };

    // Root names match case-sensitively.
    EXPECT_EQ (read (R"(<p root="USER" path="x.cvpreset"/>)").rootIndex, PresetReference::userRoot);
    // "user" is unknown, so the reference falls back to the factory root.
    EXPECT_EQ (read (R"(<p root="user" path="x.cvpreset"/>)").rootIndex, PresetReference::factoryRoot);
    EXPECT_EQ (read (R"(<p root="DESIGNER"/>)").rootIndex, PresetReference::designerRoot);
    // A missing path leaves relativePath empty rather than failing the read.
    EXPECT_EQ (read (R"(<p root="DESIGNER"/>)").relativePath, "");
    // With no root attribute, the path resolves against the factory folder.
    EXPECT_EQ (read (R"(<p path="Bass/Deep.cvpreset"/>)").getFile(), factory.getChildFile ("Bass/Deep.cvpreset"));
}

TEST_F (PresetFolders, AStoredPathNeverResolvesOutsideItsRootOrToANonPreset)
{
    // These cover escapes through "..", absolute and home-relative paths, wrong or missing
    // extensions, and empty or dot-only paths. Each must resolve to an empty File.
    const char* const rejected[] {
        R"(<p root="USER" path="../x.cvpreset"/>)",
        R"(<p root="USER" path="Bass/../../x.cvpreset"/>)",
        R"(<p root="USER" path="Bass/../../../../../etc/x.cvpreset"/>)",
        R"(<p root="USER" path="/etc/passwd"/>)",
        R"(<p root="USER" path="/tmp/x.cvpreset"/>)",
        R"(<p root="USER" path="~/x.cvpreset"/>)",
        R"(<p root="USER" path="Bass/Deep.txt"/>)",
        R"(<p root="USER" path="Bass/Deep"/>)",
        R"(<p root="USER" path=""/>)",
        R"(<p root="USER" path="."/>)",
        R"(<p root="USER"/>)",
        R"(<p root="USER" path="./"/>)",
    };

    for (const auto* text : rejected)
    {
        PresetReference reader (manager);
        reader.readFromXml (*juce::parseXML (text));
        EXPECT_EQ (reader.getFile(), juce::File()) << text;
    }

    PresetReference fine (manager);
    // A leading "./" is accepted, and the extension matches regardless of case.
    fine.readFromXml (*juce::parseXML (R"(<p root="USER" path="./Bass/Deep.CVPRESET"/>)"));
    EXPECT_EQ (fine.getFile(), user().getChildFile ("Bass/Deep.CVPRESET"));
}

TEST (PresetReference, ARootThatWasNotFoundResolvesToNothing)
{
    const ravo::test::FakeSystemFolders folders;
    // No factory folder is created here, so the manager has no factory root to resolve against.
    ravo::test::MinimalProcessor processor ({ "Corvel", "Ravo" });

    PresetReference reader (processor.getPresetsManager());
    reader.readFromXml (*juce::parseXML (R"(<p root="FACTORY" path="Init.cvpreset"/>)"));
    EXPECT_EQ (reader.getFile(), juce::File());
}
