#pragma once

#include "MemoryFile.h"
#include "calendar/FileSystem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quarnel::test {

// A file system in memory, by UTF-8 path, that a test can make fail at any file: it cannot be
// created, it takes only so many bytes, or its close fails. Folders cannot be created as files,
// as on a real disk.
class CMemoryFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& name, std::string& error) override {
        createCalls.push_back(name);
        if (directories.count(name) != 0) {
            error = "Is a directory";
            return nullptr;
        }
        if (cannotCreate.count(name) != 0) {
            error = "Permission denied";
            return nullptr;
        }
        CMemoryFileContents& contents = files[name];
        contents = {};
        std::optional<std::size_t> room;
        if (const auto limit = writeLimits.find(name); limit != writeLimits.end()) {
            room = limit->second;
        }
        return std::make_unique<CMemoryFile>(contents, room, cannotClose.count(name) != 0);
    }

    bool IsDirectory(const std::string& path) override { return directories.count(path) != 0; }

    std::map<std::string, CMemoryFileContents> files;
    std::vector<std::string> createCalls;
    std::set<std::string> directories;
    std::set<std::string> cannotCreate;
    std::set<std::string> cannotClose;
    std::map<std::string, std::size_t> writeLimits;
};

}  // namespace quarnel::test
