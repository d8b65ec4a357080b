#pragma once

#include "framework/editor/PluginMoveDetector.h"
#include "framework/gui/HoverTooltipWindow.h"
#include "framework/look/DefaultLookAndFeelHolder.h"
#include "framework/look/LookAndFeel.h"
#include "framework/platform/DisplayAreaQuery.h"
#include "framework/settings/PluginGlobalSettings.h"
#include "framework/update/UpdateChangeLogComponent.h"
#include "framework/update/UpdateChecker.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Base of the plug-in's editor: the window behaviour every editor of the framework shares.

        Opens at the size saved with the host's project, else at the user's last size, else at
        1050 x 900; keeps the derived editor's size limits and aspect ratio with a corner
        resizer of its own; shrinks itself whenever it is larger than the display it is on;
        closes popup menus when the host window moves or loses the front; and tells the host
        which parameter a component controls; shows its components' tooltips; checks for a
        newer release at most once a day and shows its change log. Message thread only.
    */
    class PluginEditor : public juce::AudioProcessorEditor
        , public UpdateChecker::Listener
        , public PluginMoveDetector::Listener
    {
    public:
        /** The shared framework look and feel, JUCE's default while an editor holds it. */
        using DefaultPluginLookAndFeel = DefaultLookAndFeelHolder<LookAndFeel>;

        struct SizeLimits
        {
            int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
        };

        /** The display query is for tests that stand for other screens. */
        explicit PluginEditor (PluginProcessor&,
                               std::unique_ptr<platform::DisplayAreaQuery> displayQuery = platform::DisplayAreaQuery::createDefault());
        ~PluginEditor() override;

        /** Called by the processor once the derived editor is complete: starts the update
            check when it is due and sizes the editor.
        */
        void initialiseEditor();

        virtual SizeLimits getEditorSizeLimits() const = 0;
        /** Width / height; 0 leaves the ratio free. */
        virtual double getFixedAspectRatio() const = 0;
        virtual int getResizerSize() const;

        /** Keeps the editor on its display, places the resizer and remembers the size. */
        void editorResized();

        //==============================================================================
        int getControlParameterIndex (juce::Component&) override;
        void focusLost (FocusChangeType) override;

        /** Stores the time of the check, and fetches the change log of a newer release when it
            is younger than a day or was last shown more than seven days ago.
        */
        void versionCheckFinished (UpdateChecker&, bool newVersionAvailable, juce::int64 releaseDateMs) override;
        void changeLogReceived (UpdateChecker&, const juce::String& changeLog) override;

        void pluginWindowMoved (PluginMoveDetector&) override;
        void hostFocusChanged (PluginMoveDetector&, bool otherApplicationInFront) override;

        /** Shows the update notice over the whole editor, with every other child disabled, or
            hides it and enables them again.
        */
        void showUpdateNotice (bool show);
        bool isUpdateNoticeVisible() const noexcept { return updateNoticeVisible; }

        /** Components of a derived editor register with the detector themselves. */
        PluginMoveDetector& getMoveDetector() noexcept { return *moveDetector; }

        bool isInitialised() const noexcept { return initialised; }

        static constexpr int defaultWidth = 1050;
        static constexpr int defaultHeight = 900;

    protected:
        struct PluginEditorListener : public juce::ComponentListener
        {
            explicit PluginEditorListener (PluginEditor& e)
                : editor (e)
            {
            }

            void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

            PluginEditor& editor;
        };

        std::shared_ptr<DefaultPluginLookAndFeel> defaultLookAndFeel;
        // Shows the tips of the editor's components, inside the editor: a plug-in's windows
        // belong to the host.
        GuiUtils::HoverTooltipWindow tooltipWindow { *this };
        std::unique_ptr<juce::ResizableCornerComponent> resizer;
        std::unique_ptr<PluginEditorListener> editorListener;
        PluginGlobalSettings globalSettings;
        PluginProcessor& pluginProcessor;
        std::unique_ptr<platform::DisplayAreaQuery> displays;
        UpdateChangeLogComponent updateNotice;
        std::unique_ptr<PluginMoveDetector> moveDetector;
        juce::ComponentBoundsConstrainer constrainer;
        bool updateNoticeVisible = false;
        std::unique_ptr<UpdateChecker> updateChecker;
        // The user's update-check settings, as read when the editor was made.
        bool checkForUpdates = true;
        juce::int64 lastVersionCheck = 0;
        juce::int64 lastChangeLogTime = 0;
        bool initialised = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
    };
} // namespace cv::pluginCore
