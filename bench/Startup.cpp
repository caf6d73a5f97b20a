// Prints the dialog program's start-up beside that of a bare Qt dialog with the same widgets.
// Each start is a fresh process on the offscreen platform; the preloaded reporter ends it once
// its window is shown, and says when that was. Figures are printed, never judged.
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel;

namespace {

struct CStart {
    double toShown;  // seconds from before the fork to the end of the first expose
    double toExit;   // seconds from before the fork to the process reaped
    std::vector<std::string> widgets;
};

[[noreturn]] void Fail(const std::string& what, const fs::path& errors) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    if (std::FILE* file = std::fopen(errors.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            std::fputs(line, stderr);
        }
        std::fclose(file);
    }
    std::exit(1);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

CStart Start(const char* program, const fs::path& errors) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::freopen(errors.c_str(), "w", stderr);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const std::string report = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(std::string(program) + " failed", errors);
    }

    CStart result{0, std::chrono::duration<double>(end - start).count(), {}};
    bool shown = false;
    std::size_t from = 0;
    while (from < report.size()) {
        const std::size_t to = std::min(report.find('\n', from), report.size());
        const std::string_view line(report.data() + from, to - from);
        if (line.starts_with("shown ")) {
            const std::chrono::steady_clock::time_point at(
                std::chrono::nanoseconds(std::atoll(std::string(line.substr(6)).c_str())));
            result.toShown = std::chrono::duration<double>(at - start).count();
            shown = true;
        } else if (line.starts_with("widget ")) {
            result.widgets.emplace_back(line);
        }
        from = to + 1;
    }
    if (!shown) {
        Fail(std::string(program) + " ended without showing a window", errors);
    }
    return result;
}

// What a user's store holds once the colour scheme dialog has been closed: every role saved.
void SeedStore() {
    CSettingsStore store;
    for (const CColorRoleLayout& layout : kColorRoles) {
        const auto text = [](std::string_view view) {
            return QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size()));
        };
        store.WriteProfileInt(text(layout.section), text(kIndexValue), layout.defaultIndex);
        store.WriteProfileString(text(layout.section), text(kColorValue),
                                 text(layout.defaultColor));
    }
    if (!store.Sync()) {
        std::fprintf(stderr, "bench: cannot write the store at %s\n",
                     store.Location().toLocal8Bit().constData());
        std::exit(1);
    }
}

// A ratio means something only while the bare dialog builds what the main dialog builds.
void CompareWidgets(const fs::path& errors) {
    setenv("QUARNEL_BENCH_WIDGETS", "1", 1);
    const CStart dialog = Start(QUARNEL_DIALOG, errors);
    const CStart bare = Start(QUARNEL_BARE_DIALOG, errors);
    unsetenv("QUARNEL_BENCH_WIDGETS");
    if (dialog.widgets.empty() || dialog.widgets != bare.widgets) {
        std::fprintf(stderr, "bench: the bare dialog's widgets differ from the main dialog's\n");
        for (const auto& [name, list] :
             {std::pair{"main dialog", &dialog.widgets}, std::pair{"bare dialog", &bare.widgets}}) {
            std::fprintf(stderr, "%s:\n", name);
            for (const std::string& line : *list) {
                std::fprintf(stderr, "  %s\n", line.c_str());
            }
        }
        std::exit(1);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Line(const char* figure, double value, const char* unit, const char* goal) {
    std::printf("%-58s %12.3f %-6s %s\n", figure, value, unit, goal);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = 6 * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);

    std::string pattern = (fs::temp_directory_path() / "quarnel-startup.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const fs::path errors = work / "stderr.txt";
    // The user's own store stays untouched; the store and the reporter reach both programs.
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LD_PRELOAD", QUARNEL_SHOWN_REPORTER, 1);
    SeedStore();
    CompareWidgets(errors);

    std::vector<double> dialogShown;
    std::vector<double> bareShown;
    std::vector<double> dialogExit;
    std::vector<double> bareExit;
    for (int i = 0; i < starts; ++i) {
        const CStart dialog = Start(QUARNEL_DIALOG, errors);
        const CStart bare = Start(QUARNEL_BARE_DIALOG, errors);
        dialogShown.push_back(dialog.toShown);
        bareShown.push_back(bare.toShown);
        dialogExit.push_back(dialog.toExit);
        bareExit.push_back(bare.toExit);
    }
    fs::remove_all(work);

    std::printf("Start-up on the offscreen platform, median of %d starts each\n", starts);
    Line("main dialog, process start to dialog shown: wall", Median(dialogShown) * 1e3, "ms", "");
    Line("bare Qt dialog of the same widgets, start to shown: wall", Median(bareShown) * 1e3, "ms",
         "");
    Line("main dialog start-up: ratio to the bare Qt dialog",
         Median(dialogShown) / Median(bareShown), "x", "goal <= 1.3");
    Line("main dialog, start to exit: ratio to the bare dialog",
         Median(dialogExit) / Median(bareExit), "x", "");
    return 0;
}
