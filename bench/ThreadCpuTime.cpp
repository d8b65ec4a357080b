#include "ThreadCpuTime.h"

#include <ctime>

double cpuSecondsOfThread (pthread_t thread)
{
    clockid_t clock;
    timespec time {};

    if (pthread_getcpuclockid (thread, &clock) != 0 || clock_gettime (clock, &time) != 0)
        return 0.0;

    return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
}
