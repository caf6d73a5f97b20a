#pragma once

#include "CommandLine.h"

#include <cstdio>
#include <string>

namespace quarnel {

// quarnel-gen's words: every message begins with "quarnel-gen: ", the program's name as
// scripts and users look for it, in every language. Failures, warnings and the progress line
// go to the standard error; the closing words of a run go to the standard output, or to the
// standard error when the page itself goes to the standard output, so that it carries the
// page alone; with --quiet a run that succeeds says nothing.
class CMessages {
public:
    explicit CMessages(CCommandLine::Verbosity verbosity) : m_verbosity(verbosity) {}

    // From now on the closing words go to the standard error.
    void PageOnStandardOutput() { m_closing = stderr; }

    // A failure, or a warning ("warning: ..."), on the standard error.
    void Say(const std::string& text) const;
    // False when the standard output could not take them, which is then said as a failure.
    bool Closing(const std::string& text) const;
    // Only with --verbose.
    bool Detail(const std::string& text) const;
    // Bytes for the terminal as they are: the progress line.
    void Terminal(const std::string& bytes) const;

    CCommandLine::Verbosity Verbosity() const { return m_verbosity; }

    // The text whole, or false when the stream did not take it: a full disk behind the
    // standard output is a failure too.
    static bool Print(std::FILE* stream, const std::string& text);
    // The help or the version: the standard output's whole content, without the name.
    static int PrintOutput(const std::string& text, int status);

private:
    CCommandLine::Verbosity m_verbosity;
    std::FILE* m_closing = stdout;
};

}  // namespace quarnel
