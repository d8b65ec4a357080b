#pragma once

/** The editor row: the real editor in a window on the X display, fed by an audio thread at the
    pace of real time, with the process's CPU time per thread as the system accounts it, beside
    the same host without the editor. Needs an X server (run under xvfb-run with a screen of at
    least 3840x2160 for the host scale of 2).
*/
void benchEditor (double seconds);
