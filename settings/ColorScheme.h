#pragma once

#include "calendar/ColorSource.h"
#include "settings/ColorRef.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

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
inline constexpr int kBlackIndex = 0;
inline constexpr int kWhiteIndex = 15;
inline constexpr int kCustomIndex = 16;
inline constexpr int kDefaultCustomColor = 0;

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
