#pragma once

#include "ScratchFolder.h"
#include "framework/platform/SystemFolders.h"

namespace ravo::test
{
    /** Points the plug-in's folder lookups at a scratch folder for the fixture's life:
        config/ for the user's configuration and data/ as the one system data folder.
        With noUserFolder the user folder lookup fails, as without HOME.
    */
    class FakeSystemFolders : public cv::pluginCore::platform::SystemFolders
    {
    public:
        explicit FakeSystemFolders (bool noUserFolder = false)
            : withoutUserFolder (noUserFolder)
        {
        }

        juce::File getUserConfigFolder() const override { return withoutUserFolder ? juce::File() : root.getChildFile ("config"); }
        juce::Array<juce::File> getSystemDataFolders() const override { return { root.getChildFile ("data") }; }

        const ScratchFolder scratch { "ravo-folders-" };
        const juce::File& root = scratch.get();

    private:
        const bool withoutUserFolder;
        const cv::pluginCore::platform::ScopedSystemFolders scope { *this };
    };
} // namespace ravo::test
