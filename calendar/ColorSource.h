#pragma once

#include <string>

namespace quarnel {

// The five colour roles, in the order in which the colour scheme is loaded and saved.
enum class ColorRole {
    PageBackground,
    MonthForeground,
    MonthBackground,
    DayForeground,
    DayBackground
};

inline constexpr int kColorRoleCount = 5;

// Where a run takes its colours from, once, into a CColorSet: the "color" text of a role, or
// that role's page default when nothing usable is stored. The text goes into the page after
// "#" unchanged, so a source gives only letters and digits.
class IColorSource {
public:
    virtual ~IColorSource() = default;
    virtual std::string ColorText(ColorRole role) const = 0;
};

}  // namespace quarnel
