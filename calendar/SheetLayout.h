#pragma once

#include <array>
#include <optional>

namespace quarnel {

// The papers a printed calendar is laid out for.
enum class Paper { A4, Letter, A3 };

// How the months of a run lie on printed sheets: so many a sheet, on which paper, which way
// up. The months of a sheet form a grid that is wider than high on a landscape sheet and
// higher than wide on a portrait one, so that each month keeps a shape close to its own.
struct CSheetLayout {
    int monthsPerSheet = 1;  // one of kMonthsPerSheet
    // Nothing for the paper of the language's territory.
    std::optional<Paper> paper;
    bool landscape = false;
    // Each year's months on a sheet of their own ahead of their sheets, each leading to its
    // month; the month sheets then begin afresh with each year.
    bool yearSheets = false;

    static constexpr std::array<int, 6> kMonthsPerSheet = {1, 2, 3, 4, 6, 12};

    static constexpr bool Allowed(int months) {
        for (const int allowed : kMonthsPerSheet) {
            if (allowed == months) {
                return true;
            }
        }
        return false;
    }

    // The months side by side on a sheet; the rest stand in rows below them.
    constexpr int Columns() const {
        switch (monthsPerSheet) {
            case 2:
                return landscape ? 2 : 1;
            case 3:
                return landscape ? 3 : 1;
            case 4:
                return 2;
            case 6:
                return landscape ? 3 : 2;
            case 12:
                return landscape ? 4 : 3;
            default:
                return 1;
        }
    }
    constexpr int Rows() const { return monthsPerSheet / Columns(); }

    friend constexpr bool operator==(const CSheetLayout&, const CSheetLayout&) = default;
};

static_assert(CSheetLayout{12, {}, false, false}.Rows() == 4);
static_assert(CSheetLayout{12, {}, true, false}.Rows() == 3);
static_assert(CSheetLayout{6, {}, false, false}.Rows() == 3);

}  // namespace quarnel
