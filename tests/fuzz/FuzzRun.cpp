// A whole run with fuzzed options over a bounded range, written into a temporary folder: it
// must end in a named outcome, never crash or loop, and write only the pages it reports.
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "tests/support/FakeColorSource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace quarnel;

namespace {

// Years around every edge the run knows: the two-digit years, the calendar's ends, the
// three-digit years whose names carry a space, and years that cannot be placed at all.
constexpr int kYears[] = {-2147483647 - 1,
                          -1,
                          0,
                          1,
                          99,
                          100,
                          101,
                          999,
                          1000,
                          1899,
                          1900,
                          1999,
                          2000,
                          2004,
                          2100,
                          9998,
                          9999,
                          10000,
                          2147483647};

int Pick(const std::uint8_t*& data, std::size_t& size) {
    if (size == 0) {
        return 0;
    }
    --size;
    return *data++;
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("quarnel-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGenerationOptions options;
    options.m_showDayOfWeek = (Pick(data, size) & 1) != 0;
    options.m_firstDayOfWeek = static_cast<quarnel::Weekday>(Pick(data, size) % 7);
    options.m_language =
        (Pick(data, size) & 1) != 0 ? quarnel::Language::French : quarnel::Language::English;
    options.m_fromMonth = Pick(data, size) % 12 + 1;
    options.m_toMonth = Pick(data, size) % 12 + 1;
    options.m_fromYear = kYears[static_cast<std::size_t>(Pick(data, size)) % std::size(kYears)];
    // The end lies a few years after the start, or anywhere in the table, so that backward
    // and refused ranges come up as often as good ones without making a run long.
    const int spread = Pick(data, size);
    const bool nearby = spread < 200 && options.m_fromYear > -10 && options.m_fromYear < 10010;
    options.m_toYear = nearby ? options.m_fromYear + spread % 3
                              : kYears[static_cast<std::size_t>(spread) % std::size(kYears)];
    // A long valid range would spend the fuzzer's time creating files, not finding faults;
    // the calendar's ends are still reached from the starts next to them.
    const auto placed = [](int year) { return year >= 0 && year <= 99 ? year + 1900 : year; };
    if (CDate::YearCanBePlaced(options.m_fromYear) && CDate::YearCanBePlaced(options.m_toYear) &&
        placed(options.m_toYear) - placed(options.m_fromYear) > 2) {
        options.m_toYear = placed(options.m_fromYear) + 2;
    }
    options.m_layout =
        (Pick(data, size) & 1) != 0 ? quarnel::Layout::FilePerMonth : quarnel::Layout::OneFile;
    options.m_addLinks = (Pick(data, size) & 1) != 0;
    const int style = Pick(data, size);
    options.m_style = (style & 1) != 0 ? quarnel::PageStyle::Modern : quarnel::PageStyle::Classic;
    options.m_weekNumbers = (style & 2) != 0;
    // The year pages and the sheets' layouts, a count that divides no sheet among them.
    options.m_yearPages = (style & 4) != 0;
    constexpr int kPerSheet[] = {1, 2, 3, 4, 6, 12, 5, 0};
    options.m_monthsPerSheet =
        kPerSheet[static_cast<std::size_t>(style >> 3) % std::size(kPerSheet)];
    options.m_paper = static_cast<quarnel::Paper>((style >> 6) % 3);
    options.m_landscape = (style & 0x80) != 0 && (style & 0x40) == 0;

    // The rest is the file name, kept inside the folder: no separator, not "." or "..".
    std::string name;
    for (; size > 0 && name.size() < 40; --size, ++data) {
        if (*data != '/' && *data != '\0') {
            name += static_cast<char>(*data);
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name = "year.htm";
    }

    const test::CFakeColorSource colors;
    CGenerationRun run(options, colors);
    CDiskFileSystem files;
    const CGenerationOutcome outcome = run.Write((Folder() / name).string(), files);
    using Result = CGenerationOutcome::Result;
    const bool named = outcome.result == Result::Written || outcome.result == Result::Refused ||
                       outcome.result == Result::CannotCreate;
    if (!named || (outcome.result == Result::Refused) ==
                      (run.JudgeRange().kind == CRangeVerdict::Kind::Valid)) {
        std::abort();
    }
    long found = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        (void)entry;
        ++found;
    }
    if (outcome.result == Result::Written && found != outcome.filesWritten) {
        std::abort();
    }
    for (const auto& entry : fs::directory_iterator(Folder())) {
        fs::remove(entry.path());
    }
    return 0;
}
