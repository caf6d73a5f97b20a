// Prints what another calendar system costs a run: a century of modern pages in each
// calendar against the Gregorian run of the same days, in this process, first into a file
// system that keeps nothing, so that only the months, their texts from ICU and their markup
// are timed, then onto the disk as a user's run writes them, each round into an empty
// folder. Figures are printed, never judged; the goal stands beside them.
//
// quarnel-bench-calendars [ROUNDS [FOLDER]]
#include "NullFileSystem.h"
#include "calendar/CivilDays.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/FileSystem.h"
#include "locales/CalendarMonths.h"
#include "run/RunAssembly.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace quarnel;
using namespace quarnel::bench;

namespace {

// The request of the months of `calendar` that hold 1 January 1900 to 31 December 1999.
CRunRequest Century(const std::string& calendar, const std::string& second) {
    CRunRequest request;
    request.style = PageStyle::Modern;
    request.languageTag = "en";
    request.calendar = calendar;
    request.secondCalendar = second;
    request.fromYear = 1900;
    request.fromMonth = 1;
    request.toYear = 1999;
    request.toMonth = 12;
    if (calendar != "gregorian") {
        const auto months = CCalendarMonths::Make(*CLocaleTag::Parse("en"), calendar);
        const CMonthSpan first = months->MonthAt(DaysFromCivil(1900, 1, 1));
        const CMonthSpan last = months->MonthAt(DaysFromCivil(1999, 12, 31));
        request.fromYear = first.year;
        request.fromMonth = first.number;
        request.toYear = last.year;
        request.toMonth = last.number;
    }
    return request;
}

// The best of `rounds` runs, in milliseconds, the assembly included; onto the disk in
// `folder` unless it is empty.
double Best(const CRunRequest& request, int rounds, long& months,
            const std::filesystem::path& folder = {}) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        CNullFileSystem nowhere;
        CDiskFileSystem disk;
        IFileSystem& files = folder.empty() ? static_cast<IFileSystem&>(nowhere) : disk;
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        const std::string chosen = folder.empty() ? "/null/cal.html" : (folder / "cal.html");
        const auto start = std::chrono::steady_clock::now();
        CRunAssembly assembly(request, kDefaultColors);
        const CGenerationOutcome outcome = assembly.Write(chosen, files);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (outcome.result != CGenerationOutcome::Result::Written) {
            std::fprintf(stderr, "the run of %s did not write\n", request.calendar.c_str());
            std::exit(1);
        }
        months = assembly.MonthCount();
        best = std::min(best, took.count());
    }
    return best;
}

// The months alone, as ICU gives them: the best of `rounds` walks over the century.
double MonthsAlone(const std::string& calendar, int rounds) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const auto months = CCalendarMonths::Make(*CLocaleTag::Parse("en"), calendar);
        for (CMonthSpan month = months->MonthAt(DaysFromCivil(1900, 1, 1));
             month.firstPlace <= DaysFromCivil(1999, 12, 31);
             month = months->MonthAt(month.NextPlace())) {
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    long months = 0;
    const double gregorian = Best(Century("gregorian", {}), rounds, months);
    std::printf("%-52s %9.1f ms  %5ld months\n", "a century, Gregorian, a page per month",
                gregorian, months);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"persian", {}},          {"hebrew", {}},   {"islamic-umalqura", {}},
        {"chinese", {}},          {"japanese", {}}, {"gregorian", "islamic-umalqura"},
        {"persian", "gregorian"},
    };
    for (const auto& [calendar, second] : cases) {
        const double took = Best(Century(calendar, second), rounds, months);
        const std::string label =
            "the same days, " + calendar + (second.empty() ? "" : " with " + second + " dates");
        std::printf("%-52s %9.1f ms  %5ld months  %.2fx  goal <= 1.3x\n", label.c_str(), took,
                    months, took / gregorian);
    }
    if (argc > 2) {
        const std::filesystem::path folder = std::filesystem::path(argv[2]) / "pages";
        const double onDisk = Best(Century("gregorian", {}), rounds, months, folder);
        std::printf("%-52s %9.1f ms  %5ld pages\n", "onto the disk, Gregorian", onDisk, months);
        for (const auto& [calendar, second] : cases) {
            const double took = Best(Century(calendar, second), rounds, months, folder);
            const std::string label =
                "onto the disk, " + calendar + (second.empty() ? "" : " with " + second + " dates");
            std::printf("%-52s %9.1f ms  %5ld pages  %.2fx  goal <= 1.3x\n", label.c_str(), took,
                        months, took / onDisk);
        }
        std::filesystem::remove_all(folder);
    }
    for (const char* calendar : {"persian", "hebrew", "islamic-umalqura", "chinese"}) {
        const std::string label = std::string("of which the months from ICU, ") + calendar;
        std::printf("%-52s %9.1f ms\n", label.c_str(), MonthsAlone(calendar, rounds));
    }
    return 0;
}
