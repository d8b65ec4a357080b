#pragma once

#include "DisplayTextComponent.h"
#include "framework/look/FrameworkColourIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::pluginCore
{
    /** The update notice: a veil over the whole editor and, in its middle, a box with a title,
        the new release's change log and two buttons, one to the download page and one to close.
        Both buttons leave hiding the notice to onDownload and onClose.
    */
    class UpdateChangeLogComponent : public juce::Component
    {
    public:
        enum ColourIds
        {
            backgroundColourId = FrameworkColourIds::updateNoticeBackground
        };

        UpdateChangeLogComponent();

        void setDownloadURL (const juce::String& url) { downloadURL = juce::URL (url); }
        const juce::URL& getDownloadURL() const noexcept { return downloadURL; }
        void setChangeLog (const juce::String& text);

        juce::Label& getTitle() noexcept { return title; }
        juce::TextButton& getDownloadButton() noexcept { return downloadButton; }
        juce::TextButton& getCloseButton() noexcept { return closeButton; }
        DisplayTextComponent& getChangeLogView() noexcept { return changeLogView; }

        /** Called after the download button opened the link. */
        std::function<void()> onDownload;
        std::function<void()> onClose;

        void lookAndFeelChanged() override;
        void paint (juce::Graphics&) override;
        void resized() override;
        void colourChanged() override;

    private:
        juce::Rectangle<int> getBox() const;

        // The box, as proportions of the notice.
        const juce::Rectangle<float> boxBounds { 0.15f, 0.15f, 0.7f, 0.7f };
        juce::Label title;
        juce::TextButton downloadButton, closeButton;
        DisplayTextComponent changeLogView;
        juce::URL downloadURL;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChangeLogComponent)
    };
} // namespace cv::pluginCore
