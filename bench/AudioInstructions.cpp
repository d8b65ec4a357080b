/*
 * Measures, with callgrind, how many instructions the processor's audio work costs, by running
 * this same program again as a child under valgrind. benchAudioInstructions starts that child
 * twice, once per editor mode, passing the child flag and "closed" or "open". main must call
 * runAudioInstructionsChild before anything else, so that the child only prepares a processor,
 * runs one uncounted block and then the counted blocks. --toggle-collect limits counting to
 * processCountedBlocks. The parent reads the total from the output file and divides it by samples
 * times channels.
 */
#include "AudioInstructions.h"

#include "engine/AudioPluginAudioProcessor.h"

#include <cstdio>
#include <cstring>

using namespace cv::ravo;

namespace
{
    constexpr int blockSize = 512;
    constexpr int numChannels = 2;
    // 2000 blocks of 512 samples in 2 channels give the divisor used below: 2000 * 512 * 2 =
    // 2,048,000 samples and channels.
    constexpr int numBlocks = 2000;
    // This must be argv[1] of the child command. With any other first argument
    // runAudioInstructionsChild returns false and main goes on with the normal benchmarks.
    constexpr const char* childFlag = "--audio-instructions-child";

    /** The span that callgrind counts: only the processor's own work per block. */
    __attribute__ ((noinline)) void processCountedBlocks (AudioPluginAudioProcessor& processor,
                                                          juce::AudioBuffer<float>& buffer,
                                                          juce::MidiBuffer& midi)
    {
        // noinline keeps this loop as its own symbol, so the --toggle-collect pattern
        // *processCountedBlocks* can switch collection on and off around it. The same buffer and
        // MIDI buffer are passed in every block.
        for (int i = 0; i < numBlocks; ++i)
            processor.processBlock (buffer, midi);
    }

    /** Ir of the counted span in a callgrind output file, or -1. */
    double readCountedInstructions (const juce::File& file)
    {
        // Takes the first line that starts with "summary:" or "totals:" and parses the number
        // after the colon. For a line "totals: 1234567" the result is 1234567.
        for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
            if (line.startsWith ("summary:") || line.startsWith ("totals:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();

        // If the file has neither line, the result is -1, and the caller divides it like any
        // count.
        return -1.0;
    }
} // namespace

bool runAudioInstructionsChild (int argc, char** argv)
{
    // The child is recognised only by two arguments after the program name: the flag, then the
    // mode.
    if (argc < 3 || std::strcmp (argv[1], childFlag) != 0)
        return false;

    // Any mode word other than "open" runs the closed case.
    const auto editorOpen = std::strcmp (argv[2], "open") == 0;

    // Keeps JUCE initialised for as long as the processor lives in this scope.
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<AudioPluginAudioProcessor> processor (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
    // The rate and block size are set before prepareToPlay, the order a host uses.
    processor->setRateAndBufferSizeDetails (48000.0, blockSize);
    processor->prepareToPlay (48000.0, blockSize);

    if (editorOpen)
    {
        // What a showing display asks for; "ana" is left asleep by the counted thread's work.
        processor->getFFTProcessor().setHop (240);
        // The closed case sets no hop and does not unpause the analysis, so it measures
        // processBlock with the analysis left as prepareToPlay sets it.
        processor->setAnalysisPaused (false);
    }

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    // A fixed seed gives both modes, and every run, the same noise between -0.5 and 0.5.
    juce::Random random (1);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);

    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi); // first-block work stays out of the count
    // The first block has already run above, so its one-off work is outside the counted span.
    processCountedBlocks (*processor, buffer, midi);
    return true;
}

void benchAudioInstructions (const char* thisProgram)
{
    std::printf ("\n== Audio thread: instructions per sample and channel (callgrind), stereo blocks of %d at 48 kHz\n", blockSize);

    // Each mode gets its own child run and its own temporary output file, which is deleted whether
    // or not the run succeeds.
    for (const auto* mode : { "closed", "open" })
    {
        const auto output = juce::File::createTempFile (".callgrind");
        juce::ChildProcess valgrind;
        const juce::StringArray command { "valgrind",
                                          "--tool=callgrind",
                                          "--toggle-collect=*processCountedBlocks*",
                                          "--callgrind-out-file=" + output.getFullPathName(),
                                          thisProgram,
                                          childFlag,
                                          mode };

        // The child may run for up to 600000 ms under valgrind. A failed start, a timeout and a
        // nonzero exit all print the same note and skip that mode.
        if (! valgrind.start (command, 0) || ! valgrind.waitForProcessToFinish (600000) || valgrind.getExitCode() != 0)
        {
            std::printf ("  editor %s: not measured (needs valgrind: apt-get install valgrind)\n", mode);
            output.deleteFile();
            continue;
        }

        const auto instructions = readCountedInstructions (output);
        output.deleteFile();

        // Example: a total of 20,480,000 instructions over 2,048,000 samples and channels prints
        // 10.00.
        std::printf ("  editor %-6s %8.2f instructions per sample and channel\n",
                     mode,
                     instructions / ((double) numBlocks * blockSize * numChannels));
    }
}
