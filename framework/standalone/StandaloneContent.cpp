/*
 * Lays out the Standalone window's content. The processor's editor sits below, and above it a
 * notice strip noticeHeight pixels tall is shown while the host has no input open. The component
 * listens to the editor for resizes and to the device manager for changes. Both lead to
 * fitToEditor, which sizes this component to the editor plus the strip, so the window follows the
 * editor.
 */
#include "StandaloneContent.h"

namespace cv::pluginCore
{
    StandaloneContent::StandaloneContent (StandaloneHost& hostToUse, std::function<void()> showAudioSettings)
        : host (hostToUse)
        , noticeText ({}, TRANS ("No audio input device is open: there is nothing to analyse."))
        , settingsButton (TRANS ("Audio Settings..."))
    {
        setOpaque (true);

        noticeText.setFont (juce::Font (15.0f));
        settingsButton.onClick = std::move (showAudioSettings);
        notice.addAndMakeVisible (noticeText);
        notice.addAndMakeVisible (settingsButton);
        addChildComponent (notice);

        // The editor is owned here, so the destructor must tell the processor before the
        // unique_ptr deletes it.
        editor.reset (host.getProcessor().createEditorIfNeeded());
        jassert (editor != nullptr);
        addAndMakeVisible (*editor);
        editor->addComponentListener (this);

        host.getDeviceManager().addChangeListener (this);
        updateNotice();
    }

    StandaloneContent::~StandaloneContent()
    {
        host.getDeviceManager().removeChangeListener (this);
        editor->removeComponentListener (this);
        // Called while editor is still alive; the unique_ptr member deletes it only after this
        // body ends.
        host.getProcessor().editorBeingDeleted (editor.get());
    }

    void StandaloneContent::paint (juce::Graphics& g)
    {
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));

        if (notice.isVisible())
        {
            g.setColour (findColour (juce::ResizableWindow::backgroundColourId).contrasting (0.3f));
            // A one-pixel line along the notice's bottom edge separates it from the editor.
            g.fillRect (notice.getBounds().removeFromBottom (1));
        }
    }

    void StandaloneContent::resized()
    {
        auto area = getLocalBounds();

        if (notice.isVisible())
        {
            notice.setBounds (area.removeFromTop (noticeHeight));

            auto row = notice.getLocalBounds().reduced (6, 4);
            // The button takes its best width for the row height. For example, the 30-pixel strip
            // reduced by 4 at top and bottom gives 22 pixels. The text takes the rest, less a
            // 6-pixel gap.
            settingsButton.setBounds (row.removeFromRight (settingsButton.getBestWidthForHeight (row.getHeight())));
            noticeText.setBounds (row.withTrimmedRight (6));
        }

        // With the notice shown, area has already lost its top strip, so the editor starts
        // noticeHeight pixels down.
        editor->setTopLeftPosition (area.getTopLeft());
    }

    void StandaloneContent::parentHierarchyChanged()
    {
        // The button's width depends on the window it sits in (see belongsToJuceWindow).
        resized();
    }

    void StandaloneContent::componentMovedOrResized (juce::Component&, bool, bool wasResized)
    {
        if (wasResized)
            fitToEditor();
    }

    void StandaloneContent::changeListenerCallback (juce::ChangeBroadcaster*)
    {
        updateNotice();
    }

    void StandaloneContent::updateNotice()
    {
        const auto show = ! host.isInputOpen();

        if (show != notice.isVisible())
        {
            notice.setVisible (show);
            resized();
        }

        fitToEditor();
    }

    void StandaloneContent::fitToEditor()
    {
        // For example, a 600 by 400 editor with the notice shown gives 600 by 430, and 600 by 400
        // without it.
        setSize (editor->getWidth(), editor->getHeight() + (notice.isVisible() ? noticeHeight : 0));
    }
} // namespace cv::pluginCore
