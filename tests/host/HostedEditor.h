#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace ravo::test
{
    /** The hosted plug-in's editor in a top-level window of its own, as a host shows it.

        The plug-in draws into its own X window embedded in this one, so pictures of it are taken
        from the X server, not from JUCE. The editor is deleted while still on the desktop.
    */
    class HostedEditor
    {
    public:
        explicit HostedEditor (juce::AudioPluginInstance&, juce::Point<int> position = { 40, 40 });
        ~HostedEditor();

        bool isOpen() const noexcept { return editor != nullptr; }
        juce::AudioProcessorEditor& getEditor() { return *editor; }

        /** Asks for a new size as a host does when its window is resized. */
        void setSize (int width, int height);

        /** What the window shows on the screen now. */
        juce::Image capture() const;

        /** Moves the X server's pointer to this point of the editor, as a user's hand does. */
        void movePointerTo (juce::Point<int> point) const;

        /** Gives the window the keyboard focus as a window manager does when the user brings it
            to the front: the windows under the pointer inside it hear of it too.
        */
        void focus() const;

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** Threads of this process with this name (as the system knows them). */
    int countThreadsNamed (const juce::String& name);

    /** Waits, without running the message loop, until no thread of this process has this name:
        a thread that has left its loop is still listed for a moment after it was stopped. False
        when one is still there when the time is up.
    */
    bool waitUntilNoThreadNamed (const juce::String& name, int timeoutMs = 5000);

    /** CPU seconds used so far by the living threads of this process, summed by thread name. */
    std::map<juce::String, double> cpuSecondsByThreadName();

    /** Runs the message loop for this long. */
    void pump (int milliseconds);

    /** Runs the message loop until the condition holds or the time is up; the condition's last value. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000);

    /** out/test-artefacts/, made when missing. */
    juce::File artefactsFolder();
} // namespace ravo::test
