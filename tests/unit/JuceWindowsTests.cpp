// Which widgets count as parts of JUCE's own windows, whose sizes the plug-in's looks leave as
// JUCE makes them: the nearer of a plug-in editor and a JUCE window among the widget and its parents.

#include "framework/look/JuceWindows.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

using cv::pluginCore::belongsToJuceWindow;

namespace
{
    struct Editor : juce::AudioProcessorEditor
    {
        Editor()
            : AudioProcessorEditor (nullptr)
        {
        }

        void paint (juce::Graphics&) override {}
    };

    struct Window : juce::DocumentWindow
    {
        Window()
            : DocumentWindow ("window", juce::Colours::black, 0, false)
        {
        }
    };
} // namespace

TEST (JuceWindowsTest, TheNearerOfEditorAndJuceWindowDecides)
{
    // A window holding an editor, the editor holding a dialog of its own, each with a label.
    Window window;
    Editor editor;
    juce::ResizableWindow dialogInEditor ("dialog", false);
    juce::Label loose, inWindow, inEditor, inDialog;

    window.Component::addAndMakeVisible (inWindow);
    window.Component::addAndMakeVisible (editor);
    editor.addAndMakeVisible (inEditor);
    editor.addAndMakeVisible (dialogInEditor);
    dialogInEditor.Component::addAndMakeVisible (inDialog);

    const struct
    {
        const char* name;
        juce::Component& component;
        bool juceWindow;
    } cases[] {
        { "a widget of no window", loose, false },
        { "the JUCE window itself", window, true },
        { "a widget of the JUCE window", inWindow, true },
        { "the editor inside the window", editor, false },
        { "a widget of that editor", inEditor, false },
        { "a widget of a dialog inside the editor", inDialog, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (belongsToJuceWindow (c.component), c.juceWindow) << c.name;

    // Menus go with the widget that opens them, else with their parent.
    using Options = juce::PopupMenu::Options;
    EXPECT_TRUE (belongsToJuceWindow (Options().withTargetComponent (&inWindow)));
    EXPECT_FALSE (belongsToJuceWindow (Options().withTargetComponent (&inEditor).withParentComponent (&window)));
    EXPECT_TRUE (belongsToJuceWindow (Options().withParentComponent (&inWindow)));
    EXPECT_FALSE (belongsToJuceWindow (Options()));

    editor.removeAllChildren();
    window.Component::removeAllChildren();
}
