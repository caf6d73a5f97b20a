#pragma once

#include "FileSystem.h"

namespace quarnel {

class CDiskFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& path, std::string& error) override;
    bool IsDirectory(const std::string& path) override;
};

}  // namespace quarnel
