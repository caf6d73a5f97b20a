#pragma once

#include "FileSystem.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// Pages on the disk, each replaced whole: the bytes go to a temporary file beside the page
// (".name.XXXXXX") that is renamed over the name once complete and closed, so that a reader,
// a second run or an interruption sees the old page or the new one, never a part. A page
// whose bytes are already there is left untouched: on POSIX systems with no temporary file
// made, on Windows with the temporary file compared and removed. On Windows a page that
// another program holds open is tried again for a moment before the run fails on it. On POSIX
// systems a replaced page keeps its owner and group where the system lets the user give them,
// its access list and its user attributes; on Windows its hidden, system and not-indexed
// attributes, and the access list a new file of its folder gets. The temporary files that killed
// runs left beside the names a run writes are removed; those of a run still going are not.
class CDiskFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& path, std::string& error) override;
    std::unique_ptr<IWritableFile> CreateChosen(const std::string& path,
                                                std::string& error) override;
    bool IsDirectory(const std::string& path) override;

    // The process's standard output as the one file of a run, written straight as a pipe the
    // user named is, whatever it is: a pipe, a terminal, or a file opened for appending keep
    // their own position. Closing the file leaves the standard output open.
    static std::unique_ptr<IWritableFile> StandardOutput(std::string& error);

    // A relative path taken from the working folder, so that messages name files where they
    // can be found; an absolute one, or one when the working folder cannot be read, as given.
    // POSIX joins the working folder in front and changes nothing else: through a symbolic
    // link "a/../b" need not name "b". Windows reads the path as the system does
    // (GetFullPathNameW: drive-relative and rooted paths, \\server\share\...), and leaves a
    // \\?\ path, which the system takes literally, exactly as it is.
    static std::string AbsolutePath(const std::string& path);

    // The reason given for a name held by a link, a folder, a pipe or a device.
    static constexpr std::string_view kNotRegularFile = "is not a regular file";

    // Safe to call from a signal handler: a write held up by a pipe or a device gives up
    // when the signal interrupts it, instead of waiting on. The caller's observer ends the
    // run itself.
    static void RequestStop() noexcept;
    static bool StopRequested() noexcept;

private:
    // Removes the temporaries of `page` left by runs that are gone. Each folder is listed
    // once, at its first page, so that a rerun of a thousand pages reads its folder once.
    void ClearStaleTemporaries(const std::string& page);

    std::set<std::string, std::less<>> m_listedFolders;
    // The temporary names found in those folders, by their prefix (see TemporaryPrefix).
    std::map<std::string, std::vector<std::string>, std::less<>> m_temporaries;
};

}  // namespace quarnel
