/*
 * Sends the run's chosen output to the process's standard output, while other files pass through
 * to the disk layer. It also tells whether a path leads to that same output and whether the
 * standard error is a terminal. Files are compared by the system's identity for them, not by name,
 * so a link or another spelling still matches. Windows and the other systems have their own
 * versions of both checks.
 */
#include "StandardOutputFiles.h"

#include <cstdio>

#ifdef _WIN32
#include "calendar/ChosenPath.h"

#include <io.h>
#include <windows.h>

#include <filesystem>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarnel {

std::unique_ptr<IWritableFile> CStandardOutputFiles::Create(const std::string& path,
                                                            std::string& error) {
    return m_disk.Create(path, error);
}

std::unique_ptr<IWritableFile> CStandardOutputFiles::CreateChosen(const std::string& /*path*/,
                                                                  std::string& error) {
    return CDiskFileSystem::StandardOutput(error);
}

// No path is looked up, so a folder that happens to be called "-" changes nothing.
bool CStandardOutputFiles::IsDirectory(const std::string& /*path*/) {
    return false;
}

#ifdef _WIN32

namespace {

// GetStdHandle gives null when the process has no standard output and INVALID_HANDLE_VALUE when it
// fails; both end here as false.
bool Identify(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return file != INVALID_HANDLE_VALUE && file != nullptr &&
           GetFileInformationByHandle(file, &info) != 0;
}

}  // namespace

bool CStandardOutputFiles::IsStandardOutput(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION output{};
    if (!Identify(GetStdHandle(STD_OUTPUT_HANDLE), output)) {
        return false;
    }
    const std::filesystem::path name = CChosenPath::FromUtf8(path);
    // Access 0 asks for the file's attributes alone, OPEN_EXISTING creates nothing, and the backup
    // flag lets a folder be opened too.
    const HANDLE file =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION named{};
    const bool known = Identify(file, named);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return known && named.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
           named.nFileIndexHigh == output.nFileIndexHigh &&
           named.nFileIndexLow == output.nFileIndexLow;
}

bool CStandardOutputFiles::StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

#else

bool CStandardOutputFiles::IsStandardOutput(const std::string& path) {
    struct stat output {};
    struct stat named {};
    // stat follows links, and a path that does not exist yet gives false. Inode numbers are unique
    // only within one device, so both must agree.
    return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(path.c_str(), &named) == 0 &&
           output.st_dev == named.st_dev && output.st_ino == named.st_ino;
}

bool CStandardOutputFiles::StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

#endif

}  // namespace quarnel
