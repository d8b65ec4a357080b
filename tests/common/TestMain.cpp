// Runs the tests on the thread that owns JUCE's message manager, as a host's message thread.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

namespace
{
// Under Xvfb without a window manager JUCE provokes harmless X errors; outside a JUCE
// application Xlib's default handler would end the process.
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXErrors);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
