#pragma once

#include <pthread.h>

#include <map>
#include <string>

/** CPU seconds a running thread of this process has used so far. */
double cpuSecondsOfThread (pthread_t thread);

/** CPU seconds the whole process has used so far, its ended threads included, as the system
    accounts them (/proc/self/stat).
*/
double cpuSecondsOfProcess();

/** CPU seconds used so far by each living thread of this process, summed by thread name, as
    the system accounts them (/proc/self/task/<id>/stat).
*/
std::map<std::string, double> cpuSecondsByThreadName();

/** Times each living thread of this process, summed by thread name, has gone to sleep and been
    woken again so far: its voluntary context switches (/proc/self/task/<id>/status).
*/
std::map<std::string, double> wakeUpsByThreadName();

/** How fast each thread's count grew from before to now, per second of the span. */
std::map<std::string, double> ratesSince (const std::map<std::string, double>& before,
                                          const std::map<std::string, double>& now,
                                          double seconds);
