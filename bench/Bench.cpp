// Prints what a user pays for quarnel-gen's runs, each beside the bare system calls that put
// the same pages on disk. quarnel-gen runs as a whole process (fork, exec, wait4); a raw
// reference runs in this process over names and bytes built before its clock starts. Every
// case is prepared the same way for all, untimed: the folder as the case needs it, then
// `sync` and a pause, so that no run pays for the writeback of the one before. Figures are
// printed, never judged: the goals stand beside them for a reader.
#include "Contest.h"
#include "NullFileSystem.h"
#include "PageSet.h"
#include "RawPages.h"
#include "WholeProcess.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel;
using namespace quarnel::bench;

namespace {

// Each end of a range is kept twice: as YEAR-MONTH text for quarnel-gen's --from and --to, and as
// a bare year for the engine in this process and the dialog driver. The two forms must agree, and
// nothing checks that they do. The year fields carry no month, so a range handed to EngineRerun or
// DialogRun has to run from a January to a December.
struct CRange {
    std::string from;
    std::string to;
    int fromYear;
    int toYear;
};

// 9,900 years, or 118,800 months. The one-file cases use it whatever years the command line names,
// and main holds those years to the same two limits.
const CRange kFullRange{"100-01", "9999-12", 100, 9999};

// Whole years only: Years(1900, 1999) gives "1900-01" to "1999-12", which is 1,200 months. Years
// are not padded, so 100 becomes "100-01", the form kFullRange has too.
CRange Years(int from, int to) {
    return {std::to_string(from) + "-01", std::to_string(to) + "-12", from, to};
}

// Lets what the last preparation wrote, or freed, reach the disk before a timed run.
void Settle() {
    // sync starts the writeback of everything dirty, not just this bench's files, and the pause
    // leaves the disk time for work that goes on after the call returns. Each preparation that
    // settles therefore takes at least 0.3 s, outside the timed part.
    sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Removing a folder that does not exist is no error for remove_all, so the first round and the
// later ones take the same path. Settling comes last because freeing the previous round's pages is
// disk work too, which the timed run would otherwise share.
void EmptyFolder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Settle();
}

// Puts together the final and the temporary path of every page. RawRun calls it while the
// contestant is being set up, so the cost of building these strings stays out of the timed writes.
CRawTargets TargetsIn(const fs::path& folder, const CPageSet& pages) {
    return {folder.string(), pages.PathsIn(folder), pages.TemporaryPathsIn(folder)};
}

// The earlier pages of a rerun, rewritten in place so that preparing frees no blocks.
void LayEarlierPages(const fs::path& folder, const CPageSet& pages) {
    // The folder is created if missing but not emptied: pages left by the round before stay and
    // are overwritten. After a changed run they hold the second scheme's bytes, and since both
    // schemes give the same total length, putting the first scheme's bytes back needs no other set
    // of files.
    fs::create_directories(folder);
    WriteRaw(RawMethod::RewriteInPlace, TargetsIn(folder, pages), pages);
    Settle();
}

// Two colour schemes of the same text lengths: every page of the one differs from the same
// page of the other, in the same number of bytes.
void WriteSettings(const fs::path& file, const char* const (&colors)[5]) {
    // The order here is the order of the five colours in each WriteSettings call, matched by
    // index: the first colour is the page background, the second the month foreground, and so on.
    // A section comes out as "[Page%20background]", then "color=FFFFFF", then an empty line.
    const char* const sections[5] = {"Page%20background", "Month%20foreground",
                                     "Month%20background", "Day%20foreground", "Day%20background"};
    std::ofstream out(file, std::ios::binary);
    for (int role = 0; role < 5; ++role) {
        out << '[' << sections[role] << "]\ncolor=" << colors[role] << "\n\n";
    }
}

// Holds what the cases share: the work folder, the round count and the two scheme files. A timed
// case first has quarnel-gen write any reference pages it needs, then adds its contestants to a
// CContest, each with a preparation and a run, lets them compete for the rounds, removes their
// folders and prints medians and ratios. Memory alone does without a contest and reads the peak of
// single runs.
class CBench {
public:
    CBench(fs::path work, int rounds) : m_work(std::move(work)), m_rounds(rounds) {
        // Has to come before the settings are written, since an ofstream does not create missing
        // folders.
        fs::create_directories(m_work);
        // All five colours differ between the two calls, and each is six digits long. Schemes
        // relies on both facts: the pages must change while their total size stays the same. A
        // colour of another length, or too few differences, ends the bench there.
        WriteSettings(m_schemeA, {"FFFFFF", "000000", "FFFFFF", "000000", "FFFFFF"});
        WriteSettings(m_schemeB, {"FFFFF0", "000080", "E0E0FF", "202020", "F0F0F0"});
    }

    void PerMonth(const CRange& range);
    void OneFile();
    void Modern(const CRange& range);
    void DialogRun(const CRange& range);
    void StartUp();
    void Memory();

private:
    // `style` holds the options of a page style other than the classic one.
    std::vector<std::string> Gen(const fs::path& scheme, const CRange& range, bool oneFile,
                                 const fs::path& output,
                                 const std::vector<std::string>& style = {}) const {
        // The output path stays the last argument, because later options are inserted right behind
        // the program's name. With one file and the modern style the list becomes: program,
        // --style modern, --one-file, --settings and its file, --from, --to, output.
        std::vector<std::string> argv = {QUARNEL_GEN, "--settings",   scheme.string(),
                                         "--from",    range.from,     "--to",
                                         range.to,    output.string()};
        if (oneFile) {
            argv.insert(argv.begin() + 1, "--one-file");
        }
        // Inserting an empty style changes nothing, so the classic cases simply leave the
        // parameter out.
        argv.insert(argv.begin() + 1, style.begin(), style.end());
        return argv;
    }

    // The arguments are built now and stored in the closure by value. The run therefore starts the
    // process and does nothing else, and it needs neither this object nor the caller's range and
    // style afterwards.
    std::function<CTimes()> GenRun(const fs::path& scheme, const CRange& range, bool oneFile,
                                   const fs::path& folder,
                                   const std::vector<std::string>& style = {}) const {
        return [argv = Gen(scheme, range, oneFile, folder / "calendar.html", style)] {
            return RunWholeProcess(argv).times;
        };
    }

    // What quarnel-gen writes for the range, read back from a scratch folder.
    CPageSet PagesOf(const fs::path& scheme, const CRange& range, bool oneFile,
                     const std::vector<std::string>& style = {}) const {
        // Cleared before use as well as after: ReadFolder takes in what the folder holds, so pages
        // left by an interrupted bench would otherwise count as part of the set and be written by
        // each raw reference.
        const fs::path scratch = m_work / "scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        RunWholeProcess(Gen(scheme, range, oneFile, scratch / "calendar.html", style));
        // Read before the folder is removed; from here on the raw references write these bytes out
        // of memory, without touching the generator's own files.
        CPageSet pages = CPageSet::ReadFolder(scratch);
        fs::remove_all(scratch);
        return pages;
    }

    // The two schemes' pages, checked to differ page by page in bytes but not in length.
    std::pair<CPageSet, CPageSet> Schemes(const CRange& range, bool oneFile) const {
        CPageSet a = PagesOf(m_schemeA, range, oneFile);
        CPageSet b = PagesOf(m_schemeB, range, oneFile);
        // Equal page counts are established before the loop, and a false result stops it, so the
        // second set is not asked for a page it does not have.
        bool differ = a.Count() == b.Count() && a.TotalBytes() == b.TotalBytes();
        for (std::size_t page = 0; differ && page < a.Count(); ++page) {
            // A page with the same bytes in both schemes would make part of a "changed" case an
            // identical rerun, and its figures would come out too low. That is why a single such
            // page ends the bench.
            differ = a.Name(page) == b.Name(page) && a.Bytes(page) != b.Bytes(page);
        }
        if (!differ) {
            std::fprintf(stderr, "bench: the two colour schemes do not change every page\n");
            std::exit(1);
        }
        // Moved rather than copied, since the sets hold whole pages in memory and the full range
        // in one file is large.
        return {std::move(a), std::move(b)};
    }

    // Names are only unique within a case: Modern and StartUp both use "s0". This works because
    // each case removes its folders before it returns. "scratch" is taken by PagesOf and "runtime"
    // by DialogRun.
    fs::path Folder(const char* name) const { return m_work / name; }

    // Must stay declared ahead of the two scheme paths: members are initialised in the order of
    // declaration, and both paths are built from this one.
    fs::path m_work;
    // At least 1, as main sees to it. StartUp multiplies it by four.
    int m_rounds;
    fs::path m_schemeA = m_work / "scheme-a.ini";
    fs::path m_schemeB = m_work / "scheme-b.ini";
};

// The method and the paths are copied into the closure, but the pages are held by reference to
// avoid copying them for each contestant. The page set has to outlive the contest's Run, so
// callers keep it in a local declared before the contest.
std::function<CTimes()> RawRun(RawMethod method, const fs::path& folder, const CPageSet& pages) {
    return [method, targets = TargetsIn(folder, pages), &pages] {
        return TimeHere([&] { WriteRaw(method, targets, pages); });
    };
}

// The engine in this process over the pages of an earlier run, through the disk layer: an
// identical rerun without the process around it. Ends the bench if a page was not found in
// place, since the figure would then not be the one it claims.
std::function<CTimes()> EngineRerun(const CRange& range, bool oneFile, const fs::path& folder) {
    // The range is copied, so the closure does not depend on the caller's variable. Building the
    // options and the run object happens before the clock starts; creating and destroying the disk
    // layer happens inside it and is part of the figure.
    return [range, oneFile, chosen = (folder / "calendar.html").string()] {
        CGenerationOptions options;
        options.m_fromYear = range.fromYear;
        options.m_fromMonth = 1;
        options.m_toYear = range.toYear;
        options.m_toMonth = 12;
        options.m_layout = oneFile ? Layout::OneFile : Layout::FilePerMonth;
        // The colours come from kDefaultColors, not from a settings file, while the pages being
        // rerun were written by quarnel-gen with the first scheme. The two must give the same
        // bytes, as must the options left at their defaults here, or the check below ends the
        // bench.
        CGenerationRun run(options, kDefaultColors);
        CGenerationOutcome outcome;
        const CTimes times = TimeHere([&] {
            CDiskFileSystem disk;
            outcome = run.Write(chosen, disk);
        });
        // filesWritten includes the pages found unchanged, so an identical rerun has both counts
        // equal. With 1,200 pages of which 1,199 were in place, the message reads "changed 1 of
        // 1200 pages". The check comes after the clock has stopped.
        if (outcome.result != CGenerationOutcome::Result::Written ||
            outcome.filesUnchanged != outcome.filesWritten) {
            std::fprintf(stderr, "bench: the engine's rerun changed %ld of %ld pages\n",
                         outcome.filesWritten - outcome.filesUnchanged, outcome.filesWritten);
            std::exit(1);
        }
        return times;
    };
}

void Heading(const std::string& text) {
    std::printf("\n%s\n", text.c_str());
}

void TimeRow(const char* figure, const CTimes& times) {
    std::printf("  %-62s %9.3f s   (user %.3f s, system %.3f s)\n", figure, times.wall, times.user,
                times.system);
    // Flushed row by row so that figures show up as they are ready even when the output goes to a
    // pipe or a file, where stdio would hold them back in its buffer.
    std::fflush(stdout);
}

void RatioRow(const char* figure, const CRatio& ratio, const char* goal) {
    std::printf("  %-62s %9.3f x   (rounds %.3f to %.3f)  %s\n", figure, ratio.median, ratio.least,
                ratio.most, goal);
    std::fflush(stdout);
}

std::string Thousands(std::size_t value) {
    std::string digits = std::to_string(value);
    // Works from the right so that a comma already placed does not shift the next position:
    // "1234567" gets one at 4, then at 1, and becomes "1,234,567". Stopping at 0 keeps "123" free
    // of a leading comma. The counter is signed because it runs below zero; an unsigned one would
    // wrap round to a huge position.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// Sets quarnel-gen beside raw system calls in three situations: an empty folder, a rerun over
// pages that already hold the same bytes, and a rerun in which every page changes. For the last
// two the first scheme's pages are laid down; writing the first scheme again gives the identical
// rerun, writing the second gives the changed one.
void CBench::PerMonth(const CRange& range) {
    // Declared before the contest and alive to the end of the method, because the raw runs and the
    // preparations below keep references to these sets.
    const std::pair<CPageSet, CPageSet> schemes = Schemes(range, false);
    const CPageSet& a = schemes.first;
    const CPageSet& b = schemes.second;
    Heading("Per month, " + Thousands(a.Count()) + " pages (" + range.from + " to " + range.to +
            ", " + Thousands(a.TotalBytes()) + " bytes), median of " + std::to_string(m_rounds) +
            " rounds:");
    CContest contest;
    // Calling this touches no disk: it returns the preparation that the contest later runs before
    // the timed part. The folder is copied into it.
    const auto fresh = [](fs::path folder) { return [folder] { EmptyFolder(folder); }; };
    const auto earlier = [&a](fs::path folder) {
        return [folder, &a] { LayEarlierPages(folder, a); };
    };
    // One folder for each contestant, so that no method finds files another has left, and the
    // earlier pages of a rerun stay where they are from round to round.
    const fs::path f[] = {Folder("m0"),  Folder("m1"),  Folder("m2"),  Folder("m3"), Folder("m4"),
                          Folder("m5"),  Folder("m6"),  Folder("m7"),  Folder("m8"), Folder("m9"),
                          Folder("m10"), Folder("m11"), Folder("m12"), Folder("m13")};
    // Add returns the number by which Median and Ratio know the contestant afterwards, hence one
    // named constant for each.
    const int genFresh = contest.Add(fresh(f[0]), GenRun(m_schemeA, range, false, f[0]));
    const int rawCreate = contest.Add(fresh(f[1]), RawRun(RawMethod::TruncateAndWrite, f[1], a));
    const int rawSafeFresh =
        contest.Add(fresh(f[2]), RawRun(RawMethod::CompareThenReplace, f[2], a));
    // Found only among the empty-folder cases: linkat gives the unnamed file its name but fails if
    // that name exists, so the method cannot replace a page by itself.
    const int rawUnnamedFresh =
        contest.Add(fresh(f[11]), RawRun(RawMethod::UnnamedThenLink, f[11], a));
    const int genSame = contest.Add(earlier(f[3]), GenRun(m_schemeA, range, false, f[3]));
    const int rawSafeSame =
        contest.Add(earlier(f[4]), RawRun(RawMethod::CompareThenReplace, f[4], a));
    const int rawReadSame =
        contest.Add(earlier(f[12]), RawRun(RawMethod::OpenReadCompare, f[12], a));
    const int engineSame = contest.Add(earlier(f[13]), EngineRerun(range, false, f[13]));
    // The preparation lays the first scheme's pages and the run uses the second scheme; the raw
    // references that follow write b for the same reason.
    const int genChanged = contest.Add(earlier(f[5]), GenRun(m_schemeB, range, false, f[5]));
    const int rawTruncate =
        contest.Add(earlier(f[6]), RawRun(RawMethod::TruncateAndWrite, f[6], b));
    const int rawInPlace = contest.Add(earlier(f[7]), RawRun(RawMethod::RewriteInPlace, f[7], b));
    const int rawRename =
        contest.Add(earlier(f[8]), RawRun(RawMethod::TemporaryAndRename, f[8], b));
    const int rawUnlink = contest.Add(earlier(f[9]), RawRun(RawMethod::UnlinkAndCreate, f[9], b));
    const int rawSafeChanged =
        contest.Add(earlier(f[10]), RawRun(RawMethod::CompareThenReplace, f[10], b));
    contest.Run(m_rounds);
    // Removed before printing, so that the next case neither finds these folders nor shares the
    // disk with their pages.
    for (const fs::path& folder : f) {
        fs::remove_all(folder);
    }

    TimeRow("into an empty folder: quarnel-gen", contest.Median(genFresh));
    TimeRow("into an empty folder: raw create (O_TRUNC, write, close)", contest.Median(rawCreate));
    TimeRow("into an empty folder: raw safe replacement (lstat, temporary, rename)",
            contest.Median(rawSafeFresh));
    TimeRow("into an empty folder: raw unnamed file and link (O_TMPFILE, linkat)",
            contest.Median(rawUnnamedFresh));
    TimeRow("identical rerun after sync: quarnel-gen", contest.Median(genSame));
    TimeRow("identical rerun: raw safe replacement (compare, nothing written)",
            contest.Median(rawSafeSame));
    TimeRow("identical rerun: raw open, read and compare, close", contest.Median(rawReadSame));
    TimeRow("identical rerun: the engine in this process", contest.Median(engineSame));
    TimeRow("every page changed, after sync: quarnel-gen", contest.Median(genChanged));
    TimeRow("changed: raw truncate and write", contest.Median(rawTruncate));
    TimeRow("changed: raw rewrite in place (pwrite, ftruncate)", contest.Median(rawInPlace));
    TimeRow("changed: raw temporary file and rename", contest.Median(rawRename));
    TimeRow("changed: raw unlink and create", contest.Median(rawUnlink));
    TimeRow("changed: raw safe replacement (compare, temporary, rename)",
            contest.Median(rawSafeChanged));
    RatioRow("into an empty folder: quarnel-gen / raw create", contest.Ratio(genFresh, rawCreate),
             "goal <= 1.3");
    RatioRow("into an empty folder: quarnel-gen / raw safe replacement",
             contest.Ratio(genFresh, rawSafeFresh), "");
    // Ratios of one raw method to another leave the generator out. They show what a way of writing
    // costs on this file system, and so how much of quarnel-gen's own ratio comes from replacing
    // files by a temporary and a rename.
    RatioRow("into an empty folder: raw unnamed file and link / raw create",
             contest.Ratio(rawUnnamedFresh, rawCreate), "");
    RatioRow("into an empty folder: raw safe replacement / raw create",
             contest.Ratio(rawSafeFresh, rawCreate), "");
    RatioRow("identical rerun: quarnel-gen / quarnel-gen creating",
             contest.Ratio(genSame, genFresh), "goal <= 0.1");
    RatioRow("identical rerun: quarnel-gen / raw create", contest.Ratio(genSame, rawCreate),
             "goal <= 0.1");
    RatioRow("identical rerun: quarnel-gen / raw safe replacement",
             contest.Ratio(genSame, rawSafeSame), "");
    // Telling that a page is unchanged takes reading it, so opening, reading and comparing serves
    // as the floor for a rerun. The engine's row below sets the same floor against a run without
    // process start-up, and the gap between the two is the cost of the process.
    RatioRow("identical rerun: quarnel-gen / raw open, read and compare",
             contest.Ratio(genSame, rawReadSame), "goal <= 1.1");
    RatioRow("identical rerun: the engine in this process / raw open, read and compare",
             contest.Ratio(engineSame, rawReadSame), "goal <= 1.1");
    RatioRow("identical rerun: raw safe replacement / raw open, read and compare",
             contest.Ratio(rawSafeSame, rawReadSame), "");
    RatioRow("changed: quarnel-gen / raw safe replacement",
             contest.Ratio(genChanged, rawSafeChanged), "goal <= 1.3");
    RatioRow("changed: quarnel-gen / raw temporary file and rename",
             contest.Ratio(genChanged, rawRename), "goal <= 1.3");
    RatioRow("changed: quarnel-gen / raw truncate and write",
             contest.Ratio(genChanged, rawTruncate), "");
    RatioRow("changed: raw truncate and write / raw create", contest.Ratio(rawTruncate, rawCreate),
             "");
    RatioRow("changed: raw rewrite in place / raw create", contest.Ratio(rawInPlace, rawCreate),
             "");
    RatioRow("changed: raw temporary and rename / raw create", contest.Ratio(rawRename, rawCreate),
             "");
    RatioRow("changed: raw unlink and create / raw create", contest.Ratio(rawUnlink, rawCreate),
             "");
    RatioRow("changed: raw safe replacement / raw create", contest.Ratio(rawSafeChanged, rawCreate),
             "");
}

// The same three situations as PerMonth, but with the whole range in a single file, so the bytes
// dominate rather than the creating, renaming and closing of many files. It takes no range: the
// years given on the command line do not affect it.
void CBench::OneFile() {
    const std::pair<CPageSet, CPageSet> schemes = Schemes(kFullRange, true);
    const CPageSet& a = schemes.first;
    const CPageSet& b = schemes.second;
    Heading("One file, " + kFullRange.from + " to " + kFullRange.to + " (" +
            Thousands(a.TotalBytes()) + " bytes), median of " + std::to_string(m_rounds) +
            " rounds:");
    CContest contest;
    const auto fresh = [](fs::path folder) { return [folder] { EmptyFolder(folder); }; };
    const auto earlier = [&a](fs::path folder) {
        return [folder, &a] { LayEarlierPages(folder, a); };
    };
    const fs::path f[] = {Folder("o0"),  Folder("o1"),  Folder("o2"), Folder("o3"), Folder("o4"),
                          Folder("o5"),  Folder("o6"),  Folder("o7"), Folder("o8"), Folder("o9"),
                          Folder("o10"), Folder("o11"), Folder("o12")};
    const int genFresh = contest.Add(fresh(f[0]), GenRun(m_schemeA, kFullRange, true, f[0]));
    const int rawWrite = contest.Add(fresh(f[1]), RawRun(RawMethod::TruncateAndWrite, f[1], a));
    const int rawSafeFresh =
        contest.Add(fresh(f[2]), RawRun(RawMethod::CompareThenReplace, f[2], a));
    // Laid with the first scheme and run with the second, so the file's whole content is due for
    // replacement although its length stays the same.
    const int genChanged = contest.Add(earlier(f[3]), GenRun(m_schemeB, kFullRange, true, f[3]));
    const int rawTruncate =
        contest.Add(earlier(f[4]), RawRun(RawMethod::TruncateAndWrite, f[4], b));
    const int rawInPlace = contest.Add(earlier(f[5]), RawRun(RawMethod::RewriteInPlace, f[5], b));
    const int rawRename =
        contest.Add(earlier(f[6]), RawRun(RawMethod::TemporaryAndRename, f[6], b));
    const int rawUnlink = contest.Add(earlier(f[7]), RawRun(RawMethod::UnlinkAndCreate, f[7], b));
    const int rawSafeChanged =
        contest.Add(earlier(f[8]), RawRun(RawMethod::CompareThenReplace, f[8], b));
    const int genSame = contest.Add(earlier(f[9]), GenRun(m_schemeA, kFullRange, true, f[9]));
    const int rawSafeSame =
        contest.Add(earlier(f[10]), RawRun(RawMethod::CompareThenReplace, f[10], a));
    const int rawReadSame =
        contest.Add(earlier(f[11]), RawRun(RawMethod::OpenReadCompare, f[11], a));
    const int engineSame = contest.Add(earlier(f[12]), EngineRerun(kFullRange, true, f[12]));
    contest.Run(m_rounds);
    for (const fs::path& folder : f) {
        fs::remove_all(folder);
    }

    TimeRow("fresh: quarnel-gen", contest.Median(genFresh));
    TimeRow("fresh: raw write of the same bytes from memory", contest.Median(rawWrite));
    TimeRow("fresh: raw safe replacement (temporary, rename)", contest.Median(rawSafeFresh));
    TimeRow("over an earlier file of other colours, after sync: quarnel-gen",
            contest.Median(genChanged));
    TimeRow("over an earlier file: raw truncate and write", contest.Median(rawTruncate));
    TimeRow("over an earlier file: raw rewrite in place", contest.Median(rawInPlace));
    TimeRow("over an earlier file: raw temporary file and rename", contest.Median(rawRename));
    TimeRow("over an earlier file: raw unlink and create", contest.Median(rawUnlink));
    TimeRow("over an earlier file: raw safe replacement", contest.Median(rawSafeChanged));
    TimeRow("over an identical file, after sync: quarnel-gen", contest.Median(genSame));
    TimeRow("over an identical file: raw safe replacement (compare only)",
            contest.Median(rawSafeSame));
    TimeRow("over an identical file: raw open, read and compare", contest.Median(rawReadSame));
    TimeRow("over an identical file: the engine in this process", contest.Median(engineSame));
    RatioRow("fresh: quarnel-gen / raw write", contest.Ratio(genFresh, rawWrite),
             "goal <= 1.3 (issue 13), <= 1.5 (issue 8)");
    RatioRow("fresh: quarnel-gen / raw safe replacement", contest.Ratio(genFresh, rawSafeFresh),
             "");
    // Crosses two situations: the numerator replaces an existing file, the denominator writes into
    // an empty folder. It tells what replacing costs against the cheapest way to get the same
    // number of bytes on disk.
    RatioRow("over an earlier file: quarnel-gen / raw write into an empty folder",
             contest.Ratio(genChanged, rawWrite), "goal <= 1.5");
    RatioRow("over an earlier file: quarnel-gen / raw safe replacement",
             contest.Ratio(genChanged, rawSafeChanged), "");
    RatioRow("over an earlier file: quarnel-gen / raw truncate and write",
             contest.Ratio(genChanged, rawTruncate), "");
    RatioRow("over an identical file: quarnel-gen / raw safe replacement",
             contest.Ratio(genSame, rawSafeSame), "");
    RatioRow("over an identical file: quarnel-gen / raw open, read and compare",
             contest.Ratio(genSame, rawReadSame), "goal <= 1.1");
    RatioRow("over an identical file: the engine in this process / raw open, read and compare",
             contest.Ratio(engineSame, rawReadSame), "goal <= 1.1");
}

// The modern style, in German, beside the classic pages of the same range and the raw writes
// of its own bytes: per month those include the index page.
void CBench::Modern(const CRange& range) {
    const std::vector<std::string> modern = {"--style", "modern", "--language", "de"};
    // The raw references need the modern pages' own bytes, since these differ from the classic
    // ones in size and number. Both sets stay in locals because the raw runs refer to them.
    const CPageSet oneFile = PagesOf(m_schemeA, kFullRange, true, modern);
    const CPageSet perMonth = PagesOf(m_schemeA, range, false, modern);
    Heading("Modern pages in German: one file " + kFullRange.from + " to " + kFullRange.to + " (" +
            Thousands(oneFile.TotalBytes()) + " bytes), per month " + range.from + " to " +
            range.to + " (" + Thousands(perMonth.Count()) + " pages), median of " +
            std::to_string(m_rounds) + " rounds:");
    CContest contest;
    const auto fresh = [](fs::path folder) { return [folder] { EmptyFolder(folder); }; };
    const fs::path f[] = {Folder("s0"), Folder("s1"), Folder("s2"), Folder("s3"),
                          Folder("s4"), Folder("s5"), Folder("s6")};
    // A copy with one more option, so that the contestants without year pages keep the plain
    // modern arguments.
    std::vector<std::string> withYears = modern;
    withYears.push_back("--year-pages");
    const int modernOne =
        contest.Add(fresh(f[0]), GenRun(m_schemeA, kFullRange, true, f[0], modern));
    const int classicOne = contest.Add(fresh(f[1]), GenRun(m_schemeA, kFullRange, true, f[1]));
    const int rawOne = contest.Add(fresh(f[2]), RawRun(RawMethod::TruncateAndWrite, f[2], oneFile));
    const int modernMonths =
        contest.Add(fresh(f[3]), GenRun(m_schemeA, range, false, f[3], modern));
    const int classicMonths = contest.Add(fresh(f[4]), GenRun(m_schemeA, range, false, f[4]));
    const int rawMonths =
        contest.Add(fresh(f[5]), RawRun(RawMethod::TruncateAndWrite, f[5], perMonth));
    // Compared with the modern per-month run and not with a raw write, because the perMonth set
    // was generated without year pages and lacks their bytes.
    const int yearPages =
        contest.Add(fresh(f[6]), GenRun(m_schemeA, range, false, f[6], withYears));
    contest.Run(m_rounds);
    for (const fs::path& folder : f) {
        fs::remove_all(folder);
    }

    TimeRow("one file: quarnel-gen --style modern", contest.Median(modernOne));
    TimeRow("one file: quarnel-gen, classic", contest.Median(classicOne));
    TimeRow("one file: raw write of the modern bytes from memory", contest.Median(rawOne));
    TimeRow("per month: quarnel-gen --style modern", contest.Median(modernMonths));
    TimeRow("per month: quarnel-gen, classic", contest.Median(classicMonths));
    TimeRow("per month: raw create of the modern pages", contest.Median(rawMonths));
    RatioRow("one file: modern / raw write", contest.Ratio(modernOne, rawOne), "goal <= 1.3");
    RatioRow("one file: modern / classic", contest.Ratio(modernOne, classicOne), "");
    RatioRow("per month: modern / raw create", contest.Ratio(modernMonths, rawMonths),
             "goal <= 1.3");
    RatioRow("per month: modern / classic", contest.Ratio(modernMonths, classicMonths), "");
    TimeRow("per month with --year-pages: quarnel-gen --style modern", contest.Median(yearPages));
    RatioRow("per month: with year pages / without", contest.Ratio(yearPages, modernMonths),
             "goal <= 1.2");
}

// The driver answers the dialog's save prompt, clicks Generate and prints the seconds from the
// click to the run's closing message; in its engine mode it runs the same options without
// the progress dialog.
void CBench::DialogRun(const CRange& range) {
#ifdef QUARNEL_DIALOG_RUN
    Heading("A run from the dialog (offscreen), " + range.from + " to " + range.to +
            ", median of " + std::to_string(m_rounds) + " rounds:");
    // Qt wants a private runtime folder and complains on every start without one.
    fs::create_directories(Folder("runtime"));
    // Replaces the permissions create_directories gave, leaving access to the owner alone. The XDG
    // rules ask for exactly that mode on a runtime folder.
    fs::permissions(Folder("runtime"), fs::perms::owner_all);
    const std::string runtime = "XDG_RUNTIME_DIR=" + Folder("runtime").string();
    const auto driver = [this, &range, &runtime](bool oneFile, const fs::path& folder,
                                                 const char* mode) {
        // QUARNEL_DIALOG_RUN serves twice: being defined compiles this method's body, and its
        // value is the path of the driver to start. The arguments are positional: settings file,
        // output file, layout, first year, last year, mode. Months are not passed.
        const std::vector<std::string> argv = {QUARNEL_DIALOG_RUN,
                                               m_schemeA.string(),
                                               (folder / "calendar.html").string(),
                                               oneFile ? "one-file" : "per-month",
                                               std::to_string(range.fromYear),
                                               std::to_string(range.toYear),
                                               mode};
        // Copies the arguments and the environment entry, so the stored run does not hang on the
        // locals of the enclosing lambda.
        return [argv, runtime] {
            const CProcessRun run =
                RunWholeProcess(argv, {"QT_QPA_PLATFORM=offscreen", runtime}, true);
            const char* seconds = std::strstr(run.output.c_str(), "seconds ");
            if (seconds == nullptr) {
                std::fprintf(stderr, "bench: the dialog driver said no time: %s\n",
                             run.output.c_str());
                std::exit(1);
            }
            // "seconds " is eight characters long, so from "seconds 1.25" atof gets 1.25 and
            // ignores what follows the number. Only elapsed time is reported, hence the zeros that
            // the row prints for user and system. Starting the driver and building its dialog are
            // not included, while quarnel-gen beside it is timed as a whole process.
            return CTimes{std::atof(seconds + 8), 0, 0};
        };
    };
    CContest contest;
    const auto fresh = [](fs::path folder) { return [folder] { EmptyFolder(folder); }; };
    const fs::path f[] = {Folder("d0"), Folder("d1"), Folder("d2"),
                          Folder("d3"), Folder("d4"), Folder("d5")};
    // Each layout is run in three ways: through the dialog, by quarnel-gen, and by the driver's
    // engine mode. Dialog against engine isolates the price of the progress display, since both
    // run in the same kind of process.
    const int dialogOne = contest.Add(fresh(f[0]), driver(true, f[0], "dialog"));
    const int genOne = contest.Add(fresh(f[1]), GenRun(m_schemeA, range, true, f[1]));
    const int engineOne = contest.Add(fresh(f[2]), driver(true, f[2], "engine"));
    const int dialogMonths = contest.Add(fresh(f[3]), driver(false, f[3], "dialog"));
    const int genMonths = contest.Add(fresh(f[4]), GenRun(m_schemeA, range, false, f[4]));
    const int engineMonths = contest.Add(fresh(f[5]), driver(false, f[5], "engine"));
    contest.Run(m_rounds);
    for (const fs::path& folder : f) {
        fs::remove_all(folder);
    }
    TimeRow("one file: Generate clicked to the closing message", contest.Median(dialogOne));
    TimeRow("one file: quarnel-gen, whole process", contest.Median(genOne));
    TimeRow("one file: the same run in the dialog's process, no progress",
            contest.Median(engineOne));
    TimeRow("per month: Generate clicked to the closing message", contest.Median(dialogMonths));
    TimeRow("per month: quarnel-gen, whole process", contest.Median(genMonths));
    TimeRow("per month: the same run in the dialog's process, no progress",
            contest.Median(engineMonths));
    RatioRow("one file: dialog / quarnel-gen", contest.Ratio(dialogOne, genOne), "goal <= 1.2");
    RatioRow("one file: dialog / the same run without progress",
             contest.Ratio(dialogOne, engineOne), "");
    RatioRow("per month: dialog / quarnel-gen", contest.Ratio(dialogMonths, genMonths),
             "goal <= 1.2");
    RatioRow("per month: dialog / the same run without progress",
             contest.Ratio(dialogMonths, engineMonths), "");
#else
    (void)range;
    std::printf("\nA run from the dialog: the dialog program is not built\n");
#endif
}

// Runs four times as many rounds as the other cases, so 5 rounds on the command line become 20
// here; the processes are short, and single runs vary more in proportion.
void CBench::StartUp() {
    Heading("Start-up, whole processes, median of " + std::to_string(m_rounds * 4) + " rounds:");
    const fs::path folder = Folder("s0");
    const CRange year{"2001-01", "2001-12", 2001, 2001};
    CContest contest;
    // The two bare programs write no files, so they have nothing to prepare.
    const auto nothing = [] {};
    // Empties the folder without settling, unlike EmptyFolder, so no pause is added to these many
    // short rounds. Each run still creates its pages anew instead of finding them unchanged.
    const int gen = contest.Add(
        [folder] {
            fs::remove_all(folder);
            fs::create_directories(folder);
        },
        GenRun(m_schemeA, year, false, folder));
    const int core =
        contest.Add(nothing, [] { return RunWholeProcess({QUARNEL_BARE_CORE}).times; });
    const int bare =
        contest.Add(nothing, [] { return RunWholeProcess({QUARNEL_BARE_PROCESS}).times; });
    contest.Run(m_rounds * 4);
    fs::remove_all(folder);
    TimeRow("quarnel-gen, one year per month with links", contest.Median(gen));
    TimeRow("a bare program that builds a QCoreApplication", contest.Median(core));
    TimeRow("a bare process (main returns 0)", contest.Median(bare));
    // The first ratio shows what the generator adds to Qt Core's own start-up, the second what it
    // adds to creating a process at all.
    RatioRow("quarnel-gen one year / bare Qt Core program", contest.Ratio(gen, core),
             "goal <= 1.5");
    RatioRow("quarnel-gen one year / bare process", contest.Ratio(gen, bare), "");
}

void CBench::Memory() {
    Heading("Peak resident memory of quarnel-gen --one-file (goal: all three within 1 MB):");
    // One month, 1,200 months and 118,800 months. If pages were gathered in memory before being
    // written, the peak would grow with these; nearly equal figures mean that they are passed on
    // as they are made.
    const CRange ranges[] = {
        {"2001-01", "2001-01", 2001, 2001}, {"1901-01", "2000-12", 1901, 2000}, kFullRange};
    const char* const names[] = {"one month", "one century", "the full range"};
    const fs::path folder = Folder("r0");
    for (int i = 0; i < 3; ++i) {
        // Emptied for each run, so that no run meets the previous range's file and spends memory
        // on comparing with it.
        EmptyFolder(folder);
        const CProcessRun run =
            RunWholeProcess(Gen(m_schemeA, ranges[i], true, folder / "calendar.html"));
        // The peak is given in kilobytes, so dividing by 1024 gives MiB: 20480 prints as 20.00.
        // One run of each range is enough for this figure, and no rounds are made.
        std::printf("  %-62s %9.2f MiB\n", names[i], static_cast<double>(run.peakKilobytes) / 1024);
    }
    // A page per month and one per year: a year page's months are formatted one at a time.
    const std::vector<std::string> years = {"--style", "modern", "--year-pages"};
    const char* const yearNames[] = {"modern, per month with year pages: one year",
                                     "modern, per month with year pages: one century"};
    for (int i = 0; i < 2; ++i) {
        EmptyFolder(folder);
        const CProcessRun run = RunWholeProcess(
            Gen(m_schemeA, i == 0 ? ranges[0] : ranges[1], false, folder / "calendar.html", years));
        std::printf("  %-62s %9.2f MiB\n", yearNames[i],
                    static_cast<double>(run.peakKilobytes) / 1024);
    }
    fs::remove_all(folder);
}

}  // namespace

// Has two modes. With --format-months it formats pages into a file system that keeps nothing and
// exits with 0 or 1. Otherwise it checks its arguments, runs all cases in turn and removes the
// work folder. Wrong usage exits with 2 before anything is created on disk.
int main(int argc, char** argv) {
    // Run under callgrind by the bench script: formats the given number of months, writes
    // nothing, so that two counts give the instructions per month without the start-up.
    if (argc == 3 && std::strcmp(argv[1], "--format-months") == 0) {
        const int months = std::atoi(argv[2]);
        CGenerationOptions options;
        options.m_fromYear = 100;
        options.m_fromMonth = 1;
        // Counting from January of year 100, 14 months give 13 / 12 = 1 and 13 % 12 + 1 = 2, so
        // the range ends in February 101. Taking one off first makes 12 months end in December 100
        // and not in January 101. The count has to be at least 1.
        options.m_toYear = 100 + (months - 1) / 12;
        options.m_toMonth = (months - 1) % 12 + 1;
        options.m_layout = Layout::FilePerMonth;
        CGenerationRun run(options, kDefaultColors);
        CNullFileSystem files;
        // The folder in this path need not exist, because the null file system takes the place of
        // the disk; the path only supplies the names the pages are derived from.
        return run.Write("/nowhere/year.html", files).result == CGenerationOutcome::Result::Written
                   ? 0
                   : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "Usage: quarnel-bench WORK_FOLDER ROUNDS [FROM_YEAR-TO_YEAR]\n");
        return 2;
    }
    // This folder is deleted with everything in it when the bench ends, so it must be one that
    // holds nothing else. Its file system is also the one being measured.
    const fs::path work = argv[1];
    // atoi gives 0 for text that is not a number, so such an argument, like 0 or a negative one,
    // means one round.
    const int rounds = std::max(1, std::atoi(argv[2]));
    // The years of the per-month cases and the dialog's run: a rerun over pages on a disk that
    // discards freed blocks pays milliseconds a page, so a century keeps `make bench` within
    // minutes; 100-9999 measures the full range.
    CRange years = Years(1900, 1999);
    if (argc > 3) {
        int from = 0;
        int to = 0;
        // Both numbers must be read, so "1900" alone is refused. Together the three comparisons
        // keep both years within 100 to 9999, and equal years pass: "2001-2001" is a range of
        // twelve months.
        if (std::sscanf(argv[3], "%d-%d", &from, &to) != 2 || from < 100 || to > 9999 ||
            to < from) {
            std::fprintf(stderr, "quarnel-bench: years as FROM-TO within 100-9999, not %s\n",
                         argv[3]);
            return 2;
        }
        years = Years(from, to);
    }
    std::printf("Quarnel's figures in %s; each ratio is the median of the ratios within rounds\n",
                work.c_str());
    // Created only after the arguments have been accepted, because the constructor already makes
    // the work folder and writes the two scheme files.
    CBench bench(work, rounds);
    // First, while this process is small: a child's peak memory starts from this one's.
    bench.Memory();
    bench.StartUp();
    // From here on this process holds whole page sets in memory while a case runs, which is what
    // the memory case had to come before.
    bench.PerMonth(years);
    bench.OneFile();
    bench.Modern(years);
    bench.DialogRun(years);
    // Takes the scheme files and the driver's runtime folder with it, which the cases themselves
    // leave in place. An early exit from a failed check skips this and leaves the folder behind.
    fs::remove_all(work);
    return 0;
}
