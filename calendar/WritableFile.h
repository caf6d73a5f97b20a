#pragma once

#include <cstddef>
#include <string>

namespace quarnel {

// One output file opened for writing. Failures carry the system's own words in Error().
// The bytes reach the file's name only when Close succeeds: a file destroyed before that, or
// whose write or close failed, leaves the name as it stood before (an older file, or none).
class IWritableFile {
public:
    virtual ~IWritableFile() = default;
    // Writes all of the bytes or reports failure.
    virtual bool Write(const char* data, std::size_t size) = 0;
    // Finishes the file and puts it under its name whole; a failure here (a full disk on a
    // network share, a name that cannot be replaced) is a failed write too.
    virtual bool Close() = 0;
    virtual std::string Error() const = 0;
    // After a successful Close: the name already held exactly these bytes, and that file was
    // left as it stood (its inode, its modification time, its other hard links).
    virtual bool Unchanged() const { return false; }
    // After a failed Write or Close: the bytes could not be put under the name at all (the
    // page may not be replaced, or no temporary file could be made beside it or renamed over
    // it), as against a write that the disk did not take.
    virtual bool NotReplaced() const { return false; }
    // After a successful Close that replaced a page: the system's words when the new file
    // could not be given the old page's owner and group, and so belongs to the user; empty
    // when they were kept.
    virtual std::string OwnerNotKept() const { return {}; }
};

}  // namespace quarnel
