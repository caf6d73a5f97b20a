#include "DiskFileSystem.h"
#include "PathText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace quarnel {

namespace {

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

// Every byte or a failure. A signal ends a write that waits on a pipe or a device only when
// a stop was asked for; otherwise the write goes on.
bool WriteAll(int descriptor, const char* data, std::size_t size, int& code) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR && !CDiskFileSystem::StopRequested()) {
                continue;
            }
            code = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Exactly `size` bytes from `offset`; false at the end of the file or on a failure.
bool ReadAllAt(int descriptor, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(descriptor, data, size, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// A regular file, or a name with nothing at it, replaced whole. While the bytes written so
// far equal the old file's first bytes nothing is written anywhere: a rerun that changes
// nothing reads each page once and creates no file. At the first difference the temporary
// file is made, given the equal part from the old file and the rest from the run; Close
// renames it over the name.
class CReplacingFile : public IWritableFile {
public:
    // `old`: the regular file now at the name, open for reading, or -1 when there is none or
    // it cannot be read (then it is replaced without a comparison). `oldMode`: the
    // permissions of the file at the name, none when nothing stands there.
    CReplacingFile(std::string name, int old, off_t oldSize, std::optional<mode_t> oldMode)
        : m_name(std::move(name)), m_old(old), m_oldSize(oldSize), m_oldMode(oldMode) {}
    ~CReplacingFile() override { Discard(); }
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                error = ErrnoText(errno);
                return nullptr;
            }
            return WithTemporary(std::make_unique<CReplacingFile>(path, -1, 0, std::nullopt),
                                 error);
        }
        if (!S_ISREG(info.st_mode)) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        // A page its owner made read-only stays as it is, as when pages were rewritten in
        // place and the open for writing failed.
        if (::access(path.c_str(), W_OK) != 0) {
            error = ErrnoText(errno);
            return nullptr;
        }
        // A link or a pipe put at the name since the look above is neither followed nor
        // waited on.
        const int old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (old < 0) {
            if (errno == ELOOP) {
                error = CDiskFileSystem::kNotRegularFile;
                return nullptr;
            }
            return WithTemporary(std::make_unique<CReplacingFile>(path, -1, 0, info.st_mode),
                                 error);
        }
        if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(old);
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        return std::make_unique<CReplacingFile>(path, old, info.st_size, info.st_mode);
    }

    bool Write(const char* data, std::size_t size) override {
        if (m_state != State::Comparing && !Writing()) {
            return false;
        }
        if (size == 0) {
            return true;
        }
        if (m_state == State::Comparing) {
            if (SameAsOld(data, size)) {
                m_same += static_cast<off_t>(size);
                return true;
            }
            if (!StartTemporary()) {
                return false;
            }
        }
        int code = 0;
        return WriteAll(m_temporaryFile, data, size, code) || Fail(code);
    }

    bool Close() override {
        if (m_state == State::Comparing) {
            if (m_same == m_oldSize) {
                m_state = State::Unchanged;
                Discard();
                return true;
            }
            // The new page is the old one cut short.
            StartTemporary();
        }
        if (!Writing()) {
            Discard();
            return false;
        }
        if (m_state == State::Unnamed) {
            return CloseUnnamed();
        }
        const int descriptor = m_temporaryFile;
        m_temporaryFile = -1;
        // Not retried on EINTR: on Linux the descriptor is gone either way.
        if (::close(descriptor) != 0 || ::rename(m_temporary.c_str(), m_name.c_str()) != 0) {
            Fail(errno);
            Discard();
            return false;
        }
        m_temporary.clear();
        m_state = State::Replaced;
        Discard();
        return true;
    }

    std::string Error() const override { return m_error; }
    bool Unchanged() const override { return m_state == State::Unchanged; }

private:
    // One state from the open to the end; the first failure ends every other.
    enum class State {
        Comparing,  // every byte so far equals the old file's first ones; nothing written
        Unnamed,    // writing into a file of the folder that has no name yet
        Named,      // writing into the temporary file m_temporary
        Unchanged,  // closed: the old file held exactly these bytes and was left untouched
        Replaced,   // closed: the name holds the new bytes
        Failed,     // m_error says why; the name holds what it held before
    };

    bool Writing() const { return m_state == State::Unnamed || m_state == State::Named; }

    // Links the unnamed file to its name, then closes it. A close that fails (a full disk on
    // a network share) takes the name away again: where no page stood, none stays.
    bool CloseUnnamed() {
        const bool linked = LinkUnnamed();
        const int descriptor = m_temporaryFile;
        m_temporaryFile = -1;
        const bool closed = ::close(descriptor) == 0;
        const int code = errno;
        if (linked && !m_temporary.empty()) {
            if (closed && ::rename(m_temporary.c_str(), m_name.c_str()) == 0) {
                m_temporary.clear();
            } else {
                Fail(closed ? errno : code);
            }
        } else if (linked && !closed) {
            ::unlink(m_name.c_str());
            Fail(code);
        }
        if (m_state != State::Failed) {
            m_state = State::Replaced;
        }
        Discard();
        return m_state == State::Replaced;
    }

    static std::unique_ptr<IWritableFile> WithTemporary(std::unique_ptr<CReplacingFile> file,
                                                        std::string& error) {
        if (!file->StartTemporary()) {
            error = file->Error();
            return nullptr;
        }
        return file;
    }

    bool SameAsOld(const char* data, std::size_t size) {
        // memcmp may not be given the null buffer of a comparison that has not begun.
        if (size == 0) {
            return true;
        }
        if (static_cast<off_t>(size) > m_oldSize - m_same) {
            return false;
        }
        if (m_compare.size() < size) {
            m_compare.resize(size);
        }
        return ReadAllAt(m_old, m_compare.data(), size, m_same) &&
               std::memcmp(m_compare.data(), data, size) == 0;
    }

    bool StartTemporary() {
        if (!m_oldMode && StartUnnamed()) {
            m_state = State::Unnamed;
            return true;
        }
        return StartNamed();
    }

    // Where no page stood, the page is written into a file without a name in its folder and
    // linked to its name when whole: that costs what creating the file under its name costs
    // (a temporary name and a rename nearly double it), and a run that dies, even by a kill
    // nothing can catch, leaves nothing behind. Not every file system can make one.
    bool StartUnnamed() {
#if defined(__linux__) && defined(O_TMPFILE)
        // The file is named through /proc; a system without it (a bare container) names its
        // pages the other way.
        static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
        if (!canName) {
            return false;
        }
        std::string folder(FolderOf(m_name));
        if (folder.empty()) {
            folder = ".";
        }
        const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            return false;
        }
        m_temporaryFile = descriptor;
        return true;
#else
        return false;
#endif
    }

    // Gives the unnamed file its name, unless something has come to stand there since the
    // run looked: then it gets a temporary name, which the caller renames over the page as a
    // changed page is.
    bool LinkUnnamed() {
        const std::string self = "/proc/self/fd/" + std::to_string(m_temporaryFile);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return Fail(errno);
        }
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            std::string temporary = TemporaryName(m_name);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                m_temporary = std::move(temporary);
                return true;
            }
            if (errno != EEXIST) {
                return Fail(errno);
            }
        }
        return Fail(EEXIST);
    }

    bool StartNamed() {
        int code = EEXIST;
        for (int attempt = 0; attempt < kTemporaryAttempts && m_temporaryFile < 0; ++attempt) {
            std::string temporary = TemporaryName(m_name);
            const int descriptor = ::open(
                temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                m_temporary = std::move(temporary);
                m_temporaryFile = descriptor;
            } else if (errno != EEXIST) {
                code = errno;
                break;
            }
        }
        if (m_temporaryFile < 0) {
            return Fail(code);
        }
        m_state = State::Named;
        // A replaced page keeps who may read it, from its first byte on; a failure here leaves
        // the new page with the permissions of a new file, which is no reason to refuse it.
        if (m_oldMode) {
            static_cast<void>(::fchmod(m_temporaryFile, *m_oldMode & 0777));
        }
        return CopyEqualPart();
    }

    // The first m_same bytes, which the run wrote and found equal to the old file's.
    bool CopyEqualPart() {
        constexpr off_t kStep = 256 * 1024;
        if (m_same > 0 && m_compare.size() < static_cast<std::size_t>(std::min(kStep, m_same))) {
            m_compare.resize(static_cast<std::size_t>(std::min(kStep, m_same)));
        }
        for (off_t at = 0; at < m_same;) {
            const auto step = static_cast<std::size_t>(std::min(kStep, m_same - at));
            int code = EIO;
            if (!ReadAllAt(m_old, m_compare.data(), step, at) ||
                !WriteAll(m_temporaryFile, m_compare.data(), step, code)) {
                return Fail(code);
            }
            at += static_cast<off_t>(step);
        }
        return true;
    }

    bool Fail(int code) {
        if (m_state != State::Failed) {
            m_state = State::Failed;
            m_error = ErrnoText(code);
        }
        return false;
    }

    void Discard() {
        if (m_temporaryFile >= 0) {
            ::close(m_temporaryFile);
            m_temporaryFile = -1;
        }
        if (!m_temporary.empty()) {
            ::unlink(m_temporary.c_str());
            m_temporary.clear();
        }
        if (m_old >= 0) {
            ::close(m_old);
            m_old = -1;
        }
    }

    std::string m_name;
    State m_state = State::Comparing;
    std::string m_temporary;  // the temporary file's name while it has one
    int m_temporaryFile = -1;
    int m_old;
    off_t m_oldSize;
    std::optional<mode_t> m_oldMode;
    off_t m_same = 0;  // how many of the bytes written so far equal the old file's first ones
    std::vector<char> m_compare;
    std::string m_error;
};
// A pipe or a device that the user named, written as it comes: there is no page to keep
// whole, and `quarnel-gen --one-file /dev/stdout | gzip` streams.
class CStraightFile : public IWritableFile {
public:
    explicit CStraightFile(int descriptor) : m_descriptor(descriptor) {}
    ~CStraightFile() override {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    CStraightFile(const CStraightFile&) = delete;
    CStraightFile& operator=(const CStraightFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        // Nothing is created or truncated: a pipe that went away is not replaced by a file.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            error = ErrnoText(errno);
            return nullptr;
        }
        return std::make_unique<CStraightFile>(descriptor);
    }

    bool Write(const char* data, std::size_t size) override {
        int code = 0;
        if (WriteAll(m_descriptor, data, size, code)) {
            return true;
        }
        m_error = ErrnoText(code);
        return false;
    }

    bool Close() override {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) == 0) {
            return true;
        }
        m_error = ErrnoText(errno);
        return false;
    }

    std::string Error() const override { return m_error; }

private:
    int m_descriptor;
    std::string m_error;
};

// What is not a regular file or a link: a pipe or a device is written straight, a folder
// and anything else is refused.
std::unique_ptr<IWritableFile> OpenOther(const std::string& path, const struct stat& info,
                                         std::string& error) {
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
        return CStraightFile::Open(path, error);
    }
    error =
        S_ISDIR(info.st_mode) ? ErrnoText(EISDIR) : std::string(CDiskFileSystem::kNotRegularFile);
    return nullptr;
}

// The name at the end of a chain of symbolic links, each read relative to the folder of the
// link that holds it, as the system reads it; a missing end is the name to create.
bool ResolveLinks(const std::string& path, std::string& resolved, int& code) {
    constexpr int kMostLinks = 40;
    resolved = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        char target[4096];
        const ssize_t length = ::readlink(resolved.c_str(), target, sizeof target);
        if (length < 0 || length == static_cast<ssize_t>(sizeof target)) {
            code = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string_view link(target, static_cast<std::size_t>(length));
        resolved = link.starts_with('/') ? std::string(link)
                                         : std::string(FolderOf(resolved)) + std::string(link);
    }
    code = ELOOP;
    return false;
}

}  // namespace

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::string& path,
                                                       std::string& error) {
    return CReplacingFile::Open(path, error);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::CreateChosen(const std::string& path,
                                                             std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return CReplacingFile::Open(path, error);
    }
    if (!S_ISLNK(info.st_mode)) {
        return OpenOther(path, info, error);
    }
    // Through /dev/stdout and its like the link names a pipe or a terminal that has no name
    // to replace, so the kind of the link's end decides before its name is looked for.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        return OpenOther(path, target, error);
    }
    std::string resolved;
    int code = 0;
    if (!ResolveLinks(path, resolved, code)) {
        error = ErrnoText(code);
        return nullptr;
    }
    return CReplacingFile::Open(resolved, error);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::StandardOutput(std::string& error) {
    // A duplicate shares the descriptor's position and append mode; a reopened /dev/stdout
    // would write a file from its start.
    const int descriptor = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        error = ErrnoText(errno);
        return nullptr;
    }
    return std::make_unique<CStraightFile>(descriptor);
}

bool CDiskFileSystem::IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CDiskFileSystem::AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            return path;
        }
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder + path;
}

}  // namespace quarnel
