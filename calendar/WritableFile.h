#pragma once

#include <cstddef>
#include <string>

namespace quarnel {

// One output file opened for writing. Failures carry the system's own words in Error().
class IWritableFile {
public:
    virtual ~IWritableFile() = default;
    // Writes all of the bytes or reports failure.
    virtual bool Write(const char* data, std::size_t size) = 0;
    // Closes the file; a failure here (a full disk on a network share) is a failed write too.
    virtual bool Close() = 0;
    virtual std::string Error() const = 0;
};

}  // namespace quarnel
