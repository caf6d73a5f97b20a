#pragma once

namespace quarnel {

// The engine's one numbering of weekdays, which is also the index order of every weekday-name
// table: 0 Sunday to 6 Saturday. The forms convert to it at their edges.
enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

inline constexpr int kDaysInWeek = 7;

// The remainder of value / divisor taken in [0, divisor), for days before the epoch and
// columns before the first one alike.
constexpr int PositiveRemainder(long long value, int divisor) {
    const long long remainder = value % divisor;
    return static_cast<int>(remainder < 0 ? remainder + divisor : remainder);
}

// The weekday of a serial day (0 being 30 December 1899, a Saturday).
constexpr Weekday WeekdayOfPlace(long long place) {
    return static_cast<Weekday>(PositiveRemainder(place + 6, kDaysInWeek));
}

constexpr int WeekdayIndex(Weekday day) {
    return static_cast<int>(day);
}

// The weekday so many days after `day`; negative counts go back.
constexpr Weekday WeekdayAfter(Weekday day, long long days) {
    return static_cast<Weekday>(PositiveRemainder(WeekdayIndex(day) + days, kDaysInWeek));
}

// The column, 0 to 6, in which `day` stands in a week that begins on `firstColumn`.
constexpr int ColumnOf(Weekday day, Weekday firstColumn) {
    return PositiveRemainder(WeekdayIndex(day) - WeekdayIndex(firstColumn), kDaysInWeek);
}

static_assert(WeekdayOfPlace(0) == Weekday::Saturday);
static_assert(WeekdayOfPlace(-1) == Weekday::Friday);
static_assert(ColumnOf(Weekday::Sunday, Weekday::Monday) == 6);

}  // namespace quarnel
