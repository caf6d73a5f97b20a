#pragma once

#include "ChosenPath.h"
#include "CompanionFile.h"
#include "Month.h"
#include "MonthSource.h"
#include "OutputFile.h"

#include <span>
#include <vector>

namespace quarnel {

// Where a month's links lead: the pages of its neighbours, named from the chosen file as the
// run names them. Without pages the month has no links.
struct CMonthLinks {
    const CChosenPath* pages = nullptr;
    bool previous = false;
    bool next = false;
    bool index = false;  // the chosen file lists the range, and the month links back to it
};

// Where a month of another calendar system links: its neighbours' pages by their spans, each
// null where the month has no link to it.
struct CSpanLinks {
    const CChosenPath* pages = nullptr;
    const CMonthSpan* previous = nullptr;
    const CMonthSpan* next = nullptr;
    bool index = false;
};

// Where the page of one year of another calendar system links: a month of the year before
// and one of the year after (null where the run has none, or has no links between pages),
// and the run's first and last months, which the link to the index names.
struct CSpanYearLinks {
    const CChosenPath* pages = nullptr;
    const CMonthSpan* previous = nullptr;
    const CMonthSpan* next = nullptr;
    const CMonthSpan* runFirst = nullptr;
    const CMonthSpan* runLast = nullptr;
};

// One way of writing the pages, one level of the page per function. The run decides which
// months go into which file and what they link to; the style writes every byte of markup.
class IPageStyle {
public:
    virtual ~IPageStyle() = default;
    // Before the months of one file: the range that file holds, one month in per-month mode.
    virtual void WritePageHead(COutputFile& out, CMonth first, CMonth last) const = 0;
    // `month` lies in the calendar.
    virtual void WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const = 0;
    virtual void WritePageEnd(COutputFile& out) const = 0;

    // The whole index page, for a style whose descriptor says it writes one: the months from
    // `first` to `last` by year, each linked to its page.
    virtual void WriteIndex(COutputFile& /*out*/, CMonth /*first*/, CMonth /*last*/,
                            const CChosenPath& /*pages*/) const {}
    // The whole page of one year, for a style whose descriptor says it writes them: that
    // year's months from `first` to `last`, each linked to its page, of the run's range from
    // `runFirst` to `runLast`.
    virtual void WriteYearPage(COutputFile& /*out*/, CMonth /*first*/, CMonth /*last*/,
                               CMonth /*runFirst*/, CMonth /*runLast*/,
                               const CChosenPath& /*pages*/) const {}

    // The months of any calendar system as spans of days, for a style whose descriptor says
    // it lays them out; the same levels of the page as above.
    virtual void WriteSpanHead(COutputFile& /*out*/, const CMonthSpan& /*first*/,
                               const CMonthSpan& /*last*/) const {}
    virtual void WriteSpanMonth(COutputFile& /*out*/, const CMonthSpan& /*month*/,
                                const CSpanLinks& /*links*/) const {}
    // The months from `first` to `last`, asked of `months` one after the other.
    virtual void WriteSpanIndex(COutputFile& /*out*/, const IMonthSource& /*months*/,
                                const CMonthSpan& /*first*/, const CMonthSpan& /*last*/,
                                const CChosenPath& /*pages*/) const {}
    // The whole page of one year: `months`, that year's months of the run in their order.
    virtual void WriteSpanYearPage(COutputFile& /*out*/, std::span<const CMonthSpan> /*months*/,
                                   const CSpanYearLinks& /*links*/) const {}
    // Another calendar whose date each day shows under its number; null for none. `months`
    // must outlive the style's writing.
    virtual void SetSecondCalendar(const IMonthSource* /*months*/) {}
    // Files the style writes beside its pages (a style sheet its pages name but do not hold).
    virtual std::vector<CCompanionFile> CompanionFiles() const { return {}; }
};

}  // namespace quarnel
