#pragma once

#include "CommandLine.h"

#include "calendar/Month.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace quarnel {

// The progress of a long run on a terminal: one line, rewritten in place after a carriage
// return, naming the month being written and how many months are done, and wiped at the end.
// It keeps away for the first second, so that a quick run leaves the terminal as it was, and
// is redrawn at most ten times a second, so that a run of a hundred thousand small pages is
// not slowed by its own progress. Times are given by the caller, which keeps the class free of
// the clock.
class CProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kDelay = std::chrono::seconds(1);
    static constexpr Clock::duration kRedraw = std::chrono::milliseconds(100);

    // Only a terminal shows it, and --quiet asks for silence.
    static bool Wanted(bool standardErrorIsTerminal, CCommandLine::Verbosity verbosity);

    // `format` takes the month being written as YEAR-MM, the months done and the months in
    // all, in that order (%s, %d, %d).
    CProgressLine(std::string format, Clock::time_point start);

    // After `done` of `total` months, the last of them `written`: the bytes to write to the
    // terminal now, often none.
    std::string Update(CMonth written, long done, long total, Clock::time_point now);
    // Blanks over the line shown and the cursor back at its start; nothing when none was
    // shown.
    std::string Clear() const;

private:
    std::string m_format;
    Clock::time_point m_start;
    Clock::time_point m_drawn;
    std::size_t m_shown = 0;  // the columns of the line on the terminal
};

}  // namespace quarnel
