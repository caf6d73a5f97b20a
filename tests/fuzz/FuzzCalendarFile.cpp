// Calendar files come from anywhere: reading one must never crash or leak, whatever its
// bytes, leniently or strictly, and every error and warning must name a line the text has
// (0 for the file as a whole).
#include "events/CalendarFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

namespace {

// Lines end with CR LF, LF or CR alone.
long long LinesOf(const std::string& text) {
    long long lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

void Check(const quarnel::CEventFileError& fault, long long lines) {
    if (fault.line < 0 || fault.line > lines || fault.reason.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long long lines = LinesOf(text);
    for (const bool strict : {false, true}) {
        std::istringstream in(text);
        const auto read =
            quarnel::CCalendarFile::FromStream(in, "fuzz.ics", false, {.strict = strict});
        if (const auto* error = std::get_if<quarnel::CEventFileError>(&read)) {
            Check(*error, lines);
            continue;
        }
        const auto& file = std::get<quarnel::CCalendarFile>(read);
        for (const quarnel::CEventFileError& warning : file.Warnings()) {
            Check(warning, lines);
        }
        for (const quarnel::CEventRecord& event : file.Events()) {
            if (!event.hasStart) {
                std::abort();
            }
        }
    }
    return 0;
}
