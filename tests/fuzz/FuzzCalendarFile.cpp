// Calendar files come from anywhere: reading one must never crash, whatever its bytes, and an
// error must name a line the text has.
#include "events/CalendarFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const auto read = quarnel::CCalendarFile::FromStream(in, "fuzz.ics");
    if (const auto* error = std::get_if<quarnel::CEventFileError>(&read)) {
        const auto lines = static_cast<long long>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (error->line < 0 || error->line > lines || error->reason.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const quarnel::CEventRecord& event : std::get<quarnel::CCalendarFile>(read).Events()) {
        if (!event.hasStart) {
            std::abort();
        }
    }
    return 0;
}
