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

        const auto open = line.find ('(');
        const auto close = line.rfind (')');

        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;

        result.name = line.substr (open + 1, close - open - 1);

        std::istringstream fields (line.substr (close + 1));
        std::vector<std::string> values;
        for (std::string value; fields >> value;)
            values.push_back (value);

        if (values.size() < 13)
            return false;

        const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
        result.cpuSeconds = (std::stod (values[11]) + std::stod (values[12])) / ticksPerSecond;
        return true;
    }
} // namespace

double cpuSecondsOfThread (pthread_t thread)
{
    clockid_t clock;
    timespec time {};

    if (pthread_getcpuclockid (thread, &clock) != 0 || clock_gettime (clock, &time) != 0)
        return 0.0;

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

    if (auto* folder = opendir ("/proc/self/task"))
    {
        while (const auto* entry = readdir (folder))
        {
            if (entry->d_name[0] == '.')
                continue;

            StatLine stat;
            if (readStat (std::string ("/proc/self/task/") + entry->d_name + "/stat", stat))
                seconds[stat.name] += stat.cpuSeconds;
        }

        closedir (folder);
    }

    return seconds;
}
