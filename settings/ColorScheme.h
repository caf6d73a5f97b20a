#pragma once

#include "calendar/ColorSource.h"

#include <array>
#include <string_view>

namespace quarnel {

// How the colour scheme lies in the settings store: one section per role, in the order in
// which the colour scheme dialog loads and saves them, and the defaults of each reader.
struct CColorRoleLayout {
    ColorRole role;
    std::string_view section;
    int defaultIndex;               // the colour scheme dialog's: 15, white
    std::string_view defaultColor;  // the pages'
};

inline constexpr std::string_view kIndexValue = "index";
inline constexpr std::string_view kCustomValue = "custom";
inline constexpr std::string_view kColorValue = "color";
inline constexpr int kCustomIndex = 16;
inline constexpr int kDefaultCustomColor = 0;

inline constexpr std::array<CColorRoleLayout, kColorRoleCount> kColorRoles = {{
    {ColorRole::PageBackground, "Page background", 15, "FFFFFF"},
    {ColorRole::MonthForeground, "Month foreground", 15, "000000"},
    {ColorRole::MonthBackground, "Month background", 15, "FFFFFF"},
    {ColorRole::DayForeground, "Day foreground", 15, "000000"},
    {ColorRole::DayBackground, "Day background", 15, "FFFFFF"},
}};

constexpr const CColorRoleLayout& LayoutOf(ColorRole role) {
    return kColorRoles[static_cast<std::size_t>(role)];
}

static_assert(LayoutOf(ColorRole::DayBackground).role == ColorRole::DayBackground);
static_assert(LayoutOf(ColorRole::PageBackground).role == ColorRole::PageBackground);

}  // namespace quarnel
