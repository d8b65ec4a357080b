#include "AboutComponent.h"

#include "framework/look/StringWidth.h"

#include <cmath>

namespace cv::ravo
{
    AboutComponent::AboutComponent (AudioPluginAudioProcessor& p)
        : processor (p)
    {
        nameLabel.setText (processor.getName().toUpperCase(), juce::dontSendNotification);
        aboutTextLabel.setText (processor.getAboutText(), juce::dontSendNotification);
        creditsLabel.setText ("Designed and built by " JucePlugin_Manufacturer "\n"
                              "Set in Red Hat Text and Azeret Mono, under the SIL Open Font License",
                              juce::dontSendNotification);
        yearLabel.setText (juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 2025 ")) + JucePlugin_Manufacturer, juce::dontSendNotification);
        linkLabel.setText (getMakerSite().getDomain(), juce::dontSendNotification);

        nameLabel.getProperties().set ("fontScale", 6.0);
        linkLabel.getProperties().set ("fontScale", 2.0);

        // The labels let clicks through, so that a click anywhere reaches the panel and closes it.
        for (auto* label : { &nameLabel, &aboutTextLabel, &creditsLabel, &yearLabel, &linkLabel })
        {
            label->setJustificationType (juce::Justification::centred);
            label->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*label);
        }

        yearLabel.setJustificationType (juce::Justification::bottomLeft);

        // Only the link takes clicks, and the panel hears of them.
        linkLabel.setInterceptsMouseClicks (true, false);
        linkLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        linkLabel.addMouseListener (this, false);
    }

    AboutComponent::~AboutComponent()
    {
        linkLabel.removeMouseListener (this);
    }

    void AboutComponent::mouseDown (const juce::MouseEvent& event)
    {
        if (event.eventComponent == &linkLabel && openLink != nullptr)
            openLink (getMakerSite());

        setVisible (false);
    }

    void AboutComponent::lookAndFeelChanged()
    {
        // The link's font, and so the width of its text, may have changed.
        resized();
    }

    void AboutComponent::paint (juce::Graphics& g)
    {
        g.setColour (backgroundColour);
        g.fillRect (getLocalBounds());
    }

    void AboutComponent::resized()
    {
        const auto margin = (int) ((float) getHeight() * 0.03f);
        juce::Rectangle<int> area (margin, margin, juce::jmax (getWidth() - 2 * margin, 0), juce::jmax (getHeight() - 2 * margin, 0));
        const auto height = (float) area.getHeight();

        const auto a = (int) (height * 0.1f);
        const auto b = (int) (height * 0.08f);
        const auto c = (int) (height * 0.05f);

        yearLabel.setBounds (area.removeFromBottom (c));

        area.removeFromTop (a);
        area.translate (0, a / 2);

        // The name overlaps the about text, and the about text the credits, by a third of a.
        nameLabel.setBounds (area.removeFromTop (3 * a));
        area.translate (0, -a / 3);

        aboutTextLabel.setBounds (area.removeFromTop (b));
        area.translate (0, -a / 3);

        creditsLabel.setBounds (area.removeFromTop (2 * b));

        // Narrowed to its text, so that only the text itself is a link.
        linkLabel.setBounds (area.removeFromTop (b));
        const auto font = linkLabel.getLookAndFeel().getLabelFont (linkLabel);
        const auto textWidth = (int) std::ceil (cv::pluginCore::getStringWidth (font, linkLabel.getText()));
        linkLabel.setBounds (linkLabel.getX() + (linkLabel.getWidth() - textWidth) / 2, linkLabel.getY(), textWidth, linkLabel.getHeight());
    }
} // namespace cv::ravo
