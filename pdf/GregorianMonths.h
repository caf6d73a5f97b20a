#pragma once

#include "calendar/DateTemplate.h"
#include "calendar/LocaleNames.h"
#include "calendar/MonthSource.h"

namespace quarnel {

// The Gregorian months as the sheets take any calendar's: each a span of days named in the
// page's language, "Juni 2026" in the locale's digits as the heading and the bookmarks name a
// month, "2026" as a year's bookmark names it. The engine's own arithmetic serves: no calendar
// library is asked for the months every page already knows.
class CGregorianMonths : public IMonthSource {
public:
    // `names` must outlive the months.
    explicit CGregorianMonths(const CLocaleNames& names);

    CMonthSpan MonthAt(long long place) const override;
    long MonthsBetween(long long first, long long last) const override;

private:
    const CLocaleNames& m_names;
    CDateTemplate m_monthHeading;
    CDateTemplate m_yearHeading;
};

}  // namespace quarnel
