#pragma once

#include "FileSystem.h"

namespace quarnel {

class CDiskFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::filesystem::path& path,
                                          std::string& error) override;
    bool IsDirectory(const std::filesystem::path& path) override;
};

}  // namespace quarnel
