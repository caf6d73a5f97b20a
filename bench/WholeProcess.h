#pragma once

#include "Contest.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quarnel::bench {

// One program run end to end, as a user pays for it: from before the spawn to the child
// reaped, with the processor time and peak memory the system accounted to it (wait4). The
// peak is at least this process's own peak at the spawn, which the exec carries over: measure
// memory before holding much.
struct CProcessRun {
    CTimes times;
    long peakKilobytes = 0;
    std::chrono::steady_clock::time_point started;
    std::string output;  // its standard output, when asked for
};

// Runs argv[0] with the given arguments and extra environment ("NAME=value"); its standard
// output goes to /dev/null unless captured. A program that fails ends the benchmark with its
// name, since a figure of a failed run would mean nothing.
CProcessRun RunWholeProcess(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment = {},
                            bool captureOutput = false);

// Times work done inside this process, with the processor time it took.
CTimes TimeHere(const std::function<void()>& work);

}  // namespace quarnel::bench
