// The update notice on its own: its layout, fonts and colours, and a look at it
// (out/test-artefacts/update-notice.png).

#include "TestArtefacts.h"
#include "framework/look/LookAndFeel.h"
#include "framework/update/UpdateChangeLogComponent.h"

#include <gtest/gtest.h>

namespace
{
    using cv::pluginCore::DisplayTextComponent;
    using cv::pluginCore::UpdateChangeLogComponent;

    /** The notice in the framework look and feel, as a 1000 x 550 editor shows it. */
    struct Notice
    {
        // The look and feel is set before the change log; the colour test relies on it to give the
        // view its box colours.
        Notice()
        {
            notice.setLookAndFeel (&lookAndFeel);
            notice.setChangeLog ("Version 1.0.2\n- Faster scrolling at large FFT sizes\n- The read-out follows the mouse more closely");
        }

        ~Notice() { notice.setLookAndFeel (nullptr); }

        // The text editor inside the change-log view, whose font and colours the tests read.
        juce::TextEditor& text() { return notice.getChangeLogView().getEditor(); }

        cv::pluginCore::LookAndFeel lookAndFeel;
        UpdateChangeLogComponent notice;
    };

    TEST (UpdateNotice, LaysOutTheBoxInProportionToTheEditor)
    {
        Notice f;
        // Before any layout the font is arial at 12; once the notice has a size it follows that
        // size.
        EXPECT_EQ (f.text().getFont().getTypefaceName(), "arial");
        EXPECT_FLOAT_EQ (f.text().getFont().getHeight(), 12.0f);

        f.notice.setBounds (0, 0, 1000, 550);

        // At 1000 x 550 the box is 640 wide from x = 180, which centres it: 180 + 640 + 180 =
        // 1000.
        EXPECT_EQ (f.notice.getTitle().getBounds(), juce::Rectangle<int> (180, 112, 640, 39));
        EXPECT_EQ (f.notice.getChangeLogView().getBounds(), juce::Rectangle<int> (180, 164, 640, 221));

        const auto close = f.notice.getCloseButton().getBounds();
        const auto download = f.notice.getDownloadButton().getBounds();
        EXPECT_EQ (close.getY(), 398);
        EXPECT_EQ (close.getHeight(), 39);
        EXPECT_EQ (close.getRight(), 820);
        EXPECT_EQ (download.getY(), 398);
        // The download button sits left of close with a 39-pixel gap, the same as the title and
        // button heights.
        EXPECT_EQ (download.getRight(), close.getX() - 39);
        EXPECT_GT (download.getWidth(), close.getWidth()); // each as wide as its text

        // After layout the font is the default sans serif at 19.5, in proportion to the editor.
        EXPECT_FLOAT_EQ (f.text().getFont().getHeight(), 19.5f);
        EXPECT_EQ (f.text().getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

        // Too small for everything: nothing gets a negative size.
        f.notice.setBounds (0, 0, 12, 9);

        // At 12 x 9 the margins exceed the space, yet every child must keep a width and height of
        // at least 0.
        for (auto* child : f.notice.getChildren())
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    }

    TEST (UpdateNotice, DerivesTheTextColoursFromTheBoxColourWhenALookAndFeelGivesOne)
    {
        Notice f;
        // With the framework look, the view and its editor share the same dark background and
        // light text.
        EXPECT_EQ (f.notice.getChangeLogView().findColour (DisplayTextComponent::backgroundColourId).getARGB(), 0xff0f0f0fu);
        EXPECT_EQ (f.notice.getChangeLogView().findColour (DisplayTextComponent::textColourId).getARGB(), 0xffcfcfcfu);
        EXPECT_EQ (f.text().findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xff0f0f0fu);
        EXPECT_EQ (f.text().findColour (juce::TextEditor::textColourId).getARGB(), 0xffcfcfcfu);

        // Giving the notice a box colour derives the editor's own: a background 10% darker and
        // text contrasting by 0.8.
        f.notice.setColour (UpdateChangeLogComponent::backgroundColourId, juce::Colour (0xffeeeeee));
        EXPECT_EQ (f.text().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xffeeeeee).darker (0.1f));
        EXPECT_EQ (f.text().findColour (juce::TextEditor::textColourId), juce::Colour (0xffeeeeee).contrasting (0.8f));

        // A look and feel without the box colour leaves the text view's own colours alone.
        juce::LookAndFeel_V4 plain;
        UpdateChangeLogComponent bare;
        bare.setLookAndFeel (&plain);
        // LookAndFeel_V4 gives no box colour, so neither view colour is specified.
        EXPECT_FALSE (bare.getChangeLogView().isColourSpecified (DisplayTextComponent::backgroundColourId));
        EXPECT_FALSE (bare.getChangeLogView().isColourSpecified (DisplayTextComponent::textColourId));
        bare.setLookAndFeel (nullptr);
    }

    TEST (UpdateNotice, VeilsTheEditorAndDrawsTheBox)
    {
        Notice f;
        f.notice.setBounds (0, 0, 1000, 550);

        juce::Image picture (juce::Image::ARGB, 1000, 550, true);
        {
            juce::Graphics g (picture);
            g.fillAll (juce::Colour (0xff2a6f97)); // stands for the editor below
            f.notice.paintEntireComponent (g, true);
        }

        // The veil is black at alpha 102 of 255 laid over the editor colour; (20, 20) lies outside
        // the box.
        const auto veiled = juce::Colour (0xff2a6f97).overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 102));
        EXPECT_EQ (picture.getPixelAt (20, 20).toString(), veiled.toString());
        EXPECT_EQ (picture.getPixelAt (160, 300).getARGB(), 0xff111111u); // box, left of the text
        EXPECT_EQ (picture.getPixelAt (500, 374).getARGB(), 0xff0f0f0fu); // text view, below the text

        // writeArtefact returns true once the look at the notice has been saved.
        EXPECT_TRUE (ravo::test::writeArtefact (picture, "update-notice.png"));
    }
} // namespace
