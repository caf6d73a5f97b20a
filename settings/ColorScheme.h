#pragma once

#include "calendar/ColorSource.h"
#include "settings/ColorRef.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The sixteen standard colours of the colour scheme dialog's pickers, in list order. A role's
// stored "index" 0 to 15 is a position in this list; kCustomIndex, right after it, stands for
// the role's custom colour. The palette never changes: stored indexes depend on its order.
inline constexpr int kPaletteSize = 16;
inline constexpr std::array<COLORREF, kPaletteSize> kPalette = {
    0x00000000,  // black
    0x00000080,  // dark red
    0x00008000,  // dark green
    0x00008080,  // dark yellow
    0x00800000,  // dark blue
    0x00800080,  // dark magenta
    0x00808000,  // dark cyan
    0x00C0C0C0,  // light grey
    0x00808080,  // dark grey
    0x000000FF,  // red
    0x0000FF00,  // green
    0x0000FFFF,  // yellow
    0x00FF0000,  // blue
    0x00FF00FF,  // magenta
    0x00FFFF00,  // cyan
    0x00FFFFFF,  // white
};
inline constexpr int kBlackIndex = 0;
inline constexpr int kWhiteIndex = 15;
inline constexpr int kCustomIndex = kPaletteSize;

// A stored custom index without its "custom" value means black; a picker's custom colour
// before one is loaded or chosen is white, and so is where its colour chooser starts.
inline constexpr COLORREF kDefaultCustomColor = kPalette[kBlackIndex];
inline constexpr COLORREF kFreshCustomColor = kPalette[kWhiteIndex];

// How the colour scheme lies in the settings store: one section per role, in the order in
// which the colour scheme dialog loads and saves them, and the defaults of each reader.
struct CColorRoleLayout {
    ColorRole role;
    std::string_view section;
    int defaultIndex;               // the colour scheme dialog's, the same colour as the pages'
    std::string_view defaultColor;  // the pages'
};

inline constexpr std::string_view kIndexValue = "index";
inline constexpr std::string_view kCustomValue = "custom";
inline constexpr std::string_view kColorValue = "color";

inline constexpr std::array<CColorRoleLayout, kColorRoleCount> kColorRoles = {{
    {ColorRole::PageBackground, "Page background", kWhiteIndex, "FFFFFF"},
    {ColorRole::MonthForeground, "Month foreground", kBlackIndex, "000000"},
    {ColorRole::MonthBackground, "Month background", kWhiteIndex, "FFFFFF"},
    {ColorRole::DayForeground, "Day foreground", kBlackIndex, "000000"},
    {ColorRole::DayBackground, "Day background", kWhiteIndex, "FFFFFF"},
}};

constexpr const CColorRoleLayout& LayoutOf(ColorRole role) {
    return kColorRoles[static_cast<std::size_t>(role)];
}

static_assert(LayoutOf(ColorRole::DayBackground).role == ColorRole::DayBackground);
static_assert(LayoutOf(ColorRole::PageBackground).role == ColorRole::PageBackground);

namespace detail {

// Whether `text` is "RRGGBB" of `color` in capital hexadecimal digits, as a save writes it.
constexpr bool IsHexTextOf(std::string_view text, COLORREF color) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const std::array<unsigned, 3> bytes = {color & 0xFFu, (color >> 8) & 0xFFu,
                                           (color >> 16) & 0xFFu};
    if (text.size() != 6) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (text[2 * i] != kDigits[bytes[i] >> 4] || text[2 * i + 1] != kDigits[bytes[i] & 0xFu]) {
            return false;
        }
    }
    return true;
}

constexpr bool DefaultsAgree() {
    for (const CColorRoleLayout& layout : kColorRoles) {
        const std::size_t index = static_cast<std::size_t>(layout.defaultIndex);
        if (index >= kPalette.size() || !IsHexTextOf(layout.defaultColor, kPalette[index])) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

// An empty store shows in the dialog the colours the pages are written in, so that a close
// without changes saves what the user saw.
static_assert(detail::DefaultsAgree());
static_assert(detail::IsHexTextOf("563412", 0x00123456));

class CSettingsStore;

// One role as the colour scheme dialog shows and saves it.
struct CRoleChoice {
    int index = kWhiteIndex;  // 0 to 15 a standard colour, kCustomIndex the custom one
    COLORREF custom = kDefaultCustomColor;  // read and written only with kCustomIndex
    std::string color;  // "RRGGBB" of the chosen colour, for the pages; written, never read
};

// In the order of kColorRoles.
using CColorChoices = std::array<CRoleChoice, kColorRoleCount>;

// What the dialog shows: each role's index, the role's default where none is stored or the
// stored one names no item, and with the custom index the custom colour.
CColorChoices LoadScheme(const CSettingsStore& store);
// Writes index and color of every role, and custom with the custom index; the store's own
// Sync() then says whether they reached the disk.
void SaveScheme(CSettingsStore& store, const CColorChoices& choices);

// A stored color reaches the pages only as 1 to 16 ASCII letters and digits: the dialog's
// six hexadecimal digits pass, and so do the lower case and other lengths that files written
// by hand may hold, while nothing can close the attribute it goes into or bloat the page.
bool IsColorText(std::string_view text);

// The role's colour for the pages, and the stored text that was refused in its place.
struct CColorReading {
    std::string text;
    std::optional<std::string> rejected;
};
CColorReading ReadColor(const CSettingsStore& store, ColorRole role);

}  // namespace quarnel
