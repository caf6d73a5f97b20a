#pragma once

#include "calendar/DiskFileSystem.h"

namespace quarnel {

// The files of a run whose one file is the standard output ("-"): the disk layer writes the
// process's descriptor 1 straight, as it writes a pipe the user names, and no name is looked
// up. Month pages never go there (the command line refuses "-" without --one-file); were one
// asked for, the disk would make it as always.
class CStandardOutputFiles : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& path, std::string& error) override;
    std::unique_ptr<IWritableFile> CreateChosen(const std::string& path,
                                                std::string& error) override;
    bool IsDirectory(const std::string& path) override;

    // Whether `path` names the very file the standard output is (the same device and inode):
    // /dev/stdout, or the file the shell sent the output to.
    static bool IsStandardOutput(const std::string& path);
    static bool StandardErrorIsTerminal();

private:
    CDiskFileSystem m_disk;
};

}  // namespace quarnel
