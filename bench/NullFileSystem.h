#pragma once

#include "calendar/ColorSet.h"
#include "calendar/FileSystem.h"

#include <memory>
#include <string>

namespace quarnel::bench {

// The pages' own defaults, black on white, so that no settings store takes part in a figure.
inline const CColorSet kDefaultColors{{"FFFFFF", "000000", "FFFFFF", "000000", "FFFFFF"}};

// Writes nothing anywhere: the formatting alone, for counting instructions.
class CNullFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string&, std::string&) override {
        return std::make_unique<CNullFile>();
    }
    bool IsDirectory(const std::string&) override { return false; }

private:
    class CNullFile : public IWritableFile {
    public:
        bool Write(const char*, std::size_t) override { return true; }
        bool Close() override { return true; }
        std::string Error() const override { return {}; }
    };
};

}  // namespace quarnel::bench
