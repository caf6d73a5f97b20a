#pragma once

#include "WritableFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quarnel {

// The run creates its pages through this, so that tests can make any file fail.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // Creates the file or truncates it. On failure returns null and sets error to the
    // system's words for it.
    virtual std::unique_ptr<IWritableFile> Create(const std::filesystem::path& path,
                                                  std::string& error) = 0;
    virtual bool IsDirectory(const std::filesystem::path& path) = 0;
};

}  // namespace quarnel
