// Feeds arbitrary bytes to the real processor's state loader, as a damaged or hostile host
// project would, and checks that the processor keeps working afterwards.

#include "FuzzTarget.h"
#include "common/IsolatedEnvironment.h"
#include "engine/AudioPluginAudioProcessor.h"

#include <cmath>
#include <iostream>

namespace
{
    struct Fixture
    {
        // A private home and temporary folder, so a fuzzing run never touches the user's settings or
        // presets, nor another run's files.
        ravo::test::PrivateRunFolder folder;
        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<juce::AudioProcessor> processor { createPluginFilter() };
    };
} // namespace

using ravo::fuzz::check;
using ravo::fuzz::fixture;

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fixture<Fixture>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = *fixture<Fixture>().processor;
    processor.setStateInformation (data, (int) size);

    for (auto* parameter : processor.getParameters())
        check (std::isfinite (parameter->getValue()) && parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f);

    // Whatever came in, what the processor saves now must load back into it unchanged.
    juce::MemoryBlock saved, again;
    processor.getStateInformation (saved);
    check (saved.getSize() > 8);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    processor.getStateInformation (again);

    if (again != saved)
    {
        // Shown in the log next to the input that libFuzzer keeps.
        std::cerr << "Saved state changed when loaded back:\n"
                  << juce::String::fromUTF8 (saved.begin() + 8, (int) saved.getSize() - 9) << "\n"
                  << juce::String::fromUTF8 (again.begin() + 8, (int) again.getSize() - 9) << "\n";
        check (false);
    }

    return 0;
}
