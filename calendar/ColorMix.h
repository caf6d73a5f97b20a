#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// A colour text of the scheme as its red, green and blue; nothing for a text other than six
// hex digits.
inline std::optional<std::array<int, 3>> ColorRgb(std::string_view text) {
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::array<int, 3> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const char* first = text.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, rgb[i], 16);
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
    }
    return rgb;
}

// `base` moved `percent` of the way toward `toward`, as "#RRGGBB": the scheme's own colours
// give the tints, so that a scheme's look carries into them. A text that is no colour leaves
// `base` as it is.
inline std::string MixedColor(const std::string& base, const std::string& toward, int percent) {
    const auto from = ColorRgb(base);
    const auto to = ColorRgb(toward);
    if (!from || !to) {
        return "#" + base;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string mixed = "#";
    for (std::size_t i = 0; i < 3; ++i) {
        const int value = ((*from)[i] * (100 - percent) + (*to)[i] * percent + 50) / 100;
        mixed += kHex[value >> 4];
        mixed += kHex[value & 0x0F];
    }
    return mixed;
}

// Black or white, whichever reads better on `background` (the larger contrast ratio of WCAG's
// relative luminance), as "#RRGGBB": the scheme has no role for the days' own text, and the
// browser's black would vanish on a dark page. Nothing for a text that is no colour.
inline std::optional<std::string> InkOn(const std::string& background) {
    const auto rgb = ColorRgb(background);
    if (!rgb) {
        return std::nullopt;
    }
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear((*rgb)[0]) + 0.7152 * linear((*rgb)[1]) + 0.0722 * linear((*rgb)[2]);
    // Against black the ratio is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05).
    const bool black = (luminance + 0.05) * (luminance + 0.05) >= 0.05 * 1.05;
    return black ? std::string("#000000") : std::string("#FFFFFF");
}

}  // namespace quarnel
