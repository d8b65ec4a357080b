/*
 * Lays out JUCE's device selector under one monitoring toggle whose state refers to the host's
 * monitoring value, so a click changes the host's value rather than anything kept here. The
 * component's height follows the selector's: whenever the selector resizes itself, fitToSelector
 * sets the height to the selector's top offset plus the selector's height. The laying flag keeps
 * the selector's own setBounds call in resized() from feeding back into that.
 */
#include "StandaloneSettingsComponent.h"

namespace cv::pluginCore
{
    // No minimum input or output channels, and at most the processor's main bus counts; no MIDI
    // input or output options, channels shown as stereo pairs, and advanced options not hidden
    // behind a button.
    StandaloneSettingsComponent::StandaloneSettingsComponent (StandaloneHost& host)
        : deviceSelector (host.getDeviceManager(),
                          0,
                          host.getProcessor().getMainBusNumInputChannels(),
                          0,
                          host.getProcessor().getMainBusNumOutputChannels(),
                          false,
                          false,
                          true,
                          false)
        , monitoringLabel ({}, TRANS ("Monitoring:"))
        , monitoringButton (TRANS ("Play the input through the output"))
    {
        setOpaque (true);

        monitoringButton.setClickingTogglesState (true);
        monitoringButton.getToggleStateValue().referTo (host.getMonitoringValue());

        addAndMakeVisible (monitoringButton);
        addAndMakeVisible (deviceSelector);
        monitoringLabel.attachToComponent (&monitoringButton, true);

        // The width set here stays; fitToSelector replaces only the height, which the selector
        // decides.
        setSize (500, 550);
        fitToSelector();
    }

    int StandaloneSettingsComponent::getSelectorTop() const
    {
        // The button fills the row from half a row down, so it ends where the selector starts:
        // with rows 24 pixels high the button spans 12 to 36 and the selector starts at 36.
        return deviceSelector.getItemHeight() * 3 / 2;
    }

    void StandaloneSettingsComponent::fitToSelector()
    {
        setSize (getWidth(), getSelectorTop() + deviceSelector.getHeight());
    }

    void StandaloneSettingsComponent::paint (juce::Graphics& g)
    {
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
    }

    void StandaloneSettingsComponent::resized()
    {
        // Setting the selector's bounds calls childBoundsChanged; the flag makes that call skip
        // fitToSelector, whose setSize would otherwise re-enter resized().
        const juce::ScopedValueSetter<bool> scope (laying, true);
        const auto itemHeight = deviceSelector.getItemHeight();

        // In line with the selector's own rows, which start at 35 % of the width.
        monitoringButton.setBounds (proportionOfWidth (0.35f), itemHeight / 2, proportionOfWidth (0.6f), itemHeight);
        deviceSelector.setBounds (getLocalBounds().withTrimmedTop (getSelectorTop()));
    }

    void StandaloneSettingsComponent::childBoundsChanged (juce::Component* child)
    {
        // The selector sets its own height as it shows or hides device options.
        if (! laying && child == &deviceSelector)
            fitToSelector();
    }
} // namespace cv::pluginCore
