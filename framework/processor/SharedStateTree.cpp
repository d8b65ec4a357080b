#include "SharedStateTree.h"

#include "ValueTreeMerge.h"

namespace cv::pluginCore
{
    namespace
    {
        bool mayTouchLiveTrees()
        {
            // Without a message manager no other thread owns the trees.
            auto* mm = juce::MessageManager::getInstanceWithoutCreating();
            return mm == nullptr || mm->isThisTheMessageThread();
        }
    } // namespace

    SharedStateTree::SharedStateTree (juce::ValueTree liveTree, LoadPreparer prepareForLoading)
        : tree (std::move (liveTree))
        , prepare (std::move (prepareForLoading))
        , snapshot (tree.createCopy())
    {
        tree.addListener (this);
    }

    SharedStateTree::~SharedStateTree()
    {
        cancelPendingUpdate();
        tree.removeListener (this);
    }

    std::unique_ptr<juce::XmlElement> SharedStateTree::createXml() const
    {
        juce::ValueTree current;
        {
            const juce::ScopedLock sl (lock);
            current = snapshot;
        }

        return current.createXml();
    }

    void SharedStateTree::load (juce::ValueTree loaded)
    {
        if (mayTouchLiveTrees())
        {
            {
                // This load is newer than any still waiting.
                const juce::ScopedLock sl (lock);
                pendingLoad = {};
            }

            merge (loaded);
            return;
        }

        auto copy = loaded.createCopy();
        {
            const juce::ScopedLock sl (lock);
            pendingLoad = loaded;
            snapshot = copy;
        }

        triggerAsyncUpdate();
    }

    void SharedStateTree::handleAsyncUpdate()
    {
        juce::ValueTree loaded;
        {
            const juce::ScopedLock sl (lock);
            std::swap (loaded, pendingLoad);
        }

        if (loaded.isValid())
            merge (loaded);
    }

    void SharedStateTree::merge (juce::ValueTree loaded)
    {
        if (prepare)
            prepare (loaded);

        {
            // One snapshot for the whole merge, not one per change.
            const juce::ScopedValueSetter<bool> scope (merging, true);
            mergeValueTrees (loaded, tree, nullptr);
        }

        refreshSnapshot();
    }

    void SharedStateTree::refreshSnapshot()
    {
        if (merging)
            return;

        auto copy = tree.createCopy();
        const juce::ScopedLock sl (lock);

        // A load from another thread that still waits for its merge is what the tree will be.
        if (! pendingLoad.isValid())
            snapshot = copy;
    }
} // namespace cv::pluginCore
