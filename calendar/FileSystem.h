#pragma once

#include "WritableFile.h"

#include <memory>
#include <string>

namespace quarnel {

// The run creates its pages through this, so that tests can make any file fail. Paths are
// UTF-8 text on every platform: a run names over a hundred thousand pages, and the text goes
// to the system as it is, with no path object built and split for each.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // A file under a name the run made itself (a month page): only a regular file, or
    // nothing, at that name is replaced; anything else there is refused and left alone. On
    // failure returns null and sets error to the system's words for it.
    virtual std::unique_ptr<IWritableFile> Create(const std::string& path, std::string& error) = 0;
    // The file the user named: as Create, except that a symbolic link is followed to the file
    // it names, which is replaced in its place, and a device or pipe is written straight.
    virtual std::unique_ptr<IWritableFile> CreateChosen(const std::string& path,
                                                        std::string& error) {
        return Create(path, error);
    }
    virtual bool IsDirectory(const std::string& path) = 0;
};

}  // namespace quarnel
