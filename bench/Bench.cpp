// Prints Quarnel's speed and memory figures, each beside a reference measured in the same run.
// Figures are printed, never judged: the goals stand beside them for a reader.
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel;

namespace {

class CDefaultColors : public IColorSource {
public:
    std::string ColorText(ColorRole role) const override {
        return role == ColorRole::MonthForeground || role == ColorRole::DayForeground ? "000000"
                                                                                      : "FFFFFF";
    }
};

// Passes every file through to the disk and keeps each one's size, so that the raw reference
// can write exactly the same files.
class CRecordingFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& path, std::string& error) override {
        auto file = m_disk.Create(path, error);
        if (!file) {
            return nullptr;
        }
        sizes.push_back(0);
        return std::make_unique<CCounted>(std::move(file), sizes.back());
    }
    bool IsDirectory(const std::string& path) override { return m_disk.IsDirectory(path); }

    std::vector<std::size_t> sizes;

private:
    class CCounted : public IWritableFile {
    public:
        CCounted(std::unique_ptr<IWritableFile> file, std::size_t& size)
            : m_file(std::move(file)), m_size(size) {}
        bool Write(const char* data, std::size_t size) override {
            m_size += size;
            return m_file->Write(data, size);
        }
        bool Close() override { return m_file->Close(); }
        std::string Error() const override { return m_file->Error(); }

    private:
        std::unique_ptr<IWritableFile> m_file;
        std::size_t& m_size;
    };

    CDiskFileSystem m_disk;
};

// Writes nothing anywhere: the formatting alone, for counting instructions.
class CNullFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string&, std::string&) override {
        return std::make_unique<CNullFile>();
    }
    bool IsDirectory(const std::string&) override { return false; }

private:
    class CNullFile : public IWritableFile {
    public:
        bool Write(const char*, std::size_t) override { return true; }
        bool Close() override { return true; }
        std::string Error() const override { return {}; }
    };
};

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

CGenerationOptions FullRange(bool perMonth) {
    CGenerationOptions options;
    options.m_fromYear = 100;
    options.m_fromMonth = 1;
    options.m_toYear = 9999;
    options.m_toMonth = 12;
    options.m_layout = perMonth ? quarnel::Layout::FilePerMonth : quarnel::Layout::OneFile;
    return options;
}

std::vector<std::size_t> Generate(const CGenerationOptions& options, const fs::path& chosen) {
    CDefaultColors colors;
    CGenerationRun run(options, colors);
    CRecordingFileSystem files;
    const CGenerationOutcome outcome = run.Write(chosen, files);
    if (outcome.result != CGenerationOutcome::Result::Written) {
        std::fprintf(stderr, "bench: the run failed at %s: %s\n", outcome.file.c_str(),
                     outcome.reason.c_str());
        std::exit(1);
    }
    return files.sizes;
}

// The reference: the same bytes through the bare system calls, as fast as the system goes.
void WriteRaw(const fs::path& path, std::size_t size) {
    static const std::vector<char> chunk(256 * 1024, 'x');
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    while (size > 0) {
        const std::size_t n = std::min(size, chunk.size());
        if (write(file, chunk.data(), n) != static_cast<ssize_t>(n)) {
            std::perror(path.c_str());
            std::exit(1);
        }
        size -= n;
    }
    close(file);
}

void Fresh(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void Line(const char* figure, double value, const char* unit, const char* goal) {
    std::printf("%-58s %12.3f %-6s %s\n", figure, value, unit, goal);
    std::fflush(stdout);
}

void BenchOneFile(const fs::path& work, int repetitions) {
    std::vector<double> engine;
    std::vector<double> raw;
    std::size_t bytes = 0;
    for (int i = 0; i < repetitions; ++i) {
        Fresh(work);
        engine.push_back(
            Seconds([&] { bytes = Generate(FullRange(false), work / "calendar.html").at(0); }));
        Fresh(work);
        raw.push_back(Seconds([&] { WriteRaw(work / "raw.html", bytes); }));
    }
    const double e = Median(engine);
    const double r = Median(raw);
    Line("one file, Jan 100 - Dec 9999: wall", e, "s", "");
    Line("one file: bytes", static_cast<double>(bytes), "B", "");
    Line("one file: throughput", static_cast<double>(bytes) / e / 1e6, "MB/s", "");
    Line("one file: ratio to a raw write of the same bytes", e / r, "x", "goal <= 1.5");
}

void BenchPerMonth(const fs::path& work, int repetitions) {
    std::vector<double> fresh;
    std::vector<double> again;
    std::vector<double> raw;
    std::vector<std::size_t> sizes;
    for (int i = 0; i < repetitions; ++i) {
        Fresh(work);
        fresh.push_back(Seconds([&] { sizes = Generate(FullRange(true), work / "year.html"); }));
        again.push_back(Seconds([&] { Generate(FullRange(true), work / "year.html"); }));
        Fresh(work);
        raw.push_back(Seconds([&] {
            for (std::size_t n = 0; n < sizes.size(); ++n) {
                WriteRaw(work / ("raw-" + std::to_string(n) + ".html"), sizes[n]);
            }
        }));
    }
    fs::remove_all(work);
    const double r = Median(raw);
    Line("per month, 118,800 pages into an empty folder: wall", Median(fresh), "s", "");
    Line("per month, into an empty folder: ratio to raw files", Median(fresh) / r, "x",
         "goal <= 1.3");
    Line("per month, over the pages of a first run: wall", Median(again), "s", "");
    Line("per month, over earlier pages: ratio to raw files", Median(again) / r, "x",
         "goal <= 1.3");
}

struct CProcessFigures {
    double seconds;
    long peakKilobytes;
};

CProcessFigures RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss};
}

void BenchGenerator(const fs::path& work, int repetitions) {
    const std::string gen = QUARNEL_GEN;
    std::vector<double> typical;
    std::vector<double> bare;
    for (int i = 0; i < repetitions * 4; ++i) {
        Fresh(work);
        typical.push_back(
            RunProcess({gen, "--from", "2001-01", "--to", "2001-12", (work / "year.html").string()})
                .seconds);
        bare.push_back(RunProcess({QUARNEL_BARE_CORE}).seconds);
    }
    Line("quarnel-gen, one year per month with links: wall", Median(typical), "s", "");
    Line("quarnel-gen: ratio to a bare Qt Core program", Median(typical) / Median(bare), "x",
         "goal <= 1.5");

    struct CRange {
        const char* name;
        const char* from;
        const char* to;
    };
    const CRange ranges[] = {{"one month", "2001-01", "2001-01"},
                             {"one century", "1901-01", "2000-12"},
                             {"the full range", "100-01", "9999-12"}};
    for (const CRange& range : ranges) {
        Fresh(work);
        const CProcessFigures figures = RunProcess({gen, "--one-file", "--from", range.from, "--to",
                                                    range.to, (work / "calendar.html").string()});
        const std::string figure = std::string("quarnel-gen peak resident memory, ") + range.name;
        Line(figure.c_str(), static_cast<double>(figures.peakKilobytes) / 1024.0, "MiB",
             "goal: all three within 1 MB");
    }
    fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
    // Run under callgrind by the bench script: formats the given number of months, writes
    // nothing, so that two counts give the instructions per month without the start-up.
    if (argc == 3 && std::strcmp(argv[1], "--format-months") == 0) {
        const int months = std::atoi(argv[2]);
        CGenerationOptions options = FullRange(true);
        options.m_toYear = 100 + (months - 1) / 12;
        options.m_toMonth = (months - 1) % 12 + 1;
        CDefaultColors colors;
        CGenerationRun run(options, colors);
        CNullFileSystem files;
        return run.Write("/nowhere/year.html", files).result == CGenerationOutcome::Result::Written
                   ? 0
                   : 1;
    }
    const fs::path work =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "quarnel-bench";
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::printf("Median of %d repetitions, in %s\n", repetitions, work.c_str());
    BenchOneFile(work, repetitions);
    BenchPerMonth(work, repetitions);
    BenchGenerator(work, repetitions);
    return 0;
}
