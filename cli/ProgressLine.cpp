#include "ProgressLine.h"

#include "texts/StringTable.h"

#include <cstdio>
#include <utility>

namespace quarnel {

namespace {

std::string MonthText(CMonth month) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", month.Year(), month.Number());
    return text;
}

// The columns a line takes on the terminal: its UTF-8 characters, which are all one column
// wide in the program's texts.
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line) {
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

}  // namespace

bool CProgressLine::Wanted(bool standardErrorIsTerminal, CCommandLine::Verbosity verbosity) {
    return standardErrorIsTerminal && verbosity != CCommandLine::Verbosity::Quiet;
}

CProgressLine::CProgressLine(std::string format, Clock::time_point start)
    : m_format(std::move(format)), m_start(start) {}

std::string CProgressLine::Update(CMonth written, long done, long total, Clock::time_point now) {
    if (now - m_start < kDelay || (m_shown > 0 && now - m_drawn < kRedraw)) {
        return {};
    }
    m_drawn = now;
    // The month after the one written is the one being written, until the last is done.
    const CMonth writing = done < total ? written.Next() : written;
    const std::string line =
        "quarnel-gen: " + strings::Format(m_format, {MonthText(writing), std::to_string(done),
                                                     std::to_string(total)});
    const std::size_t columns = Columns(line);
    std::string text = "\r" + line;
    // A shorter line than the one before leaves none of the old one's end behind.
    if (columns < m_shown) {
        text.append(m_shown - columns, ' ');
        text.append(1, '\r');
        text += line;
    }
    m_shown = columns;
    return text;
}

std::string CProgressLine::Clear() const {
    if (m_shown == 0) {
        return {};
    }
    return "\r" + std::string(m_shown, ' ') + "\r";
}

}  // namespace quarnel
