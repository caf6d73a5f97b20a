#pragma once

#include <atomic>
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace quarnel {

// The logical lines of an iCalendar stream, unfolded: a line that begins with a space or a
// tab continues the one before. CR LF, LF alone and CR alone each end a line, as the
// programs that write these files do; a byte-order mark before the first line is dropped.
// No line is held longer than kMaxLine: the rest of it is passed over unread, so that a
// file without line ends (or an endless device) costs a bounded buffer.
class CContentLines {
public:
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

    explicit CContentLines(std::istream& in);

    // The next line that is not blank; false at the end of the stream.
    bool Next();

    // The parser hands the text to libical, which takes it as char*, without a copy.
    std::string& Text() { return m_text; }
    // The line's first physical line, counted from 1.
    long long Number() const { return m_number; }
    // The line ran past kMaxLine: Text() holds only its beginning.
    bool TooLong() const { return m_tooLong; }
    // The stream failed while reading (rather than reaching its end).
    bool Failed() const { return m_in.bad(); }

private:
    // The next byte, or -1 at the end.
    int Get();
    int Peek();
    bool Folds() { return Peek() == ' ' || Peek() == '\t'; }
    // Reads the rest of one physical line into m_text. False when kMaxLine was reached
    // before the line's end: the reading stops there.
    bool ReadPhysical();
    // Passes over the rest of one physical line.
    void SkipPhysical();

    std::istream& m_in;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    std::string m_text;
    long long m_number = 0;
    long long m_physical = 0;  // physical lines begun so far
    bool m_tooLong = false;
    bool m_restUnread = false;  // the rest of a too long line waits to be passed over
};

}  // namespace quarnel
