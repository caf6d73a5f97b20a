#pragma once

#include "WritableFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// A large buffer in front of one output file at a time. The first failure sticks: later
// appends are dropped, and Close reports it with the system's words and does not put the
// file under its name.
class COutputFile {
public:
    COutputFile();

    void Attach(std::unique_ptr<IWritableFile> file);

    void Append(std::string_view bytes) {
        if (bytes.size() > m_buffer.size() - m_used) {
            AppendSlow(bytes);
            return;
        }
        bytes.copy(m_buffer.data() + m_used, bytes.size());
        m_used += bytes.size();
    }

    // Decimal, shortest form.
    void AppendInt(int value);

    // Flushes and finishes the file; false when any write or the close failed, and then the
    // name keeps what it held before.
    bool Close();
    // Drops the file unfinished: its name keeps what it held before.
    void Discard();
    bool Failed() const { return m_failed; }
    // After a successful Close: the name already held these bytes and was left untouched.
    bool Unchanged() const { return m_unchanged; }
    // After a failed Close: the name could not be given the bytes at all (see IWritableFile).
    bool NotReplaced() const { return m_notReplaced; }
    // After a successful Close: why the page's owner and group were not kept, or empty.
    const std::string& OwnerNotKept() const { return m_ownerNotKept; }
    const std::string& Error() const { return m_error; }

private:
    void AppendSlow(std::string_view bytes);
    void Flush();
    void Fail();

    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::unique_ptr<IWritableFile> m_file;
    bool m_failed = false;
    bool m_unchanged = false;
    bool m_notReplaced = false;
    std::string m_ownerNotKept;
    std::string m_error;
};

}  // namespace quarnel
