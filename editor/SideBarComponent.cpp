#include "SideBarComponent.h"

#include "editor/Icons.h"
#include "engine/ParameterIDs.h"
#include "framework/gui/ComponentIgnoringRightButton.h"
#include "framework/gui/DrawableButtonImages.h"

namespace cv::ravo
{
    namespace
    {
        const juce::Colour grey { 0xff808080 };
        const juce::Colour light { 0xffeeeeee };
        // Under the mouse: grey brightened, 0xffaaaaaa.
        const juce::Colour midGrey = grey.brighter (0.5f);

        constexpr juce::uint32 separatorColour = 0xff1a1a1a;
        constexpr int defaultEdgeIndent = 3;
    } // namespace

    SideBarComponent::SideBarComponent (AudioPluginAudioProcessor& p)
        : processor (p)
    {
        setOpaque (true);

        // The settings button toggles on mouse-down before its images are made, so that while
        // pressed it keeps showing the cog.
        settingsButton.setTriggeredOnMouseDown (true);
        settingsButton.setClickingTogglesState (true);
        cv::pluginCore::setDrawableButtonImages (settingsButton, Icons::cog(), grey, Icons::panelFrame(), light, midGrey, light);
        settingsButton.onClick = [this]
        { settingsButtonClicked(); };
        addAndMakeVisible (settingsButton);

        // Pause/Resume: the images come before the control makes the button toggle on mouse-down,
        // so that while pressed it shows the light snowflake.
        const auto snowflake = Icons::snowflake();
        auto* freezeButton = new cv::pluginCore::ComponentIgnoringRightButton<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);
        freezeButton->setClickingTogglesState (true);
        cv::pluginCore::setDrawableButtonImages (*freezeButton, snowflake, grey, snowflake, light, midGrey, light);
        freezeControl = std::make_unique<cv::pluginCore::PluginToggleControl> (processor, ParameterIDs::freeze.getParamID(), freezeButton, TRANS ("Pause"), TRANS ("Resume"));
        addAndMakeVisible (*freezeControl);

        const auto picture = Icons::picture();
        exportButton.onClick = [this]
        {
            if (onExport != nullptr)
                onExport();
        };
        cv::pluginCore::setDrawableButtonImages (exportButton, picture, grey, picture, light, midGrey, light);
        addChildComponent (exportButton);

        // There is only something to export while the picture stands still.
        freezeAttachment = processor.makeParameterAttachment (ParameterIDs::freeze.getParamID(), [this] (float value)
                                                              { exportButton.setVisible (value >= 0.5f); });

        // The word-mark turned to read upwards.
        auto upright = Icons::wordMark();
        upright.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi));
        aboutButton.onClick = [this]
        {
            if (onShowAbout != nullptr)
                onShowAbout();
        };
        cv::pluginCore::setDrawableButtonImages (aboutButton, upright, light, upright, grey, midGrey, light);
        aboutButton.setTriggeredOnMouseDown (true);
        addAndMakeVisible (aboutButton);
    }

    SideBarComponent::~SideBarComponent() = default;

    void SideBarComponent::settingsButtonClicked()
    {
        const auto on = settingsButton.getToggleState();

        // The frame icon is drawn smaller than the cog.
        settingsButton.setEdgeIndent (on ? juce::roundToInt ((float) settingsButton.getWidth() * 0.11f) : defaultEdgeIndent);
        settingsButton.repaint();
        settingsButton.resized();

        if (onSettingsToggled != nullptr)
            onSettingsToggled (on);
    }

    void SideBarComponent::paint (juce::Graphics& g)
    {
        g.setColour (findColour (backgroundColourId));
        g.fillRect (getLocalBounds());

        // A one-pixel separator along the right edge.
        g.setColour (juce::Colour (separatorColour));
        g.fillRect (getLocalBounds().removeFromRight (juce::jmin (getWidth(), 1)));
    }

    void SideBarComponent::resized()
    {
        const auto width = getWidth();
        const auto height = getHeight();

        const auto size = juce::jmax (juce::jmin (width, 15), 4 * width / 6);
        const auto margin = (width - size) / 2;
        const auto gap = size / 7;

        juce::Rectangle<int> area (0, gap, width, juce::jmax (height - 2 * gap, 0));

        settingsButton.setBounds (area.removeFromTop (width).reduced (margin));
        freezeControl->setBounds (area.removeFromTop (width).reduced (margin).translated (0, -width / 8));
        exportButton.setBounds (area.removeFromTop (width).reduced (margin).translated (0, -width / 4));

        // The about button stands at the bottom, one empty row above it.
        area.removeFromBottom (margin);
        auto bottom = area.removeFromBottom (3 * width);
        bottom.removeFromTop (width);
        aboutButton.setBounds (bottom.reduced (width / 6, 0));
    }
} // namespace cv::ravo
