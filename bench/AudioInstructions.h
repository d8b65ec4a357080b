#pragma once

/** Instructions the audio thread spends per sample and channel, counted by callgrind, with the
    editor closed (the pass-through) and open (the analysis feed). Runs this program again
    under valgrind; prints a note when valgrind is missing.
*/
void benchAudioInstructions (const char* thisProgram);

/** The child's side: processes the blocks that callgrind counts. True when the arguments asked
    for it.
*/
bool runAudioInstructionsChild (int argc, char** argv);
