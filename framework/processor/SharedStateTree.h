#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace cv::pluginCore
{
    /** Lets the host's threads save and load a state tree that belongs to the message thread.

        The editor reads and writes the "Data" and "Settings" trees on the message thread, and
        listeners bound to their nodes run wherever a change is made, while a host may save or
        load its state on any thread. So other threads never touch the live tree: they read a
        snapshot that the message thread keeps current, and a tree they load is merged into the
        live one on the message thread. Until then the snapshot already shows the loaded tree,
        so a save that follows a load straight away loses nothing.
    */
    class SharedStateTree : private juce::ValueTree::Listener
        , private juce::AsyncUpdater
    {
    public:
        /** Called on the message thread with a loaded tree just before it is merged. */
        using LoadPreparer = std::function<void (juce::ValueTree loaded)>;

        SharedStateTree (juce::ValueTree liveTree, LoadPreparer prepareForLoading);
        ~SharedStateTree() override;

        /** Any thread: the tree as XML, as it is (or will be, once a pending load is merged). */
        std::unique_ptr<juce::XmlElement> createXml() const;

        /** Any thread: makes the live tree equal to the loaded one, keeping the live nodes that
            have counterparts. Runs at once on the message thread, otherwise soon on it.
        */
        void load (juce::ValueTree loaded);

    private:
        void merge (juce::ValueTree loaded);
        void refreshSnapshot();
        void handleAsyncUpdate() override;

        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refreshSnapshot(); }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { refreshSnapshot(); }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { refreshSnapshot(); }
        void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { refreshSnapshot(); }
        void valueTreeRedirected (juce::ValueTree&) override { refreshSnapshot(); }

        juce::ValueTree tree;
        LoadPreparer prepare;
        bool merging = false;

        mutable juce::CriticalSection lock;
        juce::ValueTree snapshot, pendingLoad; // guarded by lock; a snapshot is never changed once made

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedStateTree)
    };
} // namespace cv::pluginCore
