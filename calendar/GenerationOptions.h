#pragma once

#include "SheetLayout.h"
#include "Weekday.h"

#include <string>

namespace quarnel {

// The languages of the classic pages' built-in name tables.
enum class Language { English, French };

// The whole range in the chosen file, or each month in a page of its own beside it.
enum class Layout { OneFile, FilePerMonth };

// The classic pages of 1998, or HTML5 in UTF-8 in any language.
enum class PageStyle { Classic, Modern };

// One run's choices as the engine takes them, with the dialog's defaults. A style that takes
// any language takes its names from the run's locale names instead of `m_language`, and the
// run assembly has already put the locale's own first weekday into `m_firstDayOfWeek` where
// the user asked for it.
struct CGenerationOptions {
    bool m_showDayOfWeek = true;
    Weekday m_firstDayOfWeek = Weekday::Monday;
    Language m_language = Language::French;
    int m_fromMonth = 12;  // 1 January to 12 December
    int m_toMonth = 1;
    int m_fromYear = 1998;
    int m_toYear = 2000;
    Layout m_layout = Layout::FilePerMonth;
    bool m_addLinks = true;  // per-month pages only
    PageStyle m_style = PageStyle::Classic;
    bool m_weekNumbers = false;  // a first column with the ISO 8601 week of each row
    // Modern pages only: a small script marks the reader's own date each time a page is read.
    bool m_markToday = false;
    // Modern index page: it offers the run's feed (the chosen name with .ics, beside it);
    // with the address the pages are published at, the link is absolute and a webcal://
    // link stands beside it.
    bool m_offersFeed = false;
    std::string m_siteUrl;
    // Modern pages: the months alone, in an element of the class "quarnel-cal" without the
    // document around them, their style sheet scoped to that class in a file beside them.
    bool m_fragment = false;
    // Modern pages only, on paper: the months on each printed sheet (1, 2, 3, 4, 6 or 12),
    // the sheet and its orientation.
    int m_monthsPerSheet = 1;
    Paper m_paper = Paper::A4;
    bool m_landscape = false;
    // Modern pages only, a page per month: a page per year beside them.
    bool m_yearPages = false;
};

}  // namespace quarnel
