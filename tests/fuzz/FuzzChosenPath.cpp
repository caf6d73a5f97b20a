// Any path the save prompt can return must split without reading out of bounds, and every
// link built from it must be safe inside a quoted attribute.
#include "calendar/ChosenPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quarnel::CChosenPath chosen(text);
    if (chosen.Directory().size() + chosen.BaseName().size() > chosen.FullPath().size()) {
        std::abort();
    }
    const std::string target = chosen.LinkTarget(999, 1);
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\'' || c == '"' || c == '<' || c == '>' ||
            c == '&' || c == '#' || c == '?') {
            std::abort();
        }
    }
    const std::string escaped = quarnel::CChosenPath::EscapeLinkTarget(text);
    if (escaped.size() < text.size()) {
        std::abort();
    }
    return 0;
}
