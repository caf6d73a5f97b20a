#pragma once

#include "calendar/WritableFile.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quarnel::test {

// What a file of the in-memory file system holds, and whether its writer closed it.
struct CMemoryFileContents {
    std::string bytes;
    bool closed = false;
};

// An output file kept in memory. It can be told to take only so many bytes, as a full disk
// would, or to fail when it is closed.
class CMemoryFile : public IWritableFile {
public:
    CMemoryFile(CMemoryFileContents& contents, std::optional<std::size_t> room, bool failClose)
        : m_contents(contents), m_room(room), m_failClose(failClose) {}

    bool Write(const char* data, std::size_t size) override {
        if (m_room && size > *m_room) {
            m_contents.bytes.append(data, *m_room);
            m_room = 0;
            m_error = "No space left on device";
            return false;
        }
        m_contents.bytes.append(data, size);
        if (m_room) {
            *m_room -= size;
        }
        return true;
    }

    bool Close() override {
        m_contents.closed = true;
        if (m_failClose) {
            m_error = "Input/output error";
            return false;
        }
        return true;
    }

    std::string Error() const override { return m_error; }

private:
    CMemoryFileContents& m_contents;
    std::optional<std::size_t> m_room;
    bool m_failClose;
    std::string m_error;
};

}  // namespace quarnel::test
