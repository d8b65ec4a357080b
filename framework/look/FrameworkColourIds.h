#pragma once

namespace cv::pluginCore::FrameworkColourIds
{
    /** Colour IDs of the framework's own components. Each component declares its ID from these
        (e.g. `backgroundColourId = FrameworkColourIds::updateNoticeBackground`); the framework
        look and feel supplies the defaults.
    */
    enum : int
    {
        updateNoticeBackground = 0x00c89320,  // UpdateChangeLogComponent::backgroundColourId
        changeLogTextBackground = 0x0cbdef31, // DisplayTextComponent::backgroundColourId
        changeLogText = 0x0cbdef32,           // DisplayTextComponent::textColourId
        presetsBarBackground = 0x00c19910     // PresetsBar::backgroundColourId
    };
} // namespace cv::pluginCore::FrameworkColourIds
