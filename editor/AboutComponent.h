#pragma once

#include "engine/AudioPluginAudioProcessor.h"
#include "framework/platform/LinkOpener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cv::ravo
{
    /** The about panel, laid over the whole editor: the plug-in's name, version and format, the
        credits, the year and the maker, and the maker's web address. A click on the address opens
        the maker's site; a click anywhere closes the panel. Message thread only.
    */
    class AboutComponent : public juce::Component
    {
    public:
        explicit AboutComponent (AudioPluginAudioProcessor&);
        ~AboutComponent() override;

        /** Opens a link; the system's browser unless replaced (tests do). */
        std::function<void (const juce::URL&)> openLink = [] (const juce::URL& url)
        { cv::pluginCore::platform::LinkOpener::createDefault()->open (url); };

        /** The maker's site, which the link opens. */
        static juce::URL getMakerSite() { return juce::URL (AudioPluginAudioProcessor::makerSiteURL); }

        //==============================================================================
        void mouseDown (const juce::MouseEvent&) override;
        void lookAndFeelChanged() override;
        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        AudioPluginAudioProcessor& processor;
        juce::Colour backgroundColour { 0xff111111 };
        juce::Label nameLabel, aboutTextLabel, creditsLabel, yearLabel, linkLabel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
    };
} // namespace cv::ravo
