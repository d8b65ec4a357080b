// The about panel: its texts, its layout (a picture of it is kept as
// out/test-artefacts/about-panel.png), the link narrowed to its text, and clicks, delivered as
// the window system delivers them: the link opens the maker's site, any click closes the panel.

#include "RavoEditorTestHelpers.h"
#include "TestArtefacts.h"

#include "editor/AboutComponent.h"
#include "editor/MainComponent.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::AboutComponent;
    using R = juce::Rectangle<int>;

    /** The panel's labels, in the order it adds them. */
    enum class Row
    {
        // Each value is used as a child index by labelOf, so this order must match the order in
        // which the panel adds its labels.
        name,
        aboutText,
        credits,
        year,
        link
    };

    juce::Label& labelOf (AboutComponent& panel, Row row)
    {
        // The label is found by its position among the panel's children, not by name or ID, so if
        // the panel changes the order it adds children in, every row check reads the wrong label.
        auto* label = dynamic_cast<juce::Label*> (panel.getChildComponent ((int) row));
        EXPECT_NE (label, nullptr);
        return *label;
    }

    /** The plug-in's editor with its main component, on the screen. */
    struct EditorOnScreen
    {
        // The processor's editor is created and prepared, and references are then taken to the
        // main component and about panel that the editor owns; each initializer uses the member
        // before it, so the member declaration order below must stay as it is.
        EditorOnScreen()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<cv::ravo::AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
            , main (editor->getMainComponent())
            , panel (main.getAboutPanel())
        {
            // The panel's link opener is replaced so that a click on the link only records the URL
            // it would open and does not start a browser.
            panel.openLink = [this] (const juce::URL& url)
            { opened.add (url.toString (true)); };
        }

        ~EditorOnScreen()
        {
            // The processor is told that its editor is going away before the editor member is
            // destroyed; members are destroyed in reverse order, so the editor goes before the
            // processor that created it.
            processor->editorBeingDeleted (editor.get());
        }

        void putOnScreen()
        {
            editor->setTopLeftPosition (100, 100);
            // Adding the editor to the desktop gives it a native peer, and clickAt needs that peer
            // to send its mouse events.
            editor->addToDesktop (0);
            editor->setVisible (true);
            runFor (20);
        }

        /** A left click at this point of component, through the window's peer. */
        void clickAt (juce::Component& component, juce::Point<int> point)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            // The point is converted from the target component's coordinates to the editor's,
            // because the peer takes positions relative to its top-level component.
            const auto position = editor->getLocalPoint (&component, point).toFloat();
            // Each click is stamped one second later than the one before (1000 ms times the
            // running click count), so two clicks never fall close enough together to count as a
            // double click.
            const auto time = juce::Time::currentTimeMillis() + 1000 * ++clicks; // never a double click

            // A press with the left button held and a release with no buttons 10 ms later, at the
            // same spot, reach the panel as an ordinary click on whatever child lies under that
            // point.
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f, time);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, time + 10);
        }

        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<cv::ravo::AudioPluginAudioProcessorEditor> editor;
        cv::ravo::MainComponent& main;
        AboutComponent& panel;
        // The URLs the panel asked to open, in the order it asked for them; each case clears this
        // list first.
        juce::StringArray opened;
        int clicks = 0;
    };
} // namespace

TEST (AboutComponent, ShowsNameVersionCreditsYearAndTheSitesHost)
{
    EditorOnScreen f;

    EXPECT_EQ (labelOf (f.panel, Row::name).getText(), "RAVO");
    EXPECT_EQ (labelOf (f.panel, Row::aboutText).getText(), f.processor->getAboutText());
    EXPECT_EQ (juce::StringArray::fromLines (labelOf (f.panel, Row::credits).getText()).size(), 2);
    EXPECT_TRUE (labelOf (f.panel, Row::year).getText().contains ("2025"));
    EXPECT_TRUE (labelOf (f.panel, Row::year).getText().contains ("Corvel"));
    EXPECT_EQ (labelOf (f.panel, Row::link).getText(), "www.corvel.audio");
    EXPECT_EQ (AboutComponent::getMakerSite().toString (true), "https://www.corvel.audio");

    // The year row is set at its bottom left, while the name is centred in its tall row.
    EXPECT_EQ (labelOf (f.panel, Row::year).getJustificationType(), juce::Justification (juce::Justification::bottomLeft));
    EXPECT_EQ (labelOf (f.panel, Row::name).getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (labelOf (f.panel, Row::link).getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (AboutComponent, LaysOutTheRowsAndNarrowsTheLinkToItsText)
{
    EditorOnScreen f;
    auto& panel = f.panel;

    // At 800 x 600 each row leaves 18 px on the left and on the right (18 + 764 + 18 = 800), and
    // the year row ends 18 px above the bottom (554 + 28 = 582); the rows overlap, since the name
    // row ends at 270 while the about text starts at 252.
    panel.setSize (800, 600);
    EXPECT_EQ (labelOf (panel, Row::year).getBounds(), R (18, 554, 764, 28));
    EXPECT_EQ (labelOf (panel, Row::name).getBounds(), R (18, 102, 764, 168));
    EXPECT_EQ (labelOf (panel, Row::aboutText).getBounds(), R (18, 252, 764, 45));
    EXPECT_EQ (labelOf (panel, Row::credits).getBounds(), R (18, 279, 764, 90));

    // The link row is (18, 369, 764, 45) before it is narrowed about its centre to its text.
    const auto linkWidthMatchesItsText = [&]
    {
        auto& label = labelOf (panel, Row::link);
        const auto bounds = label.getBounds();
        EXPECT_EQ (bounds.getY(), 369);
        EXPECT_EQ (bounds.getHeight(), 45);
        // The link stays centred about x = 400, half of the 800 px width, after it is narrowed.
        EXPECT_NEAR (bounds.getCentreX(), 400, 1);

        const auto textWidth = label.getLookAndFeel().getLabelFont (label).getStringWidthFloat (label.getText());
        // The link's width may differ from its text width by up to 5 % plus 2 px; for a 100 px
        // text that allows 93 to 107.
        EXPECT_NEAR ((float) bounds.getWidth(), textWidth, textWidth * 0.05f + 2.0f);
        return bounds.getWidth();
    };

    const auto widthInPluginLook = linkWidthMatchesItsText();

    // Another look and feel sets the link in another font: it is narrowed again.
    juce::LookAndFeel_V4 otherLook;
    panel.setLookAndFeel (&otherLook);
    EXPECT_NE (linkWidthMatchesItsText(), widthInPluginLook);
    // Passing nullptr removes the panel's own look and feel so that it inherits the one from its
    // parent again, leaving later checks unaffected.
    panel.setLookAndFeel (nullptr);

    // Very small panels give rows of no height, never negative ones.
    for (const auto& size : { juce::Point<int> (800, 19), juce::Point<int> (3, 2), juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        panel.setSize (size.x, size.y);

        for (auto* child : panel.getChildren())
            EXPECT_GE (child->getHeight(), 0);
    }

    // A look at it, as it shows in a 1050 x 900 editor.
    panel.setBounds (f.main.getLocalBounds());
    EXPECT_TRUE (ravo::test::writeArtefact (panel.createComponentSnapshot (panel.getLocalBounds()), "about-panel.png"));
}

TEST (AboutComponent, MainComponentShowsItOverEverythingAndAnyClickClosesIt)
{
    CV_SKIP_WITHOUT_SCREEN();

    EditorOnScreen f;
    f.putOnScreen();
    auto& panel = f.panel;
    EXPECT_FALSE (panel.isVisible());

    f.main.showAboutPanel();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), f.main.getLocalBounds());
    // A higher child index is painted later, so the panel is drawn over the spectrogram.
    EXPECT_GT (f.main.getIndexOfChildComponent (&panel), f.main.getIndexOfChildComponent (&f.main.getSpectrogram()));

    const auto linkBounds = labelOf (panel, Row::link).getBounds();

    struct Case
    {
        const char* where;
        juce::Point<int> point;
        bool opensSite;
    };

    // The click 5 px to the left of the narrowed link is still on the link's row, so it would open
    // the site if the link kept the full row width.
    const Case cases[] = {
        { "background", { 30, panel.getHeight() / 2 }, false },
        { "name", labelOf (panel, Row::name).getBounds().getCentre(), false },
        { "year line", labelOf (panel, Row::year).getBounds().getCentre().withX (40), false },
        { "beside the link's text", { linkBounds.getX() - 5, linkBounds.getCentreY() }, false },
        { "link's text", linkBounds.getCentre(), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        f.opened.clear();
        // The panel is opened again for each case, because every click is expected to hide it.
        f.main.showAboutPanel();

        f.clickAt (panel, c.point);

        EXPECT_FALSE (panel.isVisible());
        // Only the click on the link's text may record a URL, and it must record exactly one.
        EXPECT_EQ (f.opened, c.opensSite ? juce::StringArray ("https://www.corvel.audio") : juce::StringArray());
    }
}
