// Prints the dialog program's start-up beside that of a bare Qt dialog with the same widgets,
// and beneath both the floors: a bare Qt Core program and a bare process. Each start is a
// fresh process on the offscreen platform; the preloaded reporter ends a dialog program once
// its window is shown, and says when that was. Figures are printed, never judged.
#include "Contest.h"
#include "WholeProcess.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"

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
using namespace quarnel::bench;

namespace {

// Seconds from before the fork to the end of the program's first expose, which the reporter
// prints; with the reporter's list of widgets, when asked for.
struct CStart {
    double toShown = 0;
    std::vector<std::string> widgets;
};

CStart Start(const char* program, bool listWidgets) {
    // The offscreen platform's warning that it cannot resize a window is no failure.
    std::vector<std::string> environment = {std::string("LD_PRELOAD=") + QUARNEL_SHOWN_REPORTER,
                                            "QT_LOGGING_RULES=default.warning=false"};
    if (listWidgets) {
        environment.emplace_back("QUARNEL_BENCH_WIDGETS=1");
    }
    const CProcessRun run = RunWholeProcess({program}, environment, true);
    CStart result;
    bool shown = false;
    std::size_t from = 0;
    const std::string& report = run.output;
    while (from < report.size()) {
        const std::size_t to = std::min(report.find('\n', from), report.size());
        const std::string_view line(report.data() + from, to - from);
        if (line.starts_with("shown ")) {
            const std::chrono::steady_clock::time_point at(
                std::chrono::nanoseconds(std::atoll(std::string(line.substr(6)).c_str())));
            result.toShown = std::chrono::duration<double>(at - run.started).count();
            shown = true;
        } else if (line.starts_with("widget ")) {
            result.widgets.emplace_back(line);
        }
        from = to + 1;
    }
    if (!shown) {
        std::fprintf(stderr, "bench: %s ended without showing a window\n", program);
        std::exit(1);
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
void CompareWidgets() {
    const CStart dialog = Start(QUARNEL_DIALOG, true);
    const CStart bare = Start(QUARNEL_BARE_DIALOG, true);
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

void TimeRow(const char* figure, const CTimes& times) {
    std::printf("  %-62s %9.1f ms\n", figure, times.wall * 1e3);
    std::fflush(stdout);
}

void RatioRow(const char* figure, const CRatio& ratio, const char* goal) {
    std::printf("  %-62s %9.3f x   (rounds %.3f to %.3f)  %s\n", figure, ratio.median, ratio.least,
                ratio.most, goal);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = 6 * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);

    std::string pattern = (fs::temp_directory_path() / "quarnel-startup.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    // The user's own store stays untouched; the store reaches both dialog programs.
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder and complains on every start without one.
    fs::create_directories(work / "runtime");
    fs::permissions(work / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    SeedStore();
    CompareWidgets();

    const auto shown = [](const char* program) {
        return [program] { return CTimes{Start(program, false).toShown, 0, 0}; };
    };
    const auto ended = [](const char* program) {
        return [program] { return RunWholeProcess({program}).times; };
    };
    const auto nothing = [] {};
    CContest contest;
    const int dialog = contest.Add(nothing, shown(QUARNEL_DIALOG));
    const int bareDialog = contest.Add(nothing, shown(QUARNEL_BARE_DIALOG));
    const int bareCore = contest.Add(nothing, ended(QUARNEL_BARE_CORE));
    const int bareProcess = contest.Add(nothing, ended(QUARNEL_BARE_PROCESS));
    contest.Run(rounds);
    fs::remove_all(work);

    std::printf("\nStart-up on the offscreen platform, whole processes, median of %d rounds:\n",
                rounds);
    TimeRow("main dialog, process start to the dialog shown", contest.Median(dialog));
    TimeRow("bare Qt dialog of the same widgets, start to shown", contest.Median(bareDialog));
    TimeRow("bare program that builds a QCoreApplication, start to exit", contest.Median(bareCore));
    TimeRow("bare process (main returns 0), start to exit", contest.Median(bareProcess));
    RatioRow("main dialog shown / bare Qt dialog shown", contest.Ratio(dialog, bareDialog),
             "goal <= 1.3");
    RatioRow("main dialog shown / bare Qt Core program", contest.Ratio(dialog, bareCore), "");
    RatioRow("main dialog shown / bare process", contest.Ratio(dialog, bareProcess), "");
    return 0;
}
