#pragma once

#include "ColorSet.h"
#include "DayNotes.h"
#include "GenerationOptions.h"
#include "LocaleNames.h"
#include "MonthShape.h"
#include "PageStyle.h"

#include <array>
#include <string>

namespace quarnel {

// The modern pages: HTML5 in UTF-8 with LF line ends, the language and writing direction of
// the locale, a style sheet carrying the colour scheme, a section per month whose table has
// header cells and dated days, print rules that keep each month on one sheet, and, with a
// page per month, an index in the chosen file.
//
// Every month is formatted afresh into a buffer kept from month to month: a day carries its
// own date, so there are no grids to format once.
class CModernWriter : public IPageStyle {
public:
    // `names` and `notes` must outlive the writer; `notes` may be null.
    CModernWriter(const CGenerationOptions& options, const CLocaleNames& names,
                  const CColorSet& colors, const CDayNotes* notes);

    void WritePageHead(COutputFile& out, CMonth first, CMonth last) const override;
    void WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const override;
    void WritePageEnd(COutputFile& out) const override;
    void WriteIndex(COutputFile& out, CMonth first, CMonth last,
                    const CChosenPath& pages) const override;

private:
    void AppendHead(std::string& out, CMonth first, CMonth last) const;
    void AppendRangeTitle(std::string& out, CMonth first, CMonth last) const;
    void AppendMonthTitle(std::string& out, CMonth month) const;
    void AppendNav(std::string& out, CMonth month, const CMonthLinks& links) const;
    void AppendLink(std::string& out, const CChosenPath& pages, CMonth month,
                    std::string_view rel) const;
    void AppendWeekdayRow(std::string& out, const CMonthShape& shape) const;
    void AppendWeeks(std::string& out, CMonth month, const CMonthShape& shape) const;
    void AppendDay(std::string& out, CMonth month, std::string_view datePrefix, int day) const;
    // In the locale's digits, at least `width` of them.
    void AppendNumber(std::string& out, long long value, int width = 1) const;

    bool m_showDayOfWeek;
    Weekday m_firstDayOfWeek;
    bool m_weekNumbers;
    const CLocaleNames& m_names;
    const CDayNotes* m_notes;
    std::array<std::string, 10> m_digits;
    std::string m_style;  // the <style> element with the scheme's colours
    // For days 1 to 31, what follows "<time datetime=\"YYYY-MM-": the day, the end of the
    // attribute and the day's number in the locale's digits, with the end of the element.
    std::array<std::string, 32> m_dayEnds;
    mutable std::string m_buffer;
};

}  // namespace quarnel
