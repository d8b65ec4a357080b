/*
 * Answers whether a folder holds matching entries, following shortcuts so that linked preset
 * folders count. containsFiles resolves the folder itself, then picks one of three searches: a
 * name test by extension, a one-level check for folders, or a plain directory iteration. The name
 * test walks entries through anyResolvedEntry and recurses through containsNamedFiles, sharing one
 * set of canonical paths so that a link cycle ends instead of looping. An optional atomic flag,
 * polled before each entry, lets another thread end the walk early with false.
 */
#include "PresetFolderSearch.h"

#include "framework/platform/ShortcutResolver.h"

#include <filesystem>
#include <set>

namespace cv::pluginCore
{
    namespace
    {
        bool stopped (const std::atomic<bool>* shouldStop) noexcept
        {
            // A null flag means the search can't be stopped; otherwise each poll reads the flag's
            // current value.
            return shouldStop != nullptr && shouldStop->load();
        }

        /** Every entry one level down, hidden ones included, each already followed through its shortcut. */
        template <typename Visitor>
        bool anyResolvedEntry (const juce::File& folder, const std::atomic<bool>* shouldStop, Visitor&& visit)
        {
            // Non-recursive, and hidden entries are kept because the ignoreHiddenFiles bit is
            // absent; any descent is left to the visitor.
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            {
                if (stopped (shouldStop))
                    return false;

                const auto resolved = resolveShortcut (entry.getFile());

                // A link to nothing (or to something gone) holds no presets.
                if (resolved.exists() && visit (resolved))
                    return true;
            }

            // Reached when every entry was visited and none matched, so a false result can mean
            // either no match or an early stop.
            return false;
        }

        /** Links may lead back up the tree: each real folder is searched once. */
        bool firstVisit (const juce::File& folder, std::set<juce::File>& visited)
        {
            // getRealPath gives an empty File when canonical fails; that counts as already
            // visited, so an unresolvable folder is skipped, and insert's second is false for a
            // repeat.
            const auto real = getRealPath (folder);
            return real != juce::File() && visited.insert (real).second;
        }

        bool containsNamedFiles (const juce::File& folder, const juce::String& extension, bool recursive, std::set<juce::File>& visited, const std::atomic<bool>* shouldStop)
        {
            if (! firstVisit (folder, visited))
                return false;

            // The lambda recurses through containsNamedFiles, so visited and shouldStop are shared
            // by the whole walk.
            return anyResolvedEntry (folder, shouldStop, [&] (const juce::File& entry)
                                     {
                                         // hasFileExtension is a name test: a folder named like a preset counts too.
                                         if (entry.hasFileExtension (extension))
                                             return true;

                                         // Only directories are descended into; a file without the
                                         // extension ends its branch here.
                                         return recursive && entry.isDirectory()
                                                && containsNamedFiles (entry, extension, recursive, visited, shouldStop); });
        }
    } // namespace

    juce::File resolveShortcut (const juce::File& file)
    {
        // value_or keeps the file itself when the resolver gives no target.
        return platform::getShortcutResolver().getShortcutTarget (file).value_or (file);
    }

    juce::File getRealPath (const juce::File& file)
    {
        std::error_code error;
        // The error_code overload of canonical reports failure through error instead of throwing;
        // a missing entry fails because canonical needs the path to exist.
        const auto real = std::filesystem::canonical (std::filesystem::path (file.getFullPathName().toStdString()), error);
        return error ? juce::File() : juce::File (juce::String (real.string()));
    }

    bool containsFiles (const juce::File& folder, int whatToLookFor, bool recursive, const juce::String& wildcard, const std::atomic<bool>* shouldStop)
    {
        const auto searched = resolveShortcut (folder);
        if (! searched.isDirectory())
            return false;

        // The name test wins whenever files are wanted with a real pattern, even if directories
        // are wanted too; "*.cvpreset" becomes ".cvpreset" once every '*' is removed.
        if (wildcard != "*" && (whatToLookFor & juce::File::findFiles) != 0)
        {
            std::set<juce::File> visited;
            return containsNamedFiles (searched, wildcard.removeCharacters ("*"), recursive, visited, shouldStop);
        }

        // An exact comparison: findDirectories combined with any other bit falls through to the
        // plain search.
        if (whatToLookFor == juce::File::findDirectories)
            return anyResolvedEntry (searched, shouldStop, [] (const juce::File& entry)
                                     { return entry.isDirectory(); });

        // This search does not follow shortcuts inside the folder; a non-empty range means at
        // least one match.
        const juce::RangedDirectoryIterator entries (searched, recursive, wildcard, whatToLookFor);
        return begin (entries) != end (entries);
    }
} // namespace cv::pluginCore
