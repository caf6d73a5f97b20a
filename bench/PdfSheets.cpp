// Prints what a PDF of the sheets costs quarnel-gen as a whole process, beside the modern
// pages of the same range in one HTML file: a year at one month a sheet and a century, in
// Gregorian months and in Persian ones, the Persian sheets also beside the Gregorian sheets of
// about the same days. The peak memory shows whether the document is written sheet by sheet
// (it should not grow with the range). Figures are printed, never judged: the goals stand
// beside them for a reader.
#include "Contest.h"
#include "WholeProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel::bench;

namespace {

struct CRange {
    const char* calendar;
    const char* from;
    const char* to;
};

struct CCase {
    const char* name;
    CRange range;
    const char* goal;
    // The Gregorian range of about the same days that the sheets are set beside.
    std::optional<CRange> gregorian;
};

std::vector<std::string> Arguments(const CRange& range, const char* format, const fs::path& out) {
    return {QUARNEL_GEN,  "--style",  "modern",     "--language",   "de",
            "--one-file", "--format", format,       "--from",       range.from,
            "--to",       range.to,   "--calendar", range.calendar, out.string()};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarnel-bench-pdf FOLDER [ROUNDS]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    fs::create_directories(folder);
    // Persian 1403 ran from 20 March 2024 to 20 March 2025, and 1301 to 1400 from 21 March
    // 1922 to 20 March 2022.
    const CCase cases[] = {
        {"a year, one month a sheet",
         {"gregorian", "2026-01", "2026-12"},
         "goal well under 1 s",
         std::nullopt},
        {"a century, one month a sheet",
         {"gregorian", "1901-01", "2000-12"},
         "goal a few seconds",
         std::nullopt},
        {"a Persian year (1403)",
         {"persian", "1403-01", "1403-12"},
         "goal well under 1 s",
         CRange{"gregorian", "2024-03", "2025-02"}},
        {"a Persian century (1301-1400)",
         {"persian", "1301-01", "1400-12"},
         "goal a few seconds",
         CRange{"gregorian", "1922-03", "2022-02"}},
    };
    // The offscreen platform, as quarnel-gen takes it by itself; named here so that a
    // display does not change the figures.
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
    for (const CCase& test : cases) {
        CContest contest;
        long pdfPeak = 0;
        long htmlPeak = 0;
        const fs::path pdf = folder / "sheets.pdf";
        const fs::path html = folder / "pages.html";
        const fs::path gregorianPdf = folder / "gregorian.pdf";
        const auto fresh = [](const fs::path& file) { return [file] { fs::remove(file); }; };
        const int pdfRun = contest.Add(fresh(pdf), [&] {
            const CProcessRun run = RunWholeProcess(Arguments(test.range, "pdf", pdf), environment);
            pdfPeak = std::max(pdfPeak, run.peakKilobytes);
            return run.times;
        });
        const int htmlRun = contest.Add(fresh(html), [&] {
            const CProcessRun run =
                RunWholeProcess(Arguments(test.range, "html", html), environment);
            htmlPeak = std::max(htmlPeak, run.peakKilobytes);
            return run.times;
        });
        const int gregorianRun =
            test.gregorian ? contest.Add(fresh(gregorianPdf),
                                         [&] {
                                             return RunWholeProcess(Arguments(*test.gregorian,
                                                                              "pdf", gregorianPdf),
                                                                    environment)
                                                 .times;
                                         })
                           : -1;
        contest.Run(rounds);
        const CTimes pdfTimes = contest.Median(pdfRun);
        const CTimes htmlTimes = contest.Median(htmlRun);
        const CRatio ratio = contest.Ratio(pdfRun, htmlRun);
        std::printf("PDF, %-32s %8.3f s %8ld KiB peak, %9.1f KiB file  (%s)\n", test.name,
                    pdfTimes.wall, pdfPeak, static_cast<double>(fs::file_size(pdf)) / 1024,
                    test.goal);
        std::printf("HTML one file, %-23s %8.3f s %8ld KiB peak, %9.1f KiB file\n", test.name,
                    htmlTimes.wall, htmlPeak, static_cast<double>(fs::file_size(html)) / 1024);
        std::printf("PDF against HTML, %-20s %8.2f x (rounds %.2f to %.2f)\n", test.name,
                    ratio.median, ratio.least, ratio.most);
        if (gregorianRun >= 0) {
            const CRatio beside = contest.Ratio(pdfRun, gregorianRun);
            std::printf("PDF against Gregorian PDF, %-11s %8.2f x (rounds %.2f to %.2f; %.3f s)\n",
                        test.name, beside.median, beside.least, beside.most,
                        contest.Median(gregorianRun).wall);
        }
    }
    return 0;
}
