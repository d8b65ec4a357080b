#pragma once

#include "framework/platform/SystemFolders.h"

namespace ravo::test
{
    /** Points the plug-in's folder lookups at a fresh temporary folder for the fixture's life:
        config/ for the user's configuration and data/ as the one system data folder.
        With noUserFolder the user folder lookup fails, as without HOME.
    */
    class FakeSystemFolders : public cv::pluginCore::platform::SystemFolders
    {
    public:
        explicit FakeSystemFolders (bool noUserFolder = false)
            : root (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ravo-folders", {}, false))
            , withoutUserFolder (noUserFolder)
        {
            root.createDirectory();
        }

        ~FakeSystemFolders() override { root.deleteRecursively(); }

        juce::File getUserConfigFolder() const override { return withoutUserFolder ? juce::File() : root.getChildFile ("config"); }
        juce::Array<juce::File> getSystemDataFolders() const override { return { root.getChildFile ("data") }; }

        const juce::File root;

    private:
        const bool withoutUserFolder;
        const cv::pluginCore::platform::ScopedSystemFolders scope { *this };
    };
} // namespace ravo::test
