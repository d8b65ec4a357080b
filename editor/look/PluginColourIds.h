#pragma once

namespace cv::ravo::PluginColourIds
{
    /** Colour IDs of the plug-in's own components. Each component declares its IDs from these
        (e.g. `backgroundColourId = PluginColourIds::sideBarBackground`); the plug-in look and feel
        supplies the defaults.
    */
    enum : int
    {
        sideBarBackground = 0x02731200,          // SideBarComponent::backgroundColourId
        settingsBackground = 0x02731212,         // SettingsComponent::backgroundColourId
        cyclingArrowsBackground = 0x02739812,    // CyclingArrowsComponent::backgroundColourId
        buttonBarBackground = 0x02731333,        // ButtonBarComponent::backgroundColourId
        colourMapPreviewBackground = 0x02731072, // ColourMapPreviewComponent::backgroundColourId
        popupBackground = 0x02765412,            // PopupComponent::backgroundColourId
        popupText = 0x02765413                   // PopupComponent::textColourId
    };
} // namespace cv::ravo::PluginColourIds
