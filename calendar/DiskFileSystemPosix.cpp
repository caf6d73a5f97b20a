#include "DiskFileSystem.h"
#include "PathText.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// What stood at a page's name when the run came to it.
struct COldPage {
    int descriptor = -1;  // open for reading, or -1 when it could not be read
    off_t size = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The name of the access list among a file's extended attributes; the list itself is copied
// through libacl, which knows its layout.
constexpr std::string_view kAccessList = "system.posix_acl_access";
constexpr std::string_view kUserAttribute = "user.";

// Takes the lock that marks a temporary file as being written: a run that finds the file
// and can take its lock knows that its writer is gone. False when another run took the lock
// first, or removed the file before the lock was taken: that run is clearing what it found,
// and the caller draws another name. A file system without locks leaves the file unlocked,
// and then no run can take the lock and remove it either.
bool LockTemporary(int descriptor) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        return errno != EWOULDBLOCK;
    }
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && info.st_nlink > 0;
}

// A regular file, or a name with nothing at it, replaced whole. While the bytes written so
// far equal the old file's first bytes nothing is written anywhere: a rerun that changes
// nothing reads each page once and creates no file. At the first difference the temporary
// file is made, given the old page's owner, group, permissions, access list and user
// attributes, and then the equal part from the old file and the rest from the run; Close
// renames it over the name.
class CReplacingFile : public IWritableFile {
public:
    CReplacingFile(std::string name, std::optional<COldPage> old)
        : m_name(std::move(name)), m_old(old) {}
    ~CReplacingFile() override { Discard(); }
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        // The page is opened with no look at its name first, so that a rerun that changes
        // nothing costs an open, an fstat and the reads. A link is not followed, a pipe not
        // waited on, a terminal not taken; what was opened is read only once fstat has
        // shown a regular file.
        const int old =
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (old < 0) {
            return OpenUnread(path, errno, error);
        }
        struct stat info {};
        if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(old);
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        return std::make_unique<CReplacingFile>(
            path, COldPage{old, info.st_size, info.st_mode, info.st_uid, info.st_gid});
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
            if (m_old && m_same == m_old->size) {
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
        if (!CloseTemporary() || ::rename(m_temporary.c_str(), m_name.c_str()) != 0) {
            Refuse(errno);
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
    bool NotReplaced() const override { return m_notReplaced; }
    std::string OwnerNotKept() const override { return m_ownerNotKept; }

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

    // Nothing at the name could be opened for reading: nothing is there, or what is there
    // is a link, or cannot be read (a page without read permission, a folder that may not
    // be searched), which lstat tells apart.
    static std::unique_ptr<IWritableFile> OpenUnread(const std::string& path, int code,
                                                     std::string& error) {
        if (code == ENOENT) {
            return WithTemporary(std::make_unique<CReplacingFile>(path, std::nullopt), error);
        }
        if (code == ELOOP || code == ENXIO) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            error = ErrnoText(errno);
            return nullptr;
        }
        if (!S_ISREG(info.st_mode)) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        if (code != EACCES) {
            error = ErrnoText(code);
            return nullptr;
        }
        // A page that may be written but not read is replaced without a comparison.
        return WithTemporary(std::make_unique<CReplacingFile>(
                                 path, COldPage{-1, 0, info.st_mode, info.st_uid, info.st_gid}),
                             error);
    }

    // Closes the temporary file, holding its lock until the caller has renamed or removed
    // it: a run clearing stale temporaries must not take the file between the close and the
    // rename. The close is what reports a write that a network share refused late.
    bool CloseTemporary() {
        const int descriptor = m_temporaryFile;
        m_temporaryFile = -1;
        if (!m_temporary.empty()) {
            m_lock = ::dup(descriptor);
        }
        // Not retried on EINTR: on Linux the descriptor is gone either way.
        if (::close(descriptor) != 0) {
            return Fail(errno);
        }
        return true;
    }

    // Links the unnamed file to its name, then closes it. A close that fails (a full disk on
    // a network share) takes the name away again: where no page stood, none stays.
    bool CloseUnnamed() {
        const bool linked = LinkUnnamed();
        const bool closed = CloseTemporary();
        if (linked && closed && !m_temporary.empty()) {
            if (::rename(m_temporary.c_str(), m_name.c_str()) == 0) {
                m_temporary.clear();
            } else {
                Refuse(errno);
            }
        } else if (linked && !closed && m_temporary.empty()) {
            ::unlink(m_name.c_str());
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

    // A month page is read into the stack, so that comparing it costs no allocation; the
    // large pieces of one file into a buffer of the file's own.
    bool SameAsOld(const char* data, std::size_t size) {
        if (!m_old || m_old->descriptor < 0 || static_cast<off_t>(size) > m_old->size - m_same) {
            return false;
        }
        char small[64 * 1024];
        char* read = small;
        if (size > sizeof small) {
            m_compare.resize(std::max(m_compare.size(), size));
            read = m_compare.data();
        }
        return ReadAllAt(m_old->descriptor, read, size, m_same) &&
               std::memcmp(read, data, size) == 0;
    }

    bool StartTemporary() {
        if (!m_old) {
            if (StartUnnamed()) {
                m_state = State::Unnamed;
                return true;
            }
            return StartNamed();
        }
        // A page its owner made read-only stays as it is, as when pages were rewritten in
        // place and the open for writing failed. Asked only at the first difference: a page
        // whose bytes are already there is left alone either way.
        if (::access(m_name.c_str(), W_OK) != 0) {
            return Refuse(errno);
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
    // run looked: then it gets a temporary name, locked before it appears, which the caller
    // renames over the page as a changed page is.
    bool LinkUnnamed() {
        const std::string self = "/proc/self/fd/" + std::to_string(m_temporaryFile);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return Refuse(errno);
        }
        static_cast<void>(::flock(m_temporaryFile, LOCK_EX | LOCK_NB));
        for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            std::string temporary = TemporaryName(m_name);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                m_temporary = std::move(temporary);
                return true;
            }
            if (errno != EEXIST) {
                return Refuse(errno);
            }
        }
        return Refuse(EEXIST);
    }

    bool StartNamed() {
        int code = EEXIST;
        for (int attempt = 0; attempt < kTemporaryAttempts && m_temporaryFile < 0; ++attempt) {
            std::string temporary = TemporaryName(m_name);
            const int descriptor = ::open(
                temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (descriptor < 0) {
                if (errno != EEXIST) {
                    code = errno;
                    break;
                }
            } else if (LockTemporary(descriptor)) {
                m_temporary = std::move(temporary);
                m_temporaryFile = descriptor;
            } else {
                ::close(descriptor);
            }
        }
        if (m_temporaryFile < 0) {
            return Refuse(code);
        }
        m_state = State::Named;
        if (m_old) {
            KeepWhatThePageHad(*m_old);
        }
        return CopyEqualPart();
    }

    // A replaced page keeps who may read it, from its first byte on: a page shared with a
    // web server through its group or an access list stays readable to it. Owner and group
    // come first, as a change of owner may clear permission bits. Only the owner and group
    // can fail for want of a right (a page of another user); that is said once by the run.
    // A failure of the rest, on a file the run made itself, can only come from the file
    // system, and is no reason to refuse the page.
    void KeepWhatThePageHad(const COldPage& old) {
        if (::fchown(m_temporaryFile, old.owner, old.group) != 0) {
            const int code = errno;
            // A user may still give a file of their own any group they belong to.
            if (::fchown(m_temporaryFile, static_cast<uid_t>(-1), old.group) != 0 ||
                old.owner != ::geteuid()) {
                m_ownerNotKept = ErrnoText(code);
            }
        }
        static_cast<void>(::fchmod(m_temporaryFile, old.mode & 0777));
        CopyAttributes(old);
    }

    // The access list and the user attributes; other attributes belong to the system
    // (security labels) or need privileges (trusted), and the new file has its own.
    void CopyAttributes(const COldPage& old) {
        std::vector<char> names(1024);
        ssize_t length = ListAttributes(old, names);
        if (length < 0 && errno == ERANGE) {
            length = ListAttributes(old, names, true);
        }
        std::vector<char> value;
        for (ssize_t at = 0; at < length;) {
            const std::string_view name(names.data() + at);
            at += static_cast<ssize_t>(name.size()) + 1;
            if (name == kAccessList) {
                CopyAccessList(old);
            } else if (name.starts_with(kUserAttribute)) {
                CopyAttribute(old, name.data(), value);
            }
        }
    }

    // Most pages have no attribute at all, and one call tells so.
    ssize_t ListAttributes(const COldPage& old, std::vector<char>& names, bool resize = false) {
        if (resize) {
            const ssize_t needed = old.descriptor >= 0 ? ::flistxattr(old.descriptor, nullptr, 0)
                                                       : ::llistxattr(m_name.c_str(), nullptr, 0);
            if (needed <= 0) {
                return needed;
            }
            names.resize(static_cast<std::size_t>(needed));
        }
        return old.descriptor >= 0 ? ::flistxattr(old.descriptor, names.data(), names.size())
                                   : ::llistxattr(m_name.c_str(), names.data(), names.size());
    }

    void CopyAccessList(const COldPage& old) {
        acl_t list = old.descriptor >= 0 ? ::acl_get_fd(old.descriptor)
                                         : ::acl_get_file(m_name.c_str(), ACL_TYPE_ACCESS);
        if (list != nullptr) {
            static_cast<void>(::acl_set_fd(m_temporaryFile, list));
            ::acl_free(list);
        }
    }

    void CopyAttribute(const COldPage& old, const char* name, std::vector<char>& value) {
        const auto get = [&](void* data, std::size_t size) {
            return old.descriptor >= 0 ? ::fgetxattr(old.descriptor, name, data, size)
                                       : ::lgetxattr(m_name.c_str(), name, data, size);
        };
        const ssize_t size = get(nullptr, 0);
        if (size < 0) {
            return;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = get(value.data(), value.size());
        if (got >= 0) {
            static_cast<void>(
                ::fsetxattr(m_temporaryFile, name, value.data(), static_cast<std::size_t>(got), 0));
        }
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
            if (!ReadAllAt(m_old->descriptor, m_compare.data(), step, at) ||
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

    // A failure to put the bytes under the name at all, rather than to write them.
    bool Refuse(int code) {
        if (m_state != State::Failed) {
            m_notReplaced = true;
        }
        return Fail(code);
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
        if (m_lock >= 0) {
            ::close(m_lock);
            m_lock = -1;
        }
        if (m_old && m_old->descriptor >= 0) {
            ::close(m_old->descriptor);
            m_old->descriptor = -1;
        }
    }

    std::string m_name;
    State m_state = State::Comparing;
    std::string m_temporary;  // the temporary file's name while it has one
    int m_temporaryFile = -1;
    int m_lock = -1;  // the temporary file's lock, held from its close to its rename
    std::optional<COldPage> m_old;
    off_t m_same = 0;  // how many of the bytes written so far equal the old file's first ones
    std::vector<char> m_compare;
    std::string m_error;
    bool m_notReplaced = false;
    std::string m_ownerNotKept;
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

// Only a temporary whose writer is gone lets its lock be taken: a writer holds it from the
// file's first moment under that name until the file is renamed or removed. The name must
// still hold the file that was locked when it is removed.
void RemoveIfStale(const std::string& temporary) {
    const int descriptor =
        ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat locked {};
    struct stat named {};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &locked) == 0 &&
        S_ISREG(locked.st_mode) && ::lstat(temporary.c_str(), &named) == 0 &&
        named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
        ::unlink(temporary.c_str());
    }
    ::close(descriptor);
}

}  // namespace

void CDiskFileSystem::ClearStaleTemporaries(const std::string& page) {
    // The pages of a run share one folder: once it is listed and found without temporaries, a
    // page costs a comparison of its folder's name and a search for a separator after it.
    if (m_temporaries.empty() && m_listedFolders.size() == 1) {
        const std::string& listed = *m_listedFolders.begin();
        if (page.size() > listed.size() && page.starts_with(listed) &&
            std::memchr(page.data() + listed.size(), '/', page.size() - listed.size()) == nullptr) {
            return;
        }
    }
    const std::string_view folder = FolderOf(page);
    if (m_listedFolders.find(folder) == m_listedFolders.end()) {
        m_listedFolders.emplace(folder);
        DIR* listing = ::opendir(folder.empty() ? "." : std::string(folder).c_str());
        while (listing != nullptr) {
            const dirent* entry = ::readdir(listing);
            if (entry == nullptr) {
                ::closedir(listing);
                break;
            }
            const std::string_view name(entry->d_name);
            if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && IsTemporaryName(name)) {
                std::string path = std::string(folder) + std::string(name);
                m_temporaries[path.substr(0, path.size() - 6)].push_back(std::move(path));
            }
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
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return Create(path, error);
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
    return Create(resolved, error);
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
