#include "RawPages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quarnel::bench {

namespace {

constexpr std::size_t kChunk = 256 * 1024;

[[noreturn]] void Fail(const char* call, const std::string& path) {
    std::fprintf(stderr, "bench: %s %s: %s\n", call, path.c_str(), std::strerror(errno));
    std::exit(1);
}

int Open(const std::string& path, int flags) {
    const int file = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (file < 0) {
        Fail("open", path);
    }
    return file;
}

void Close(int file, const std::string& path) {
    if (close(file) != 0) {
        Fail("close", path);
    }
}

void WriteAll(int file, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), kChunk);
        if (write(file, bytes.data(), size) != static_cast<ssize_t>(size)) {
            Fail("write", path);
        }
        bytes.remove_prefix(size);
    }
}

void RewriteAll(int file, std::string_view bytes, const std::string& path) {
    off_t at = 0;
    while (!bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), kChunk);
        if (pwrite(file, bytes.data(), size, at) != static_cast<ssize_t>(size)) {
            Fail("pwrite", path);
        }
        bytes.remove_prefix(size);
        at += static_cast<off_t>(size);
    }
    if (ftruncate(file, at) != 0) {
        Fail("ftruncate", path);
    }
}

bool SameBytes(std::string_view bytes, const std::string& path) {
    static char buffer[kChunk];
    const int file = Open(path, O_RDONLY);
    struct stat status {};
    if (fstat(file, &status) != 0) {
        Fail("fstat", path);
    }
    bool same = static_cast<std::size_t>(status.st_size) == bytes.size();
    while (same && !bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), kChunk);
        same = read(file, buffer, size) == static_cast<ssize_t>(size) &&
               std::memcmp(buffer, bytes.data(), size) == 0;
        bytes.remove_prefix(size);
    }
    Close(file, path);
    return same;
}

void ThroughTemporary(std::string_view bytes, const std::string& path,
                      const std::string& temporary) {
    const int file = Open(temporary, O_WRONLY | O_CREAT | O_EXCL);
    WriteAll(file, bytes, temporary);
    Close(file, temporary);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("rename", temporary);
    }
}

}  // namespace

void WriteRaw(RawMethod method, const CRawTargets& targets, const CPageSet& pages) {
    for (std::size_t page = 0; page < pages.Count(); ++page) {
        const std::string_view bytes = pages.Bytes(page);
        const std::string& path = targets.paths[page];
        switch (method) {
            case RawMethod::TruncateAndWrite: {
                const int file = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
                WriteAll(file, bytes, path);
                Close(file, path);
                break;
            }
            case RawMethod::RewriteInPlace: {
                const int file = Open(path, O_WRONLY | O_CREAT);
                RewriteAll(file, bytes, path);
                Close(file, path);
                break;
            }
            case RawMethod::TemporaryAndRename:
                ThroughTemporary(bytes, path, targets.temporaries[page]);
                break;
            case RawMethod::UnlinkAndCreate: {
                if (unlink(path.c_str()) != 0 && errno != ENOENT) {
                    Fail("unlink", path);
                }
                const int file = Open(path, O_WRONLY | O_CREAT | O_EXCL);
                WriteAll(file, bytes, path);
                Close(file, path);
                break;
            }
            case RawMethod::CompareOnly:
                if (!SameBytes(bytes, path)) {
                    std::fprintf(stderr, "bench: %s differs from the bytes it should hold\n",
                                 path.c_str());
                    std::exit(1);
                }
                break;
            case RawMethod::CompareThenRename:
                if (!SameBytes(bytes, path)) {
                    ThroughTemporary(bytes, path, targets.temporaries[page]);
                }
                break;
        }
    }
}

}  // namespace quarnel::bench
