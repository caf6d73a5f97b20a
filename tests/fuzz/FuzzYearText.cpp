// The year boxes take any text the user types; the parse must never read past it or overflow.
#include "calendar/YearText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto year = quarnel::ParseYearText(text);
    // Whatever the text, a value is only ever given for something that starts like a number.
    if (year && text.find_first_of("0123456789") == std::string_view::npos) {
        std::abort();
    }
    return 0;
}
