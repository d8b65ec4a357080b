#pragma once

#include "StandaloneHost.h"

#include <functional>

namespace cv::pluginCore
{
    /** What the Standalone's window shows: the processor's editor, and above it a notice while no
        audio input device is open, with a button to the audio settings. Follows the editor's size.
    */
    class StandaloneContent : public juce::Component
        , private juce::ComponentListener
        , private juce::ChangeListener
    {
    public:
        StandaloneContent (StandaloneHost&, std::function<void()> showAudioSettings);
        ~StandaloneContent() override;

        juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
        bool isNoticeVisible() const noexcept { return notice.isVisible(); }
        juce::String getNoticeText() const { return noticeText.getText(); }

        void paint (juce::Graphics&) override;
        void resized() override;
        void parentHierarchyChanged() override;

        static constexpr int noticeHeight = 30;

    private:
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;

        void updateNotice();
        void fitToEditor();

        StandaloneHost& host;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        juce::Component notice;
        juce::Label noticeText;
        juce::TextButton settingsButton;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneContent)
    };
} // namespace cv::pluginCore
