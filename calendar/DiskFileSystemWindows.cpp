#include "DiskFileSystem.h"
#include "PathText.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace quarnel {

namespace {

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

std::string SystemErrorText(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

// UTF-8 and the UTF-16 of the wide system calls, converted by the system itself; text that
// is not UTF-8 is refused rather than guessed at.
bool ToWide(std::string_view text, std::wstring& wide, DWORD& code) {
    wide.clear();
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        code = GetLastError();
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return true;
}

std::string ToUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

bool IsExtended(std::wstring_view path) {
    return path.starts_with(L"\\\\?\\");
}

// The full path as the system reads the given one: drive-relative and rooted paths, '/' as
// '\\', "." and "..". Empty when the system cannot read it.
std::wstring FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return {};
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// The wide path handed to the system. A path of MAX_PATH characters or more reaches it whole
// only in the \\?\ form, which turns the system's own reading of the path off: so such a
// path is first made full as the system would read it, then given the prefix. A shorter one
// goes as it is.
bool SystemPath(const std::string& path, std::wstring& wide, std::string& error) {
    DWORD code = 0;
    if (!ToWide(path, wide, code)) {
        error = SystemErrorText(code);
        return false;
    }
    if (wide.size() < MAX_PATH || IsExtended(wide)) {
        return true;
    }
    const std::wstring full = FullPath(wide);
    if (full.size() > 2 && full[1] == L':' && full[2] == L'\\') {
        wide = L"\\\\?\\" + full;
    } else if (full.starts_with(L"\\\\") && !full.starts_with(L"\\\\.\\")) {
        wide = L"\\\\?\\UNC\\" + full.substr(2);
    }
    return true;
}

// Exactly `size` bytes, or fewer only at the end of the file; false on a failure.
bool ReadFull(HANDLE file, char* data, DWORD size, DWORD& got) {
    got = 0;
    while (got < size) {
        DWORD read = 0;
        if (!ReadFile(file, data + got, size - got, &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        got += read;
    }
    return true;
}

HANDLE OpenForReading(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Compares at the end rather than while writing: Windows runs are not where the hundred
// thousand pages are written, and the simple way keeps this branch small.
bool SameBytes(const std::wstring& first, const std::wstring& second) {
    const HANDLE a = OpenForReading(first);
    const HANDLE b = a != INVALID_HANDLE_VALUE ? OpenForReading(second) : INVALID_HANDLE_VALUE;
    bool same = a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE;
    constexpr DWORD kStep = 64 * 1024;
    std::vector<char> left(kStep);
    std::vector<char> right(kStep);
    while (same) {
        DWORD gotLeft = 0;
        DWORD gotRight = 0;
        same = ReadFull(a, left.data(), kStep, gotLeft) &&
               ReadFull(b, right.data(), kStep, gotRight) && gotLeft == gotRight &&
               std::memcmp(left.data(), right.data(), gotLeft) == 0;
        if (gotLeft < kStep) {
            break;
        }
    }
    if (b != INVALID_HANDLE_VALUE) {
        CloseHandle(b);
    }
    if (a != INVALID_HANDLE_VALUE) {
        CloseHandle(a);
    }
    return same;
}

// What another program's open handle on a page makes the rename answer: a reader that did
// not share deleting (most do not) holds the name until it lets go.
bool HeldByAnother(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
           code == ERROR_LOCK_VIOLATION;
}

// A virus scanner or an indexer holds a page it has just seen for a moment; a reader that
// keeps it open is named in the failure after about one and a half seconds.
constexpr DWORD kRenameDelays[] = {10, 20, 40, 80, 160, 250, 250, 250, 250, 250};

// The page's bytes go to a temporary file beside it, created anew (CREATE_NEW: an existing
// name is never opened), and renamed over the page when complete and closed.
class CReplacingFile : public IWritableFile {
public:
    CReplacingFile(std::wstring name, std::wstring temporary, HANDLE file, bool hadOld)
        : m_name(std::move(name)),
          m_temporary(std::move(temporary)),
          m_file(file),
          m_hadOld(hadOld) {}
    ~CReplacingFile() override { Discard(); }
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        std::wstring name;
        if (!SystemPath(path, name, error)) {
            return nullptr;
        }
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
        DWORD code = ERROR_FILE_EXISTS;
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            std::wstring temporary;
            if (!SystemPath(TemporaryName(path), temporary, error)) {
                return nullptr;
            }
            const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                return std::make_unique<CReplacingFile>(name, std::move(temporary), file, hadOld);
            }
            code = GetLastError();
            if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
                break;
            }
        }
        error = SystemErrorText(code);
        return nullptr;
    }

    bool Write(const char* data, std::size_t size) override {
        if (m_state != State::Writing) {
            return false;
        }
        while (size > 0) {
            const auto step = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
            DWORD written = 0;
            if (!WriteFile(m_file, data, step, &written, nullptr)) {
                return Fail(GetLastError());
            }
            data += written;
            size -= written;
        }
        return true;
    }

    bool Close() override {
        if (m_state != State::Writing) {
            Discard();
            return false;
        }
        const HANDLE file = m_file;
        m_file = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file)) {
            Fail(GetLastError());
            Discard();
            return false;
        }
        if (m_hadOld && SameBytes(m_temporary, m_name)) {
            m_state = State::Unchanged;
            Discard();
            return true;
        }
        if (!RenameOverName()) {
            Discard();
            return false;
        }
        m_temporary.clear();
        m_state = State::Replaced;
        return true;
    }

    std::string Error() const override { return m_error; }
    bool Unchanged() const override { return m_state == State::Unchanged; }

private:
    enum class State {
        Writing,    // into the temporary file
        Unchanged,  // closed: the page held exactly these bytes and was left untouched
        Replaced,   // closed: the page holds the new bytes
        Failed,     // m_error says why; the page holds what it held before
    };

    bool RenameOverName() {
        for (const DWORD delay : kRenameDelays) {
            if (MoveFileExW(m_temporary.c_str(), m_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
                return true;
            }
            const DWORD code = GetLastError();
            if (!HeldByAnother(code) || CDiskFileSystem::StopRequested()) {
                return Fail(code);
            }
            Sleep(delay);
        }
        if (MoveFileExW(m_temporary.c_str(), m_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return true;
        }
        return Fail(GetLastError());
    }

    bool Fail(DWORD code) {
        if (m_state != State::Failed) {
            m_state = State::Failed;
            m_error = SystemErrorText(code);
        }
        return false;
    }

    void Discard() {
        if (m_file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
            m_file = INVALID_HANDLE_VALUE;
        }
        if (!m_temporary.empty()) {
            DeleteFileW(m_temporary.c_str());
            m_temporary.clear();
        }
    }

    std::wstring m_name;
    std::wstring m_temporary;  // while the temporary file exists
    HANDLE m_file;
    bool m_hadOld;
    State m_state = State::Writing;
    std::string m_error;
};

// The standard output, written as it comes: there is no name to replace.
class CStraightFile : public IWritableFile {
public:
    explicit CStraightFile(HANDLE file) : m_file(file) {}
    ~CStraightFile() override {
        if (m_file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
        }
    }
    CStraightFile(const CStraightFile&) = delete;
    CStraightFile& operator=(const CStraightFile&) = delete;

    bool Write(const char* data, std::size_t size) override {
        while (size > 0) {
            const auto step = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
            DWORD written = 0;
            if (!WriteFile(m_file, data, step, &written, nullptr)) {
                m_error = SystemErrorText(GetLastError());
                return false;
            }
            data += written;
            size -= written;
        }
        return true;
    }

    bool Close() override {
        const HANDLE file = m_file;
        m_file = INVALID_HANDLE_VALUE;
        if (CloseHandle(file)) {
            return true;
        }
        m_error = SystemErrorText(GetLastError());
        return false;
    }

    std::string Error() const override { return m_error; }

private:
    HANDLE m_file;
    std::string m_error;
};

}  // namespace

std::unique_ptr<IWritableFile> CDiskFileSystem::StandardOutput(std::string& error) {
    const HANDLE own = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (own == nullptr || own == INVALID_HANDLE_VALUE) {
        error = SystemErrorText(own == nullptr ? ERROR_INVALID_HANDLE : GetLastError());
        return nullptr;
    }
    // A duplicate, so that closing the page leaves the standard output to the program.
    if (!DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &file, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        error = SystemErrorText(GetLastError());
        return nullptr;
    }
    return std::make_unique<CStraightFile>(file);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::string& path,
                                                       std::string& error) {
    return CReplacingFile::Open(path, error);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::CreateChosen(const std::string& path,
                                                             std::string& error) {
    return CReplacingFile::Open(path, error);
}

bool CDiskFileSystem::IsDirectory(const std::string& path) {
    std::wstring wide;
    std::string ignored;
    if (!SystemPath(path, wide, ignored)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string CDiskFileSystem::AbsolutePath(const std::string& path) {
    std::wstring wide;
    DWORD code = 0;
    if (path.empty() || !ToWide(path, wide, code) || IsExtended(wide)) {
        return path;
    }
    const std::wstring full = FullPath(wide);
    return full.empty() ? path : ToUtf8(full);
}

}  // namespace quarnel
