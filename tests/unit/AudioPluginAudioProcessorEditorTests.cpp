// The plug-in's editor: the sizes of the two views, the colour map and "2x" it hands on, the
// shared look and feel, and what it stops when it goes.

#include "RavoEditorTestHelpers.h"

#include "editor/look/PluginLookAndFeel.h"

namespace
{
    using namespace cv::testing;
    using cv::ravo::AudioPluginAudioProcessorEditor;
    using cv::ravo::PluginLookAndFeel;

    // Pairs a prepared processor with the editor it creates; the destructor tells the processor
    // only if the editor still exists, since a test may have reset it already.
    struct Instance
    {
        Instance()
            : processor (makePreparedProcessor())
            , editor (dynamic_cast<AudioPluginAudioProcessorEditor*> (processor->createEditorIfNeeded()))
        {
        }

        ~Instance()
        {
            if (editor != nullptr)
                processor->editorBeingDeleted (editor.get());
        }

        // Copies of a ValueTree share their data, so properties set on the returned tree reach the
        // processor's own view state.
        juce::ValueTree view() { return processor->getUIView().tree; }

        void setView (const juce::Identifier& key, const juce::var& value)
        {
            view().setProperty (key, value, nullptr);
            runFor (20); // Value listeners hear of it on a later turn of the loop
        }

        // Formats the size as "W x H" so that failure messages are easy to read.
        juce::String sizeOf() const { return juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()); }

        std::unique_ptr<cv::ravo::AudioPluginAudioProcessor> processor;
        std::unique_ptr<AudioPluginAudioProcessorEditor> editor;
    };

    class PluginEditorViews : public ::testing::Test
    {
    protected:
        // Members are constructed in declaration order, so freshSettings exists before settings is
        // constructed.
        FreshSettings freshSettings;
        cv::pluginCore::PluginGlobalSettings settings;
    };
} // namespace

TEST_F (PluginEditorViews, EachViewGoesBackToItsOwnSizeAndRatio)
{
    Instance i;
    // The normal view holds a ratio of 1.818, the same as 1000 / 550.
    EXPECT_EQ (i.editor->getFixedAspectRatio(), 1.818);

    // Bounds are stored as "x y width height" strings.
    i.setView ("CLEAN_BOUNDS", "0 0 1200 300");
    i.setView ("CLEAN_VIEW_MODE", true);
    EXPECT_EQ (i.sizeOf(), "1200 x 300");
    // A ratio of 0 means no fixed ratio; the clean view clears it on the editor and on its
    // constrainer as well.
    EXPECT_EQ (i.editor->getFixedAspectRatio(), 0.0);
    EXPECT_EQ (i.editor->getConstrainer()->getFixedAspectRatio(), 0.0);

    i.setView ("NORMAL_BOUNDS", "0 0 1000 550");
    i.setView ("CLEAN_VIEW_MODE", false);
    EXPECT_EQ (i.sizeOf(), "1000 x 550");
    EXPECT_EQ (i.editor->getConstrainer()->getFixedAspectRatio(), 1.818);
}

TEST_F (PluginEditorViews, FirstCleanViewKeepsTheSizeAndRemembersTheNextOne)
{
    Instance i;
    const auto before = i.sizeOf();

    i.setView ("CLEAN_VIEW_MODE", true);
    // The first clean view, with no stored clean bounds, keeps the current size.
    EXPECT_EQ (i.sizeOf(), before);
    EXPECT_EQ (i.editor->getConstrainer()->getFixedAspectRatio(), 0.0);

    i.editor->setSize (700, 400);
    // Resizing in the clean view stores the bounds both in this instance's view state and in the
    // global settings.
    EXPECT_EQ (i.view()["CLEAN_BOUNDS"].toString(), "0 0 700 400");
    EXPECT_EQ (settings.getProperty ("latestCleanViewBounds").toString(), "0 0 700 400");

    // A new instance without a clean size of its own takes the user's last one.
    Instance other;
    // A second instance created now takes the clean bounds from the global settings.
    EXPECT_EQ (other.view()["CLEAN_BOUNDS"].toString(), "0 0 700 400");
}

TEST_F (PluginEditorViews, ResizingTheNormalViewStoresItsBoundsAndCopiesTheCleanOnes)
{
    Instance i;
    i.setView ("CLEAN_BOUNDS", "0 0 1200 300");

    // 900 x 495 keeps the normal ratio (900 / 495 = 1.818); the instance's clean bounds are copied
    // to the global settings too.
    i.editor->setSize (900, 495);
    EXPECT_EQ (i.view()["NORMAL_BOUNDS"].toString(), "0 0 900 495");
    EXPECT_EQ (i.view()["CLEAN_BOUNDS"].toString(), "0 0 1200 300");
    EXPECT_EQ (settings.getProperty ("latestCleanViewBounds").toString(), "0 0 1200 300");
}

TEST_F (PluginEditorViews, CleanViewHidesTheCornerResizerOfEveryOpenEditor)
{
    Instance first, second;
    const auto resizerColour = [] (Instance& i)
    { return i.editor->getLookAndFeel().findColour (PluginLookAndFeel::cornerResizerColourId); };

    EXPECT_NE (dynamic_cast<PluginLookAndFeel*> (&first.editor->getLookAndFeel()), nullptr);
    // The resizer starts half-transparent grey (0x80808080) and is hidden by becoming fully
    // transparent (0x00ffffff).
    EXPECT_EQ (resizerColour (second), juce::Colour (0x80808080));

    first.setView ("CLEAN_VIEW_MODE", true);
    EXPECT_EQ (resizerColour (first), juce::Colour (0x00ffffff));
    // The look and feel is shared, so switching one editor to the clean view hides the resizer in
    // both.
    EXPECT_EQ (resizerColour (second), juce::Colour (0x00ffffff));

    first.setView ("CLEAN_VIEW_MODE", false);
    EXPECT_EQ (resizerColour (second), juce::Colour (0x80808080));
}

TEST_F (PluginEditorViews, HandsTheChosenColourMapToTheBuilderOnlyWhenItDiffers)
{
    Instance i;
    auto& builder = i.processor->getImageBuilder();

    builder.setColourMap (std::make_unique<cv::ravo::ColourMap> (9));
    const auto turbo = builder.getColourMap();
    setParameter (*i.processor, "colourMap", 9.0f);
    // The builder keeps the same colour map object when the chosen index equals the index of the
    // map already in use.
    EXPECT_EQ (builder.getColourMap(), turbo) << "the map in use is kept";

    setParameter (*i.processor, "colourMap", 3.0f);
    EXPECT_EQ (builder.getColourMap()->index, 3);

    // The empty choices after the 46 maps give the first one.
    setParameter (*i.processor, "colourMap", 46.0f);
    EXPECT_EQ (builder.getColourMap()->index, 0);
}

TEST_F (PluginEditorViews, DoubleResolutionNeeds2xAndAHighDensityDisplay)
{
    Instance i;
    auto& display = i.editor->getMainComponent().getSpectrogram();
    auto& detector = i.editor->getMoveDetector();

    setParameter (*i.processor, "hiDPI", 1.0f);
    EXPECT_FALSE (display.isHiDPI());

    // Double resolution turns on only when the parameter is on and the detector reports a
    // high-density display; turning off either one turns it off.
    i.editor->retinaDisplayChanged (detector, true);
    EXPECT_TRUE (display.isHiDPI());

    setParameter (*i.processor, "hiDPI", 0.0f);
    EXPECT_FALSE (display.isHiDPI());

    setParameter (*i.processor, "hiDPI", 1.0f);
    i.editor->retinaDisplayChanged (detector, false);
    EXPECT_FALSE (display.isHiDPI());
}

TEST_F (PluginEditorViews, ClosingPausesTheFeedAndStopsTheImageThread)
{
    CV_SKIP_WITHOUT_SCREEN();

    Instance i;
    i.editor->setTopLeftPosition (60, 60);
    i.editor->addToDesktop (0);
    i.editor->setVisible (true);

    auto& builder = i.processor->getImageBuilder();
    EXPECT_TRUE (runUntil ([&]
                           { return builder.isThreadRunning(); }));
    EXPECT_FALSE (i.processor->isAnalysisPaused());

    // Closing the editor pauses the analysis feed and stops the image builder's thread; the reset
    // means the destructor will skip its own call.
    i.processor->editorBeingDeleted (i.editor.get());
    i.editor.reset();
    EXPECT_TRUE (i.processor->isAnalysisPaused());
    EXPECT_FALSE (builder.isThreadRunning());
}

TEST_F (PluginEditorViews, AVersionCheckEndingInTheCleanViewIsLeftToTheNextEditor)
{
    settings.setProperty ("checkForUpdates", "0"); // this editor starts no check of its own
    Instance i;
    cv::pluginCore::UpdateChecker checker (*i.processor);

    i.setView ("CLEAN_VIEW_MODE", true);
    // A version check that finishes while the clean view shows leaves lastVersionCheck unset; the
    // same check after returning to the normal view records it.
    i.editor->versionCheckFinished (checker, false, 0);
    EXPECT_TRUE (settings.getProperty ("lastVersionCheck").isVoid());

    i.setView ("CLEAN_VIEW_MODE", false);
    i.editor->versionCheckFinished (checker, false, 0);
    EXPECT_FALSE (settings.getProperty ("lastVersionCheck").toString().isEmpty());
}

TEST_F (PluginEditorViews, HoldsNoTextEditorUntilSomebodyTypes)
{
    // Each text editor follows the mouse over the whole desktop, which keeps JUCE polling the
    // pointer ten times a second for as long as one exists.
    Instance i;
    // No TextEditor may exist anywhere in the editor's component tree before anything is typed.
    EXPECT_EQ (findDescendant<juce::TextEditor> (*i.editor), nullptr);
}
