/*
 * Gathers the bytes of a page in one fixed buffer and hands them to the attached file when the
 * buffer is full or the file is closed. Attach comes first and clears the previous outcome; Close
 * or Discard then releases the file, and the buffer is kept for the next one.
 */
#include "OutputFile.h"

#include <algorithm>
#include <charconv>

namespace quarnel {

namespace {

// Large enough to hold a whole month page, so that per-month mode costs one write per file.
constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

COutputFile::COutputFile() : m_buffer(kBufferSize) {}

void COutputFile::Attach(std::unique_ptr<IWritableFile> file) {
    m_file = std::move(file);
    m_used = 0;
    m_failed = false;
    m_unchanged = false;
    m_notReplaced = false;
    m_ownerNotKept.clear();
    m_error.clear();
}

void COutputFile::AppendInt(int value) {
    // A 32-bit int needs at most 11 characters, as in -2147483648, so the conversion cannot run
    // out of room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void COutputFile::AppendSlow(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_used == m_buffer.size()) {
            Flush();
        }
        const std::size_t room = std::min(m_buffer.size() - m_used, bytes.size());
        bytes.copy(m_buffer.data() + m_used, room);
        m_used += room;
        bytes.remove_prefix(room);
    }
}

void COutputFile::Flush() {
    if (!m_failed && m_used > 0 && !m_file->Write(m_buffer.data(), m_used)) {
        Fail();
    }
    // Emptied even after a failure; otherwise AppendSlow would find no room and loop forever.
    m_used = 0;
}

bool COutputFile::Close() {
    Flush();
    if (!m_failed && !m_file->Close()) {
        Fail();
    }
    m_unchanged = !m_failed && m_file->Unchanged();
    if (!m_failed) {
        m_ownerNotKept = m_file->OwnerNotKept();
    }
    m_file.reset();
    return !m_failed;
}

void COutputFile::Fail() {
    m_failed = true;
    m_error = m_file->Error();
    m_notReplaced = m_file->NotReplaced();
}

void COutputFile::Discard() {
    m_file.reset();
    m_used = 0;
}

}  // namespace quarnel
