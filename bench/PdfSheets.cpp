// Prints what a PDF of the sheets costs quarnel-gen as a whole process, beside the modern
// pages of the same range in one HTML file: a year at one month a sheet and a century. The
// peak memory shows whether the document is written sheet by sheet (it should not grow with
// the range). Figures are printed, never judged: the goals stand beside them for a reader.
#include "Contest.h"
#include "WholeProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel::bench;

namespace {

struct CCase {
    const char* name;
    const char* from;
    const char* to;
    const char* goal;
};

std::vector<std::string> Arguments(const CCase& range, const char* format, const fs::path& out) {
    return {QUARNEL_GEN, "--style", "modern",   "--language", "de",     "--one-file", "--format",
            format,      "--from",  range.from, "--to",       range.to, out.string()};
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
    const CCase cases[] = {
        {"a year, one month a sheet", "2026-01", "2026-12", "goal well under 1 s"},
        {"a century, one month a sheet", "1901-01", "2000-12", "goal a few seconds"},
    };
    // The offscreen platform, as quarnel-gen takes it by itself; named here so that a
    // display does not change the figures.
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
    for (const CCase& range : cases) {
        CContest contest;
        long pdfPeak = 0;
        long htmlPeak = 0;
        const fs::path pdf = folder / "sheets.pdf";
        const fs::path html = folder / "pages.html";
        const auto fresh = [](const fs::path& file) { return [file] { fs::remove(file); }; };
        const int pdfRun = contest.Add(fresh(pdf), [&] {
            const CProcessRun run = RunWholeProcess(Arguments(range, "pdf", pdf), environment);
            pdfPeak = std::max(pdfPeak, run.peakKilobytes);
            return run.times;
        });
        const int htmlRun = contest.Add(fresh(html), [&] {
            const CProcessRun run = RunWholeProcess(Arguments(range, "html", html), environment);
            htmlPeak = std::max(htmlPeak, run.peakKilobytes);
            return run.times;
        });
        contest.Run(rounds);
        const CTimes pdfTimes = contest.Median(pdfRun);
        const CTimes htmlTimes = contest.Median(htmlRun);
        const CRatio ratio = contest.Ratio(pdfRun, htmlRun);
        std::printf("PDF, %-30s %8.3f s %8ld KiB peak, %9.1f KiB file  (%s)\n", range.name,
                    pdfTimes.wall, pdfPeak, static_cast<double>(fs::file_size(pdf)) / 1024,
                    range.goal);
        std::printf("HTML one file, %-21s %8.3f s %8ld KiB peak, %9.1f KiB file\n", range.name,
                    htmlTimes.wall, htmlPeak, static_cast<double>(fs::file_size(html)) / 1024);
        std::printf("PDF against HTML, %-18s %8.2f x (rounds %.2f to %.2f)\n", range.name,
                    ratio.median, ratio.least, ratio.most);
    }
    return 0;
}
