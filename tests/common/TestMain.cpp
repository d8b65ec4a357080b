// Runs the tests on the thread that owns JUCE's message manager, as a host's message thread,
// with a private home and temporary folder so that no test reads or writes the user's real
// settings or another run's scratch files, and with no way out to the network.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "IsolatedEnvironment.h"

#include <X11/Xlib.h>

namespace
{
    // Under Xvfb without a window manager JUCE provokes harmless X errors; outside a JUCE
    // application Xlib's default handler would end the process.
    int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    const ravo::test::PrivateRunFolder folder;
    ravo::test::keepWebRequestsOnThisMachine();

    XInitThreads();
    XSetErrorHandler (ignoreXErrors);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
