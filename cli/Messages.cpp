/*
 * Sends each message to its C stream in one piece and flushes it at once, so that a failed write
 * is known while the exit status can still change. A standard output that fails is reported on the
 * standard error with the system's reason. What fails on the standard error is dropped.
 */
#include "Messages.h"

#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <cerrno>
#include <system_error>

namespace quarnel {

namespace {

constexpr std::string_view kName = "quarnel-gen: ";
constexpr int kExitFailed = 1;

constexpr std::string_view kOutputFailed =
    QT_TRANSLATE_NOOP("quarnel::strings", "cannot write the standard output (%s)");

}  // namespace

bool CMessages::Print(std::FILE* stream, const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // The flush comes first in the condition, so it runs even after a short write; buffered text
    // may meet a full disk only here.
    return std::fflush(stream) == 0 && written;
}

int CMessages::PrintOutput(const std::string& text, int status) {
    if (Print(stdout, text)) {
        return status;
    }
    // Taken before the next Print, whose own calls could overwrite errno.
    const std::string reason = std::generic_category().message(errno);
    Print(stderr, std::string(kName) +
                      strings::Format(strings::Translated(kOutputFailed), {reason}) + "\n");
    return kExitFailed;
}

void CMessages::Say(const std::string& text) const {
    Print(stderr, std::string(kName) + text + "\n");
}

bool CMessages::Closing(const std::string& text) const {
    // Silence counts as success, so the caller's exit status stays 0.
    if (m_verbosity == CCommandLine::Verbosity::Quiet) {
        return true;
    }
    if (Print(m_closing, std::string(kName) + text + "\n")) {
        return true;
    }
    const std::string reason = std::generic_category().message(errno);
    Say(strings::Format(strings::Translated(kOutputFailed), {reason}));
    return false;
}

bool CMessages::Detail(const std::string& text) const {
    return m_verbosity != CCommandLine::Verbosity::Verbose || Closing(text);
}

void CMessages::Terminal(const std::string& bytes) const {
    if (!bytes.empty()) {
        Print(stderr, bytes);
    }
}

}  // namespace quarnel
