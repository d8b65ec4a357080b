#pragma once

#include "FakeSystemFolders.h"

#include <gtest/gtest.h>

/** A private configuration folder for the per-user settings file, and a look at the file on disk. */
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

    juce::String stored (const char* key) const
    {
        const auto tree = storedTree();
        return tree != nullptr ? tree->getStringAttribute (key, "(none)") : "(no file)";
    }

    /** The names of everything in the settings folder, sorted. */
    juce::StringArray filesBeside() const
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (file().getParentDirectory(), false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }

    /** Polls the file, without pumping messages: saves need no message loop. */
    bool waitUntilStored (const char* key, const juce::String& value, int timeoutMs = 10000) const
    {
        for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs; stored (key) != value;)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (2);
        }

        return true;
    }

    ravo::test::FakeSystemFolders folders;
};
