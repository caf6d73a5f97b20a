/*
 * Puts a set of pages on disk, or reads them back, with bare system calls, as a reference for
 * timed runs. WriteRaw walks the pages in order and hands each one to the helpers of the chosen
 * method, which pass its bytes on in pieces. The names come ready-made from the targets, matched
 * to the pages by index. A failed call, with few exceptions such as a page that does not exist
 * yet, goes through Fail and ends the process, leaving behind what was written so far.
 */
#include "RawPages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quarnel::bench {

namespace {

// Also the size of both compare buffers, so a piece cut to this length always fits them.
constexpr std::size_t kChunk = 256 * 1024;

// Reads errno, so call it straight after the failed call, before anything else can change it.
[[noreturn]] void Fail(const char* call, const std::string& path) {
    std::fprintf(stderr, "bench: %s %s: %s\n", call, path.c_str(), std::strerror(errno));
    std::exit(1);
}

// The mode counts only when a file is created, and the umask is taken off it.
int Open(const std::string& path, int flags) {
    const int file = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (file < 0) {
        Fail("open", path);
    }
    return file;
}

// Checked because some file systems report a failed write only at close.
void Close(int file, const std::string& path) {
    if (close(file) != 0) {
        Fail("close", path);
    }
}

// A page of 600 KiB goes out as 256, 256 and 88 KiB. A short write ends the run instead of being
// continued; an empty page makes no write at all.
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
    // By now the offset equals the new length. Without the cut, a page of 300,000 bytes written
    // over one of 310,000 would keep the old last 10,000.
    if (ftruncate(file, at) != 0) {
        Fail("ftruncate", path);
    }
}

// The exclusive create fails on a leftover temporary file; the rename uses the name up, so the
// next round can take it again.
void ThroughTemporary(std::string_view bytes, const std::string& path,
                      const std::string& temporary) {
    const int file = Open(temporary, O_WRONLY | O_CREAT | O_EXCL);
    WriteAll(file, bytes, temporary);
    Close(file, temporary);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("rename", temporary);
    }
}

// Lengths are compared first, so a page of another size costs no read. A failed or short read
// counts as a difference. The static buffer rules out calls from several threads at once.
bool SameBytes(int old, off_t oldSize, std::string_view bytes) {
    static char buffer[kChunk];
    if (static_cast<std::size_t>(oldSize) != bytes.size()) {
        return false;
    }
    for (off_t at = 0; !bytes.empty();) {
        const std::size_t size = std::min(bytes.size(), kChunk);
        if (pread(old, buffer, size, at) != static_cast<ssize_t>(size) ||
            std::memcmp(buffer, bytes.data(), size) != 0) {
            return false;
        }
        bytes.remove_prefix(size);
        at += static_cast<off_t>(size);
    }
    return true;
}

void CompareThenReplace(std::string_view bytes, const std::string& path,
                        const std::string& temporary) {
    // Opened directly because a missing page is no failure here. A symbolic link fails with
    // another error than ENOENT and so ends the run.
    const int old = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) {
        if (errno != ENOENT) {
            Fail("open", path);
        }
        ThroughTemporary(bytes, path, temporary);
        return;
    }
    struct stat status {};
    if (fstat(old, &status) != 0) {
        Fail("fstat", path);
    }
    if (!SameBytes(old, status.st_size, bytes)) {
        // A rename needs write permission on the folder, not on the page, so without this check a
        // read-only page would be replaced.
        if (access(path.c_str(), W_OK) != 0) {
            Fail("access", path);
        }
        const int file = Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        struct stat created {};
        if (flock(file, LOCK_EX | LOCK_NB) != 0 || fstat(file, &created) != 0) {
            Fail("flock", temporary);
        }
        if (fchown(file, status.st_uid, status.st_gid) != 0) {
            Fail("fchown", temporary);
        }
        // Unlike the mode given to open, this one is not cut by the umask: 0100664 & 0777 gives
        // exactly 0664.
        if (fchmod(file, status.st_mode & 0777) != 0) {
            Fail("fchmod", temporary);
        }
        char names[1024];
        // The names are listed but not copied. ENOTSUP means a file system without such
        // attributes; a list over 1024 bytes fails with ERANGE and ends the run.
        if (flistxattr(old, names, sizeof names) < 0 && errno != ENOTSUP) {
            Fail("flistxattr", path);
        }
        WriteAll(file, bytes, temporary);
        // The duplicate shares the open file and thus its flock, so the lock outlasts the first
        // close and is held until after the rename.
        const int lock = dup(file);
        Close(file, temporary);
        if (rename(temporary.c_str(), path.c_str()) != 0) {
            Fail("rename", temporary);
        }
        Close(lock, temporary);
    }
    Close(old, path);
}

void OpenReadCompare(std::string_view bytes, const std::string& path) {
    static char buffer[kChunk];
    const int file = Open(path, O_RDONLY);
    while (!bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), kChunk);
        if (read(file, buffer, size) != static_cast<ssize_t>(size)) {
            Fail("read", path);
        }
        if (std::memcmp(buffer, bytes.data(), size) != 0) {
            // memcmp sets no errno, so one is given for Fail to print.
            errno = EINVAL;
            Fail("compare", path);
        }
        bytes.remove_prefix(size);
    }
    Close(file, path);
}

void UnnamedThenLink(std::string_view bytes, const std::string& path, const std::string& folder) {
    const int file = Open(folder, O_WRONLY | O_TMPFILE);
    WriteAll(file, bytes, path);
    char name[32];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", file);
    // The flag makes linkat follow the /proc entry to the unnamed file; without it the link would
    // be to the entry itself. An existing page makes the call fail with EEXIST.
    if (linkat(AT_FDCWD, name, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        Fail("linkat", path);
    }
    Close(file, path);
}

}  // namespace

// Needs a path for every page, and a temporary name for every page under the two methods that use
// one.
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
                // A page not there yet is fine, as on a first round.
                if (unlink(path.c_str()) != 0 && errno != ENOENT) {
                    Fail("unlink", path);
                }
                const int file = Open(path, O_WRONLY | O_CREAT | O_EXCL);
                WriteAll(file, bytes, path);
                Close(file, path);
                break;
            }
            case RawMethod::CompareThenReplace:
                CompareThenReplace(bytes, path, targets.temporaries[page]);
                break;
            case RawMethod::UnnamedThenLink:
                UnnamedThenLink(bytes, path, targets.folder);
                break;
            case RawMethod::OpenReadCompare:
                OpenReadCompare(bytes, path);
                break;
        }
    }
}

}  // namespace quarnel::bench
