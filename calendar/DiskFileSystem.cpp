#include "DiskFileSystem.h"

#include "ChosenPath.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <cstdio>

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarnel {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// The folder part of a path with its trailing separator; empty for a bare name.
std::string_view FolderOf(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1])) {
        --end;
    }
    return path.substr(0, end);
}

// Six letters or digits drawn afresh for every temporary file; the exclusive create catches
// the rare name that another run drew as well, and the caller draws again.
std::string RandomSuffix() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = kLetters[pick(engine)];
    }
    return suffix;
}

// ".name.XXXXXX" beside the final name. A name near the longest one a folder takes is cut
// short (at a character boundary of its UTF-8) so that the temporary name still fits.
std::string TemporaryName(std::string_view final) {
    constexpr std::size_t kLongestName = 255;
    constexpr std::size_t kRoom = kLongestName - 8;  // the two dots and six letters
    const std::string_view folder = FolderOf(final);
    std::string_view name = final.substr(folder.size());
    if (name.size() > kRoom) {
        std::size_t cut = kRoom;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name = name.substr(0, cut);
    }
    std::string temporary;
    temporary.reserve(folder.size() + name.size() + 8);
    temporary += folder;
    temporary += '.';
    temporary += name;
    temporary += '.';
    temporary += RandomSuffix();
    return temporary;
}

constexpr int kTemporaryAttempts = 100;

#ifdef _WIN32

// Compares at the end rather than while writing: Windows runs are not where the hundred
// thousand pages are written, and the simple way keeps this branch small.
bool SameBytes(const std::wstring& first, const std::wstring& second) {
    std::FILE* a = _wfopen(first.c_str(), L"rb");
    std::FILE* b = a != nullptr ? _wfopen(second.c_str(), L"rb") : nullptr;
    bool same = a != nullptr && b != nullptr;
    std::vector<char> left(64 * 1024);
    std::vector<char> right(64 * 1024);
    while (same) {
        const std::size_t got = std::fread(left.data(), 1, left.size(), a);
        same = std::fread(right.data(), 1, right.size(), b) == got &&
               std::memcmp(left.data(), right.data(), got) == 0;
        if (got < left.size()) {
            break;
        }
    }
    if (b != nullptr) {
        std::fclose(b);
    }
    if (a != nullptr) {
        std::fclose(a);
    }
    return same;
}

// Binary mode: the pages carry their own CR LF line ends on every platform.
class CReplacingFile : public IWritableFile {
public:
    CReplacingFile(std::wstring name, std::wstring temporary, std::FILE* file, bool hadOld)
        : m_name(std::move(name)),
          m_temporary(std::move(temporary)),
          m_file(file),
          m_hadOld(hadOld) {}
    ~CReplacingFile() override { Discard(); }
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        const std::wstring name = CChosenPath::FromUtf8(path).wstring();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        const bool hadOld = attributes != INVALID_FILE_ATTRIBUTES;
        if (hadOld && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                     FILE_ATTRIBUTE_DEVICE)) != 0) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        if (hadOld && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error = ErrnoText(EACCES);
            return nullptr;
        }
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            const std::wstring temporary = CChosenPath::FromUtf8(TemporaryName(path)).wstring();
            std::FILE* file = _wfopen(temporary.c_str(), L"wbx");
            if (file != nullptr) {
                // The run buffers whole pages itself; a second buffer would only copy them.
                std::setvbuf(file, nullptr, _IONBF, 0);
                return std::make_unique<CReplacingFile>(name, temporary, file, hadOld);
            }
            if (errno != EEXIST) {
                break;
            }
        }
        error = ErrnoText(errno);
        return nullptr;
    }

    bool Write(const char* data, std::size_t size) override {
        if (m_file == nullptr) {
            return false;
        }
        if (std::fwrite(data, 1, size, m_file) == size) {
            return true;
        }
        m_error = ErrnoText(errno);
        Discard();
        return false;
    }

    bool Close() override {
        if (m_file == nullptr) {
            return false;
        }
        std::FILE* file = m_file;
        m_file = nullptr;
        if (std::fclose(file) != 0) {
            m_error = ErrnoText(errno);
            Discard();
            return false;
        }
        if (m_hadOld && SameBytes(m_temporary, m_name)) {
            m_unchanged = true;
            Discard();
            return true;
        }
        if (!MoveFileExW(m_temporary.c_str(), m_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            m_error = std::system_category().message(static_cast<int>(GetLastError()));
            Discard();
            return false;
        }
        m_temporary.clear();
        return true;
    }

    std::string Error() const override { return m_error; }
    bool Unchanged() const override { return m_unchanged; }

private:
    void Discard() {
        if (m_file != nullptr) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        if (!m_temporary.empty()) {
            DeleteFileW(m_temporary.c_str());
            m_temporary.clear();
        }
    }

    std::wstring m_name;
    std::wstring m_temporary;
    std::FILE* m_file;
    bool m_hadOld;
    bool m_unchanged = false;
    std::string m_error;
};

#else

// Every byte or a failure. A signal ends a write that waits on a pipe or a device only when
// a stop was asked for; otherwise the write goes on.
bool WriteAll(int descriptor, const char* data, std::size_t size, int& code) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR && g_stopRequested == 0) {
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
    // it cannot be read (then it is replaced without a comparison).
    CReplacingFile(std::string name, int old, off_t oldSize, bool hadOld, mode_t oldMode)
        : m_name(std::move(name)),
          m_old(old),
          m_oldSize(oldSize),
          m_hadOld(hadOld),
          m_oldMode(oldMode),
          m_comparing(old >= 0) {}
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
            return WithTemporary(std::make_unique<CReplacingFile>(path, -1, 0, false, 0), error);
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
            return WithTemporary(std::make_unique<CReplacingFile>(path, -1, 0, true, info.st_mode),
                                 error);
        }
        if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(old);
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        return std::make_unique<CReplacingFile>(path, old, info.st_size, true, info.st_mode);
    }

    bool Write(const char* data, std::size_t size) override {
        if (m_failed) {
            return false;
        }
        if (size == 0) {
            return true;
        }
        if (m_comparing) {
            if (SameAsOld(data, size)) {
                m_same += static_cast<off_t>(size);
                return true;
            }
            m_comparing = false;
            if (!StartTemporary()) {
                return false;
            }
        }
        int code = 0;
        return WriteAll(m_temporaryFile, data, size, code) || Fail(code);
    }

    bool Close() override {
        if (!m_failed && m_comparing && m_same == m_oldSize) {
            m_unchanged = true;
            Discard();
            return true;
        }
        if (!m_failed && m_comparing) {
            // The new page is the old one cut short.
            m_comparing = false;
            StartTemporary();
        }
        if (m_failed) {
            Discard();
            return false;
        }
        if (m_unnamed) {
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
        Discard();
        return true;
    }

    std::string Error() const override { return m_error; }
    bool Unchanged() const override { return m_unchanged; }

private:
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
        Discard();
        return !m_failed;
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
        if (!m_hadOld && StartUnnamed()) {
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
        m_unnamed = true;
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
        // A replaced page keeps who may read it, from its first byte on; a failure here leaves
        // the new page with the permissions of a new file, which is no reason to refuse it.
        if (m_hadOld) {
            static_cast<void>(::fchmod(m_temporaryFile, m_oldMode & 0777));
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
        if (!m_failed) {
            m_failed = true;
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
    std::string m_temporary;  // the temporary file's name while it exists
    int m_temporaryFile = -1;
    int m_old;
    off_t m_oldSize;
    bool m_hadOld;
    mode_t m_oldMode;
    bool m_comparing;        // no difference from the old file found yet
    bool m_unnamed = false;  // m_temporaryFile has no name yet
    off_t m_same = 0;        // how many of the bytes written so far equal the old file's first ones
    bool m_failed = false;
    bool m_unchanged = false;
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

#endif

}  // namespace

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::string& path,
                                                       std::string& error) {
    return CReplacingFile::Open(path, error);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::CreateChosen(const std::string& path,
                                                             std::string& error) {
#ifdef _WIN32
    return CReplacingFile::Open(path, error);
#else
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
#endif
}

std::string CDiskFileSystem::AbsolutePath(const std::string& path) {
#ifdef _WIN32
    if (path.empty() || path.starts_with("\\\\?\\")) {
        return path;
    }
    const std::wstring wide = CChosenPath::FromUtf8(path).wstring();
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return path;
        }
        if (length < full.size()) {
            full.resize(length);
            return CChosenPath::ToUtf8(std::filesystem::path(full));
        }
        full.resize(length);
    }
#else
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
#endif
}

bool CDiskFileSystem::IsDirectory(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(CChosenPath::FromUtf8(path), ignored);
}

void CDiskFileSystem::RequestStop() noexcept {
    g_stopRequested = 1;
}

bool CDiskFileSystem::StopRequested() noexcept {
    return g_stopRequested != 0;
}

}  // namespace quarnel
