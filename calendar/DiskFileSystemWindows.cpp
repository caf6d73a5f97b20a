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
// thousand pages are written, and the simple way keeps this branch small. `written` is the
// temporary file, open for reading, read from its start.
bool SameBytes(HANDLE written, const std::wstring& page) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(written, start, nullptr, FILE_BEGIN)) {
        return false;
    }
    const HANDLE old = OpenForReading(page);
    bool same = old != INVALID_HANDLE_VALUE;
    constexpr DWORD kStep = 64 * 1024;
    std::vector<char> left(kStep);
    std::vector<char> right(kStep);
    while (same) {
        DWORD gotLeft = 0;
        DWORD gotRight = 0;
        same = ReadFull(written, left.data(), kStep, gotLeft) &&
               ReadFull(old, right.data(), kStep, gotRight) && gotLeft == gotRight &&
               std::memcmp(left.data(), right.data(), gotLeft) == 0;
        if (gotLeft < kStep) {
            break;
        }
    }
    if (old != INVALID_HANDLE_VALUE) {
        CloseHandle(old);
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

// Gives the open file `file` the name `name`, replacing what is there. By the handle, so that
// the file stays open, and so not to be removed by another run, until it has its name.
bool RenameOpenFile(HANDLE file, const std::wstring& name) {
    // FILE_RENAME_INFO ends in the name, whose characters run on past the structure.
    const std::size_t size = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(size);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(size));
}

// The page's bytes go to a temporary file beside it, created anew (CREATE_NEW: an existing
// name is never opened) and held open, unshared for deleting, until it is renamed over the
// page or removed: a temporary that another run can remove is one whose writer is gone.
class CReplacingFile : public IWritableFile {
public:
    // `oldAttributes`: those of the page at the name, INVALID_FILE_ATTRIBUTES when none.
    CReplacingFile(std::wstring name, HANDLE file, DWORD oldAttributes)
        : m_name(std::move(name)), m_file(file), m_oldAttributes(oldAttributes) {}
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
        DWORD code = ERROR_FILE_EXISTS;
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            std::wstring temporary;
            if (!SystemPath(TemporaryName(path), temporary, error)) {
                return nullptr;
            }
            const HANDLE file =
                CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                            FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                return std::make_unique<CReplacingFile>(name, file, attributes);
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
                return Fail(State::Failed, SystemErrorText(GetLastError()));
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
        const bool hadOld = m_oldAttributes != INVALID_FILE_ATTRIBUTES;
        if (hadOld && SameBytes(m_file, m_name)) {
            m_state = State::Unchanged;
            Discard();
            return true;
        }
        // Asked only now: a read-only page with the same bytes stands.
        if (hadOld && (m_oldAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            Fail(State::NotReplaced, ErrnoText(EACCES));
            Discard();
            return false;
        }
        if (hadOld) {
            KeepAttributes();
        }
        if (!RenameOverName()) {
            Discard();
            return false;
        }
        m_state = State::Replaced;
        const HANDLE file = m_file;
        m_file = INVALID_HANDLE_VALUE;
        // The page is whole under its name already; what the close says cannot change that.
        CloseHandle(file);
        return true;
    }

    std::string Error() const override { return m_error; }
    bool Unchanged() const override { return m_state == State::Unchanged; }
    bool NotReplaced() const override { return m_state == State::NotReplaced; }

private:
    enum class State {
        Writing,      // into the temporary file
        Unchanged,    // closed: the page held exactly these bytes and was left untouched
        Replaced,     // closed: the page holds the new bytes
        NotReplaced,  // the page stood and could not be replaced; it keeps its bytes
        Failed,       // m_error says why; the page holds what it held before
    };

    // The attributes its user gave the page (hidden, system, left out of the index) go to the
    // new one, as ReplaceFileW would give them; archive is set, since the page has changed. A
    // failure leaves the new page with the attributes of a new file, no reason to refuse it.
    void KeepAttributes() {
        constexpr DWORD kKept =
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        FILE_BASIC_INFO basic{};
        // Times of zero are left as they are.
        basic.FileAttributes = (m_oldAttributes & kKept) | FILE_ATTRIBUTE_ARCHIVE;
        SetFileInformationByHandle(m_file, FileBasicInfo, &basic, sizeof basic);
    }

    bool RenameOverName() {
        for (const DWORD delay : kRenameDelays) {
            if (RenameOpenFile(m_file, m_name)) {
                return true;
            }
            const DWORD code = GetLastError();
            if (!HeldByAnother(code) || CDiskFileSystem::StopRequested()) {
                return Fail(State::NotReplaced, SystemErrorText(code));
            }
            Sleep(delay);
        }
        return RenameOpenFile(m_file, m_name) ||
               Fail(State::NotReplaced, SystemErrorText(GetLastError()));
    }

    bool Fail(State state, std::string reason) {
        if (m_state == State::Writing) {
            m_state = state;
            m_error = std::move(reason);
        }
        return false;
    }

    // Removes the temporary file through its handle, so that no file that has come to stand
    // at its name since can be removed instead.
    void Discard() {
        if (m_file == INVALID_HANDLE_VALUE) {
            return;
        }
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        SetFileInformationByHandle(m_file, FileDispositionInfo, &remove, sizeof remove);
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }

    std::wstring m_name;
    HANDLE m_file;  // the temporary file, until it is renamed over the page or removed
    DWORD m_oldAttributes;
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

// A writer holds its temporary file open, unshared for deleting, from its creation until it
// is renamed or removed: so the system refuses to remove a temporary whose writer is still at
// work, and removes only those of runs that are gone.
void RemoveIfStale(const std::string& temporary) {
    std::wstring wide;
    std::string ignored;
    if (SystemPath(temporary, wide, ignored)) {
        DeleteFileW(wide.c_str());
    }
}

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

void CDiskFileSystem::ClearStaleTemporaries(const std::string& page) {
    const std::string_view folder = FolderOf(page);
    if (m_listedFolders.find(folder) == m_listedFolders.end()) {
        m_listedFolders.emplace(folder);
        std::wstring pattern;
        std::string ignored;
        WIN32_FIND_DATAW found;
        // Every temporary name begins with a dot.
        const HANDLE search = SystemPath(std::string(folder) + ".*", pattern, ignored)
                                  ? FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                                     FindExSearchNameMatch, nullptr, 0)
                                  : INVALID_HANDLE_VALUE;
        for (bool more = search != INVALID_HANDLE_VALUE; more;
             more = FindNextFileW(search, &found) != 0) {
            const std::string name = ToUtf8(found.cFileName);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsTemporaryName(name)) {
                std::string path = std::string(folder) + name;
                m_temporaries[path.substr(0, path.size() - 6)].push_back(std::move(path));
            }
        }
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
        }
    }
    if (m_temporaries.empty()) {
        return;
    }
    const auto found = m_temporaries.find(TemporaryPrefix(page));
    if (found == m_temporaries.end()) {
        return;
    }
    for (const std::string& temporary : found->second) {
        RemoveIfStale(temporary);
    }
    m_temporaries.erase(found);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::string& path,
                                                       std::string& error) {
    ClearStaleTemporaries(path);
    return CReplacingFile::Open(path, error);
}

std::unique_ptr<IWritableFile> CDiskFileSystem::CreateChosen(const std::string& path,
                                                             std::string& error) {
    return Create(path, error);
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
