#pragma once

#include <pthread.h>

/** CPU seconds a running thread of this process has used so far. */
double cpuSecondsOfThread (pthread_t thread);
