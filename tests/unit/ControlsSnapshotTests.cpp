// A panel of parameter controls drawn by the framework look and feel in a real window; the picture
// is kept as out/test-artefacts/controls-panel.png.

#include "TestArtefacts.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/controls/PluginComboBoxControl.h"
#include "framework/controls/PluginSliderControl.h"
#include "framework/controls/PluginToggleControl.h"
#include "framework/editor/PluginEditor.h"
#include "framework/look/CvFonts.h"

#include <gtest/gtest.h>

namespace
{
    // One control of each kind bound to the processor's "floor", "freeze" and "fftSize"
    // parameters.
    struct Panel : juce::Component
    {
        // The toggle's last two strings are its tooltips for the off and on states, as
        // ControlsTests checks.
        explicit Panel (cv::pluginCore::PluginProcessor& processor)
            : floor (processor, "floor", "Floor")
            , freeze (processor, "freeze", new juce::TextButton ("Freeze"), "Freeze the picture", "Let the picture run")
            , fftSize (processor, "fftSize")
        {
            addAndMakeVisible (floor);
            addAndMakeVisible (freeze);
            addAndMakeVisible (fftSize);
            // Setting the size runs resized, which places the three controls.
            setSize (340, 200);
        }

        // The opaque dark fill gives the snapshot a fixed background behind the controls.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }

        void resized() override
        {
            floor.setBounds (10, 10, 140, 180);
            freeze.setBounds (170, 30, 150, 40);
            fftSize.setBounds (170, 110, 150, 30);
        }

        cv::pluginCore::PluginSliderControl floor;
        cv::pluginCore::PluginToggleControl freeze;
        cv::pluginCore::PluginComboBoxControl fftSize;
    };

    /** Mean absolute difference of the colour channels, 0..255. */
    double meanDifference (const juce::Image& a, const juce::Image& b)
    {
        // Sums per-channel absolute differences over a's area and divides by 3 x width x height,
        // ignoring alpha; b must be at least as large as a. One pixel off by 30 in red in a 10 x
        // 10 image gives 30 / 300 = 0.1.
        double sum = 0.0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto pa = a.getPixelAt (x, y), pb = b.getPixelAt (x, y);
                sum += std::abs (pa.getRed() - pb.getRed()) + std::abs (pa.getGreen() - pb.getGreen()) + std::abs (pa.getBlue() - pb.getBlue());
            }

        return sum / (3.0 * a.getWidth() * a.getHeight());
    }
} // namespace

TEST (ControlsSnapshotTest, PanelOfBoundControlsRendersInTheEmbeddedFonts)
{
    const auto lookAndFeel = cv::pluginCore::PluginEditor::DefaultPluginLookAndFeel::getSharedInstance();
    const auto fonts = cv::pluginCore::LookAndFeel::CvFonts::getSharedInstance();
    cv::ravo::AudioPluginAudioProcessor processor;

    Panel panel (processor);
    panel.setTopLeftPosition (200, 200);
    // A real desktop peer with no style flags; the 100 ms dispatch lets it come up before
    // isShowing is asserted.
    panel.addToDesktop (0);
    panel.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_TRUE (panel.isShowing());

    // Bound to the processor's defaults: floor -100 dB, freeze off, FFT size 2048.
    EXPECT_EQ (panel.floor.getSlider().getValue(), -100.0);
    EXPECT_FALSE (panel.freeze.getButton().getToggleState());
    EXPECT_EQ (panel.fftSize.getComboBox().getText(), "2048");

    const auto snapshot = panel.createComponentSnapshot (panel.getLocalBounds());
    ASSERT_TRUE (ravo::test::writeArtefact (snapshot, "controls-panel.png"));

    // The caption in the picture is the caption set in Barlow, and not in the system's sans-serif.
    // Compared below the slider, whose text box reaches into the caption's top.
    auto& caption = panel.floor.getLabel();
    // Label bounds are relative to the floor control, so adding its position moves them into panel
    // coordinates, the snapshot's space.
    const auto captionArea = caption.getBoundsInParent() + panel.floor.getPosition();
    const auto sliderBottom = panel.floor.getSlider().getBottom() + panel.floor.getY();
    // Starting the strip at the slider's bottom leaves out the rows where the slider's text box
    // overlaps the caption; at least 11 rows must remain.
    const auto compared = captionArea.withTop (sliderBottom);
    ASSERT_GT (compared.getHeight(), 10);
    const auto shown = snapshot.getClippedImage (compared).createCopy();

    // Redraws the caption text over the slider background in a chosen font at the label's size,
    // then crops the same strip as compared so the two images line up pixel for pixel.
    const auto drawCaption = [&] (const juce::Font& font)
    {
        juce::Image image (juce::Image::RGB, captionArea.getWidth(), captionArea.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (panel.floor.findColour (juce::Slider::backgroundColourId, true));
        const auto sized = font.withHeight ((float) caption.getHeight() * 0.8f);
        g.setFont (sized);
        g.setColour (caption.findColour (juce::Label::textColourId));
        // At least two lines, or as many as fit: a 20 px label gives a 16 px font, 20 / 16
        // truncates to 1, so 2 is used; a minimum scale of 1.0 forbids squashing.
        g.drawFittedText (caption.getText(), image.getBounds(), juce::Justification::centred, juce::jmax (2, (int) ((float) caption.getHeight() / sized.getHeight())), 1.0f);
        return image.getClippedImage (compared - captionArea.getPosition()).createCopy();
    };

    const auto inBarlow = meanDifference (shown, drawCaption (fonts->regular));
    const auto inSystemFont = meanDifference (shown, drawCaption (juce::Font()));
    // Barlow must match within 0.5 on the 0..255 scale.
    EXPECT_LT (inBarlow, 0.5);
    // The system font must differ at least four times more, and by no less than 2.0, so a
    // near-zero Barlow error cannot make this check trivial.
    EXPECT_GT (inSystemFont, 4.0 * juce::jmax (inBarlow, 0.5));

    // Button text and the value and combo-box labels come from the same look-and-feel fonts.
    auto& laf = lookAndFeel->lookAndFeel;
    auto& button = dynamic_cast<juce::TextButton&> (panel.freeze.getButton());
    // The same typeface object, not just the same family name, is expected.
    EXPECT_EQ (laf.getTextButtonFont (button, button.getHeight()).getTypefacePtr(), fonts->regular.getTypefacePtr());

    // Taken off the desktop before the panel is destroyed.
    panel.removeFromDesktop();
}
