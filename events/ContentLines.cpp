#include "ContentLines.h"

#include <algorithm>
#include <cstring>

namespace quarnel {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The first CR or LF in [begin, end), or end. memchr is vectorised; a CR stands at most once
// in a line, just before its LF, so looking for it before the LF costs one more short scan.
const char* LineEnd(const char* begin, const char* end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
    const char* limit = lf != nullptr ? lf : end;
    const auto* cr =
        static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(limit - begin)));
    return cr != nullptr ? cr : limit;
}

bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

CContentLines::CContentLines(std::istream& in) : m_in(in), m_buffer(kChunk) {
    if (Peek() == 0xEF) {
        // Only a whole mark is dropped; anything else stays as the file's text.
        const std::size_t at = m_at;
        if (m_end - at >= 3 && static_cast<unsigned char>(m_buffer[at + 1]) == 0xBB &&
            static_cast<unsigned char>(m_buffer[at + 2]) == 0xBF) {
            m_at += 3;
        }
    }
}

int CContentLines::Peek() {
    if (m_at == m_end) {
        if (!m_in) {
            return -1;
        }
        m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_at = 0;
        m_end = static_cast<std::size_t>(m_in.gcount());
        if (m_end == 0) {
            return -1;
        }
    }
    return static_cast<unsigned char>(m_buffer[m_at]);
}

int CContentLines::Get() {
    const int c = Peek();
    if (c >= 0) {
        ++m_at;
    }
    return c;
}

bool CContentLines::ReadPhysical() {
    while (Peek() >= 0) {
        // The buffered bytes are scanned for a line end at once; most lines end in one chunk.
        const char* begin = m_buffer.data() + m_at;
        const char* end = m_buffer.data() + m_end;
        const char* stop = LineEnd(begin, end);
        const auto length = static_cast<std::size_t>(stop - begin);
        const std::size_t room = kMaxLine - m_text.size();
        if (length > room) {
            m_text.append(begin, room);
            m_at += room;
            return false;
        }
        m_text.append(begin, length);
        m_at += length;
        if (stop != end) {
            if (Get() == '\r' && Peek() == '\n') {
                Get();
            }
            return true;
        }
    }
    return true;
}

void CContentLines::SkipPhysical() {
    while (Peek() >= 0) {
        const char* begin = m_buffer.data() + m_at;
        const char* end = m_buffer.data() + m_end;
        const char* stop = LineEnd(begin, end);
        m_at += static_cast<std::size_t>(stop - begin);
        if (stop != end) {
            if (Get() == '\r' && Peek() == '\n') {
                Get();
            }
            return;
        }
    }
}

bool CContentLines::Next() {
    if (m_restUnread) {
        m_restUnread = false;
        SkipPhysical();
        while (Folds()) {
            ++m_physical;
            SkipPhysical();
        }
    }
    while (Peek() >= 0) {
        m_text.clear();
        m_tooLong = false;
        m_number = ++m_physical;
        bool whole = ReadPhysical();
        while (whole && Folds()) {
            Get();
            ++m_physical;
            whole = ReadPhysical();
        }
        if (!whole) {
            // The caller hears of the line at once; its rest is passed over on the next call.
            m_tooLong = true;
            m_restUnread = true;
            return true;
        }
        if (!IsBlank(m_text)) {
            return true;
        }
    }
    return false;
}

}  // namespace quarnel
