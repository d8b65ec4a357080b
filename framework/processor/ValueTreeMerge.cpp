/*
 * Makes a target tree match a source tree in place while keeping every target node that can be
 * paired. Children are grouped by type name, the nth source child of a type is merged recursively
 * into the nth target child of that type, surplus target children are removed and unpaired source
 * children are appended as deep copies.
 */
#include "ValueTreeMerge.h"

#include <map>
#include <vector>

namespace cv::pluginCore
{
    namespace
    {
        // Ordered by type name compared by code point, as std::string on UTF-8 does.
        using ChildrenByType = std::map<std::string, std::vector<juce::ValueTree>>;

        ChildrenByType groupChildrenByType (const juce::ValueTree& tree)
        {
            ChildrenByType groups;

            for (const auto& child : tree)
                groups[child.isValid() ? child.getType().toString().toStdString() : std::string()].push_back (child);

            return groups;
        }
    } // namespace

    void mergeValueTrees (const juce::ValueTree& source, juce::ValueTree target, juce::UndoManager* undoManager)
    {
        if (! target.isValid())
            return;

        // Merging a tree into itself leaves its properties alone. An invalid source clears the
        // target's properties, and as it has no children, every target child is removed below.
        if (source != target)
        {
            if (source.isValid())
                target.copyPropertiesFrom (source, undoManager);
            else
                target.removeAllProperties (undoManager);
        }

        const auto sourceGroups = groupChildrenByType (source);
        const auto targetGroups = groupChildrenByType (target);

        for (const auto& [type, targetChildren] : targetGroups)
        {
            const auto found = sourceGroups.find (type);
            const auto numSource = found == sourceGroups.end() ? size_t (0) : found->second.size();

            // Removes from the back, so with three target children of a type and two in the
            // source, only the third goes; the handles kept in targetGroups still name the
            // remaining nodes for the merge below.
            for (auto i = targetChildren.size(); i > numSource; --i)
                target.removeChild (targetChildren[i - 1], undoManager);
        }

        for (const auto& [type, sourceChildren] : sourceGroups)
        {
            const auto found = targetGroups.find (type);
            const auto numTarget = found == targetGroups.end() ? size_t (0) : found->second.size();

            for (size_t i = 0; i < sourceChildren.size(); ++i)
            {
                if (i < numTarget)
                    mergeValueTrees (sourceChildren[i], found->second[i], undoManager);
                else
                    target.appendChild (sourceChildren[i].createCopy(), undoManager);
            }
        }
    }
} // namespace cv::pluginCore
