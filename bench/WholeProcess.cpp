/*
 * Measures what a piece of work costs, either as a child process or as a call inside this one.
 * RunWholeProcess prepares the argument and environment pointers and the output redirection, takes
 * the start time, spawns, drains the pipe if one was asked for, and then reaps the child together
 * with its resource usage. TimeHere instead subtracts two readings of this process's own usage
 * taken around the call.
 */
#include "WholeProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace quarnel::bench {

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The pointers refer to the strings' own buffers, so texts must stay alive and unmodified until
// the spawn; the closing null is the end mark that posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

CProcessRun RunWholeProcess(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment, bool captureOutput) {
    // Everything the child needs is built before the clock starts.
    std::vector<std::string> arguments = argv;
    // The caller's variables come before the inherited ones, so a lookup that stops at the first
    // match finds the caller's value for a duplicated name.
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    const std::vector<char*> argumentPointers = Pointers(arguments);
    const std::vector<char*> variablePointers = Pointers(variables);
    int out[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the new program; of them, only the copy that dup2
    // makes on standard output survives the exec.
    if (captureOutput && pipe2(out, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // posix_spawn shares this process's memory until the exec instead of copying its page
    // tables, so the start costs the same however many pages the benchmark holds.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }

    CProcessRun run;
    run.started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argumentPointers[0], &actions, nullptr,
                                    argumentPointers.data(), variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "bench: cannot start %s: %s\n", argv[0].c_str(),
                     std::strerror(spawned));
        std::exit(1);
    }
    if (captureOutput) {
        // With the parent's write end still open, the read below would never see end of file.
        close(out[1]);
        char buffer[4096];
        ssize_t n = 0;
        // Drained before the wait, since a child blocked on a full pipe would never exit.
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.times.wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    // A child ended by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s failed\n", argv[0].c_str());
        std::exit(1);
    }
    run.times.user = Seconds(usage.ru_utime);
    run.times.system = Seconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

CTimes TimeHere(const std::function<void()>& work) {
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    return {wall, Seconds(after.ru_utime) - Seconds(before.ru_utime),
            Seconds(after.ru_stime) - Seconds(before.ru_stime)};
}

}  // namespace quarnel::bench
