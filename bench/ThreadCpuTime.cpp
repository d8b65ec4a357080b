/*
 * Measures CPU time and sleep counts of this process and its threads on Linux. cpuSecondsOfThread
 * asks the thread's own CPU clock; everything else parses text from /proc. readStat takes the name
 * and tick counts from one stat line, forEachThread walks /proc/self/task, and the two by-name
 * functions add up every thread under its name, so threads that share a name pool together.
 * ratesSince turns two such snapshots into per-second rates.
 */
#include "ThreadCpuTime.h"

#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace
{
    struct StatLine
    {
        std::string name;
        double cpuSeconds = 0.0;
    };

    /** The name and user + system time of a /proc stat file: the name stands in parentheses
        (and may hold blanks and parentheses itself); utime and stime are the 12th and 13th
        fields after it.
    */
    bool readStat (const std::string& path, StatLine& result)
    {
        std::ifstream file (path);
        std::string line;

        if (! std::getline (file, line))
            return false;

        // rfind for the closing parenthesis keeps a name holding ')' whole; the opening one is the
        // first '(' on the line.
        const auto open = line.find ('(');
        const auto close = line.rfind (')');

        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;

        // For "1234 (audio) S ..." the name is "audio".
        result.name = line.substr (open + 1, close - open - 1);

        std::istringstream fields (line.substr (close + 1));
        std::vector<std::string> values;
        for (std::string value; fields >> value;)
            values.push_back (value);

        // values[12] is needed, so fewer than 13 fields is a malformed line.
        if (values.size() < 13)
            return false;

        const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
        // Times are in clock ticks: with 100 ticks per second, 250 user and 50 system ticks give
        // 3.0 seconds.
        result.cpuSeconds = (std::stod (values[11]) + std::stod (values[12])) / ticksPerSecond;
        return true;
    }

    /** Calls fn with the path of each living thread's folder in /proc/self/task. */
    template <typename Fn>
    void forEachThread (Fn&& fn)
    {
        if (auto* folder = opendir ("/proc/self/task"))
        {
            // Skips "." and ".."; every other entry names a thread.
            while (const auto* entry = readdir (folder))
                if (entry->d_name[0] != '.')
                    fn (std::string ("/proc/self/task/") + entry->d_name);

            closedir (folder);
        }
    }
} // namespace

double cpuSecondsOfThread (pthread_t thread)
{
    clockid_t clock;
    timespec time {};

    // A thread that has ended, or any failed call, reads as 0.
    if (pthread_getcpuclockid (thread, &clock) != 0 || clock_gettime (clock, &time) != 0)
        return 0.0;

    // 1 s and 500000000 ns give 1.5.
    return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
}

double cpuSecondsOfProcess()
{
    StatLine stat;
    return readStat ("/proc/self/stat", stat) ? stat.cpuSeconds : 0.0;
}

std::map<std::string, double> cpuSecondsByThreadName()
{
    std::map<std::string, double> seconds;

    forEachThread ([&] (const std::string& thread)
                   {
        StatLine stat;
        if (readStat (thread + "/stat", stat))
            seconds[stat.name] += stat.cpuSeconds; });

    return seconds;
}

std::map<std::string, double> wakeUpsByThreadName()
{
    std::map<std::string, double> wakeUps;

    forEachThread ([&] (const std::string& thread)
                   {
        std::ifstream status (thread + "/status");
        std::string name;
        // -1 marks a missing line, so a thread without one is left out rather than counted as 0.
        double switches = -1.0;

        for (std::string line; std::getline (status, line);)
        {
            if (line.rfind ("Name:", 0) == 0)
                name = line.substr (line.find_first_not_of (" \t", 5));
            else if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                switches = std::stod (line.substr (24));
        }

        if (! name.empty() && switches >= 0.0)
            wakeUps[name] += switches; });

    return wakeUps;
}

std::map<std::string, double> ratesSince (const std::map<std::string, double>& before,
                                          const std::map<std::string, double>& now,
                                          double seconds)
{
    std::map<std::string, double> rates;

    for (const auto& [name, count] : now)
        rates[name] = (count - (before.count (name) != 0 ? before.at (name) : 0.0)) / seconds;

    return rates;
}
