#include "DisplayCheck.h"

#include <cstdlib>
#include <string_view>

namespace quarnel {

namespace {

[[maybe_unused]] std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// QT_QPA_PLATFORM may list fallbacks separated by ';', each possibly followed by ':options'.
// Only X11 and Wayland need a display server; other platforms (offscreen, framebuffers) are
// left to Qt.
[[maybe_unused]] bool NeedsDisplayServer(std::string_view platform) {
    if (platform.empty()) {
        return true;
    }
    while (!platform.empty()) {
        const std::size_t end = platform.find(';');
        std::string_view entry = platform.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (entry == "xcb" || entry.starts_with("wayland")) {
            return true;
        }
        platform = end == std::string_view::npos ? std::string_view() : platform.substr(end + 1);
    }
    return false;
}

}  // namespace

bool DisplayReachable() {
#if defined(__unix__) && !defined(__APPLE__)
    return !NeedsDisplayServer(Variable("QT_QPA_PLATFORM")) || !Variable("DISPLAY").empty() ||
           !Variable("WAYLAND_DISPLAY").empty();
#else
    return true;
#endif
}

}  // namespace quarnel
