#include "PluginEditor.h"

#include "framework/controls/PluginSliderControl.h"
#include "framework/controls/PluginToggleControl.h"
#include "framework/processor/PluginProcessor.h"
#include "framework/settings/SettingsKeys.h"
#include "framework/update/UpdateSchedule.h"

namespace cv::pluginCore
{
    namespace
    {
        /** The first of the sizes that is at least 1 pixel. */
        int firstUsableSize (int fromHost, const juce::var& fromUser, int fallback)
        {
            if (fromHost >= 1)
                return fromHost;

            if (const auto user = fromUser.toString().getIntValue(); user >= 1)
                return user;

            return fallback;
        }

        /** A smaller size that fits the user area (or gets closer to fitting), or the size
            itself when it fits or the minimum forbids shrinking further. Never larger than the
            size in either direction, so repeated shrinking always ends.
        */
        juce::Point<int> shrinkToUserArea (juce::Point<int> size,
                                           juce::Rectangle<int> userArea,
                                           double ratio,
                                           juce::Point<int> minimum)
        {
            const auto freeRatio = juce::approximatelyEqual ((float) ratio, 0.0f);
            auto shrunk = size;

            if (size.x > userArea.getWidth())
            {
                shrunk.x = userArea.getWidth() - 10;

                if (freeRatio)
                    shrunk.y = size.y > userArea.getHeight() ? userArea.getHeight() - 100 : size.y;
                else
                    shrunk.y = juce::roundToInt ((float) shrunk.x / (float) ratio);
            }
            else if (size.y > userArea.getHeight())
            {
                shrunk.y = userArea.getHeight() - 100;

                if (! freeRatio)
                    shrunk.x = juce::roundToInt ((float) shrunk.y * (float) ratio);
            }

            return { juce::jmin (size.x, juce::jmax (minimum.x, shrunk.x)),
                     juce::jmin (size.y, juce::jmax (minimum.y, shrunk.y)) };
        }
    } // namespace

    //==============================================================================
    void PluginEditor::PluginEditorListener::componentMovedOrResized (juce::Component&, bool, bool wasResized)
    {
        if (wasResized)
            editor.editorResized();
    }

    //==============================================================================
    PluginEditor::PluginEditor (PluginProcessor& p, std::unique_ptr<platform::DisplayAreaQuery> displayQuery)
        : juce::AudioProcessorEditor (p)
        , defaultLookAndFeel (DefaultPluginLookAndFeel::getSharedInstance())
        , pluginProcessor (p)
        , displays (std::move (displayQuery))
    {
        jassert (displays != nullptr);

        moveDetector = std::make_unique<PluginMoveDetector> (*this);
        moveDetector->addListener (this);

        lastVersionCheck = UpdateSchedule::parseTime (globalSettings.getProperty (SettingsKeys::lastVersionCheck, juce::String()).toString());
        lastChangeLogTime = UpdateSchedule::parseTime (globalSettings.getProperty (SettingsKeys::lastChangeLogTime, juce::String()).toString());
        checkForUpdates = globalSettings.getProperty (SettingsKeys::checkForUpdates, "1").toString() == "1";

        // The host may resize the editor; JUCE's own corner is replaced by ours, which this
        // editor places and sizes itself.
        setConstrainer (&constrainer);
        setResizable (true, false);

        resizer = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
        addAndMakeVisible (*resizer);
        resizer->setAlwaysOnTop (true);

        // It lies over whatever the editor shows in its corner, which may change on every
        // display refresh: kept as an image, it is then blended in rather than drawn anew.
        resizer->setBufferedToImage (true);

        editorListener = std::make_unique<PluginEditorListener> (*this);
        addComponentListener (editorListener.get());

        updateChecker = std::make_unique<UpdateChecker> (p);
        updateChecker->addListener (this);

        updateNotice.onDownload = [this]
        { showUpdateNotice (false); };
        updateNotice.onClose = [this]
        { showUpdateNotice (false); };
        addChildComponent (updateNotice);
    }

    PluginEditor::~PluginEditor()
    {
        removeComponentListener (editorListener.get());
        updateChecker->removeListener (this);
        juce::PopupMenu::dismissAllActiveMenus();

        // Cancels a check in flight before anything it might report to goes.
        updateChecker.reset();
    }

    void PluginEditor::initialiseEditor()
    {
        updateChecker->setBaseURL (juce::URL (pluginProcessor.getReleaseNotesURL()));

        if (checkForUpdates
            && UpdateSchedule::isVersionCheckDue (juce::Time::currentTimeMillis(), lastVersionCheck)
            && ! pluginProcessor.isBetaVersion())
            updateChecker->startThread();

        updateNotice.setDownloadURL (pluginProcessor.getProductPageURL());

        const auto width = firstUsableSize (pluginProcessor.getEditorWidth(), globalSettings.getProperty (SettingsKeys::defaultWidth, "-1"), defaultWidth);
        const auto height = firstUsableSize (pluginProcessor.getEditorHeight(), globalSettings.getProperty (SettingsKeys::defaultHeight, "-1"), defaultHeight);

        setBounds (getX(), getY(), width, height);

        const auto limits = getEditorSizeLimits();
        const auto minimumWidth = juce::jmax (0, limits.minimumWidth);
        const auto minimumHeight = juce::jmax (0, limits.minimumHeight);
        constrainer.setSizeLimits (minimumWidth,
                                   minimumHeight,
                                   juce::jmax (minimumWidth, limits.maximumWidth),
                                   juce::jmax (minimumHeight, limits.maximumHeight));
        constrainer.setFixedAspectRatio (juce::jmax (0.0, getFixedAspectRatio()));
        constrainer.setBoundsForComponent (this, getBounds(), false, false, false, false);

        sendLookAndFeelChange();
        initialised = true;
    }

    int PluginEditor::getResizerSize() const
    {
        return juce::roundToInt ((float) getHeight() * 0.05f);
    }

    void PluginEditor::editorResized()
    {
        const auto width = getWidth();
        const auto height = getHeight();

        updateNotice.setBounds (0, 0, width, height);

        // Looks and feels size popup-menu text from the editor resized last.
        if (auto* frameworkLookAndFeel = dynamic_cast<LookAndFeel*> (&getLookAndFeel()))
            frameworkLookAndFeel->setEditorWidth (width);
        const auto ratio = juce::jmax (0.0, getFixedAspectRatio());

        // The display is found from where the editor really is on screen: inside a host the
        // editor's own position is relative to the host's window.
        const auto userArea = displays->getUserArea (getScreenBounds());

        if (userArea.has_value())
        {
            constrainer.setMaximumWidth (juce::jmax (constrainer.getMinimumWidth(), userArea->getWidth()));
            constrainer.setMaximumHeight (juce::jmax (constrainer.getMinimumHeight(), userArea->getHeight() - 90));
        }

        constrainer.setFixedAspectRatio (ratio);

        // With no display known there is nothing to measure against: the size stays.
        if (userArea.has_value())
        {
            const auto fitted = shrinkToUserArea ({ width, height },
                                                  *userArea,
                                                  ratio,
                                                  { constrainer.getMinimumWidth(), constrainer.getMinimumHeight() });

            if (fitted != juce::Point<int> (width, height))
            {
                setBounds (getX(), getY(), fitted.x, fitted.y); // comes back here with the new size
                return;
            }
        }

        juce::PopupMenu::dismissAllActiveMenus();

        if (resizer != nullptr)
        {
            const auto side = getResizerSize();
            resizer->setBounds (width - side, height - side, side, side);
        }

        pluginProcessor.setEditorSize (width, height);

        // Sizes reached while restoring an editor are not the user's choice of default.
        if (initialised)
        {
            globalSettings.setProperty (SettingsKeys::defaultWidth, juce::String (width));
            globalSettings.setProperty (SettingsKeys::defaultHeight, juce::String (height));
        }
    }

    //==============================================================================
    int PluginEditor::getControlParameterIndex (juce::Component& component)
    {
        const auto parameterID = [&component]() -> juce::String
        {
            if (auto* slider = component.findParentComponentOfClass<PluginSliderControl>())
                return slider->getParameterIDs()[0];

            if (auto* toggle = component.findParentComponentOfClass<PluginToggleControl>())
                return toggle->getParameterID();

            return component.getComponentID();
        }();

        if (parameterID.isNotEmpty())
            if (auto* parameter = pluginProcessor.getParameterTree().getParameter (parameterID))
                return parameter->getParameterIndex();

        return -1;
    }

    void PluginEditor::versionCheckFinished (UpdateChecker& checker, bool newVersionAvailable, juce::int64 releaseDateMs)
    {
        const auto now = juce::Time::currentTimeMillis();
        const auto nowText = juce::String (now);

        if (newVersionAvailable && UpdateSchedule::isChangeLogDue (now, releaseDateMs, lastChangeLogTime))
        {
            globalSettings.setProperty (SettingsKeys::lastChangeLogTime, nowText);

            // The version run has reported as its last act; if it has still not ended, the
            // restart does nothing and this editor shows no change log.
            checker.waitForThreadToExit (50);
            checker.setChangeLogMode (true);
            checker.startThread();
        }

        // A failed check counts as a check: the next one comes a day later.
        globalSettings.setProperty (SettingsKeys::lastVersionCheck, nowText);
    }

    void PluginEditor::changeLogReceived (UpdateChecker&, const juce::String& changeLog)
    {
        if (changeLog.isEmpty())
            return;

        updateNotice.setChangeLog (changeLog);
        showUpdateNotice (true);
    }

    void PluginEditor::showUpdateNotice (bool show)
    {
        updateNoticeVisible = show;

        if (show)
        {
            updateNotice.toFront (true);
            updateNotice.setVisible (true);
        }
        else
        {
            updateNotice.setVisible (false);
        }

        for (auto* child : getChildren())
            child->setEnabled (! show || child == &updateNotice);
    }

    void PluginEditor::focusLost (FocusChangeType)
    {
        juce::PopupMenu::dismissAllActiveMenus();
    }

    void PluginEditor::pluginWindowMoved (PluginMoveDetector&)
    {
        juce::PopupMenu::dismissAllActiveMenus();
    }

    void PluginEditor::hostFocusChanged (PluginMoveDetector&, bool otherApplicationInFront)
    {
        if (otherApplicationInFront)
            juce::PopupMenu::dismissAllActiveMenus();
    }
} // namespace cv::pluginCore
