#pragma once

#include "ChosenPath.h"
#include "CompanionFile.h"
#include "Month.h"
#include "OutputFile.h"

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

    // Files the style writes beside its pages (a style sheet its pages name but do not hold).
    virtual std::vector<CCompanionFile> CompanionFiles() const { return {}; }
};

}  // namespace quarnel
