#pragma once

#include "CivilDays.h"
#include "ColorSet.h"
#include "DateTemplate.h"
#include "DayNotes.h"
#include "GenerationOptions.h"
#include "LocaleNames.h"
#include "MonthMarkup.h"
#include "MonthShape.h"
#include "PageStyle.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// The modern pages: HTML5 in UTF-8 with LF line ends, the language and writing direction of
// the locale, a style sheet carrying the colour scheme, a section per month whose table has
// header cells and dated days, an event of several days as one bar across them, print rules
// that keep each month on one sheet by shrinking a busy month's notes (and repeat its heading
// where even that is not enough), and, with a page per month, an index in the chosen file.
// As fragments, the same months stand in an element of their own without the document
// around them, for a site's own template, their style sheet in a file beside them.
//
// Every day cell carries classes as the publishers' styling contract: its weekday (`mon` to
// `sun`), `weekend` on the locale's weekend days and `holiday`; blank cells are `blank`, and
// the optional script adds `today`. Each day is announced as its whole date, each weekday
// header as the full name.
//
// A month's markup depends on its shape and its number of the year, apart from its year,
// week numbers and links; the writer formats each such case once, when a month first needs
// it, and a month then costs one copy with those put in. A month with notes is formatted by
// the same functions when it is written.
//
// On paper a page of several months can put 2, 3, 4, 6 or 12 of them on each sheet of the
// chosen paper and orientation: each sheet's months are grouped, and the print rules make the
// group a grid of the sheet's size (at 6 and 12 the notes print as marks). With a page per
// month the writer can also write a page per year, its months small and every day a link to
// its cell on the month page.
class CModernWriter : public IPageStyle {
public:
    // `names` and `notes` must outlive the writer; `notes` may be null.
    CModernWriter(const CGenerationOptions& options, const CLocaleNames& names,
                  const CColorSet& colors, const CDayNotes* notes);
    ~CModernWriter() override;

    void WritePageHead(COutputFile& out, CMonth first, CMonth last) const override;
    void WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const override;
    void WritePageEnd(COutputFile& out) const override;
    void WriteIndex(COutputFile& out, CMonth first, CMonth last,
                    const CChosenPath& pages) const override;
    // With fragments: their style sheet, scoped to their outer element, as STEM.css.
    std::vector<CCompanionFile> CompanionFiles() const override;
    void WriteYearPage(COutputFile& out, CMonth first, CMonth last, CMonth runFirst, CMonth runLast,
                       const CChosenPath& pages) const override;

    // A month of any calendar: its grid from its first day and length, its texts from the
    // span; the dates of its days stay ISO in their datetime attributes, their week numbers
    // ISO weeks. Its markup is formatted once for each first column or count of blanks and
    // length, and the month's texts and dates are put in; a month with notes is formatted
    // when it is written.
    void WriteSpanHead(COutputFile& out, const CMonthSpan& first,
                       const CMonthSpan& last) const override;
    void WriteSpanMonth(COutputFile& out, const CMonthSpan& month,
                        const CSpanLinks& links) const override;
    void WriteSpanIndex(COutputFile& out, const IMonthSource& months, const CMonthSpan& first,
                        const CMonthSpan& last, const CChosenPath& pages) const override;
    // A year of another calendar: its months small, every day a link to its cell on the month
    // page by its ISO date; 13 months print on one sheet as 12 do. No second dates.
    void WriteSpanYearPage(COutputFile& out, std::span<const CMonthSpan> months,
                           const CSpanYearLinks& links) const override;
    void SetSecondCalendar(const IMonthSource* months) override { m_second = months; }

private:
    using Hole = CMonthMarkup::Hole;

    void AppendHead(std::string& out, CMonth first, CMonth last) const;
    void AppendFragmentOpen(std::string& out) const;
    // The head up to the title's text, and from its end to the start of the main part.
    void AppendHeadStart(std::string& out) const;
    void AppendHeadEnd(std::string& out, std::string_view style,
                       std::string_view extraStyle = {}) const;
    void AppendRangeTitle(std::string& out, CMonth first, CMonth last) const;
    // The index page's frame, whichever calendar its months are of: titles and names are
    // given as the page writes them.
    void AppendIndexTop(std::string& page, std::string_view range,
                        std::string_view extraStyle) const;
    void AppendIndexYear(std::string& page, const CChosenPath& pages, int year,
                         std::string_view title) const;
    void AppendIndexMonth(std::string& page, const CChosenPath& pages, int year, int number,
                          std::string_view name) const;
    void WriteIndexEnd(COutputFile& out, const CChosenPath& pages) const;
    void AppendMonthTitle(std::string& out, CMonth month) const;
    void AppendYearTitle(std::string& out, int year) const;
    void AppendNav(std::string& out, CMonth month, const CMonthLinks& links) const;
    void AppendLink(std::string& out, const CChosenPath& pages, CMonth month,
                    std::string_view rel) const;
    void AppendFeedOffer(std::string& out, const CChosenPath& pages) const;

    // The month's markup; `month` is given when its notes are to be shown, and is null when
    // the markup serves every month of that shape and number.
    std::size_t ShapeIndex(const CMonthShape& shape, int number) const;
    const CMonthMarkup& ShapeMarkup(const CMonthShape& shape, int number) const;
    void BuildMonth(CMonthMarkup& out, const CMonthShape& shape, int number,
                    const CMonth* month) const;
    void BuildHeaderRow(CMonthMarkup& out, const CMonthShape& shape) const;
    void BuildWeeks(CMonthMarkup& out, const CMonthShape& shape, int number,
                    const CMonth* month) const;
    // A note of several days in one week row: the lane it keeps on each of its days there.
    struct CBar {
        const CDayNote* note;  // its note on the first of its days in the row
        long long first;       // its first and last day within the row
        long long last;
        std::size_t lane;
    };
    void PlaceBars(long long rowFirst, long long rowLast) const;
    void BuildDay(CMonthMarkup& out, int number, int day, Weekday weekday,
                  std::span<const CDayNote> notes, long long place, bool rowStart) const;
    void BuildNotes(CMonthMarkup& out, std::span<const CDayNote> notes, long long place,
                    bool rowStart) const;
    // A header cell's text shown short, or `narrow` on narrow screens where that is not
    // empty, and announced whole.
    void BuildHeaderText(CMonthMarkup& out, std::string_view shown, std::string_view narrow,
                         std::string_view said) const;
    void BuildWeekHeader(CMonthMarkup& out) const;
    void ChooseNarrowDayNames(const CLocaleNames& names, std::string_view weekShown,
                              bool twoWeekRows);
    // The room a printed month gives its notes, in CSS pixels: the week rows' height together,
    // the least height of a row's cells within their padding, and a day column's width for
    // the notes; and the notes' sizes there, as on screen and then smaller, each with the
    // height a cell's padding and lines take and what stands above its notes. `marks`: a
    // month too full for the smallest size prints its notes as marks.
    struct CNoteSize {
        double font;
        double line;
        double gap;  // between two notes
        double inset;
        double above;
    };
    struct CPrintRoom {
        double rows;
        double row;
        double notesWidth;
        std::array<CNoteSize, 3> sizes;
        bool marks;
    };
    static CPrintRoom PrintRoomOf(const CGenerationOptions& options, int monthsPerSheet);
    // The largest of the printed notes' sizes at which the month's table keeps to its sheet or
    // its place on it, from 0 (the notes as on screen); where none does, marks if the sheet
    // has them, else the smallest size.
    std::size_t PrintedNoteSize(long long firstPlace, const CMonthShape& shape) const;
    std::span<const CDayNote> NotesOf(long long place) const;
    bool HasNotes(CMonth month) const;
    bool HasNotesIn(long long first, int days) const;

    // Before a month of a page with several months a sheet: a new sheet where one begins.
    void OpenSheet(COutputFile& out) const;
    // A month of a year page: its heading linked to its page, each day to its cell there.
    const CMonthMarkup& MiniMarkup(const CMonthShape& shape, int number) const;
    void BuildMini(CMonthMarkup& out, const CMonthShape& shape, int number,
                   const CMonth* month) const;
    void BuildMiniHeader(CMonthMarkup& out, const CMonthShape& shape) const;
    void WriteMini(COutputFile& out, CMonth month, const CChosenPath& pages) const;
    void BuildSpanMini(CMonthMarkup& out, const CMonthSpan& month, const CChosenPath& pages) const;
    // The links of a month page to its year and of a year page to its neighbours and the
    // index, each with its title as the page writes it.
    void AppendUpLink(std::string& out, const CChosenPath& pages, int year, std::string_view title,
                      bool named) const;
    void AppendIndexYearLink(std::string& out, const CChosenPath& pages, int year,
                             std::string_view title) const;
    void AppendYearLink(std::string& out, const CChosenPath& pages, int year,
                        std::string_view title, std::string_view rel) const;
    // A year page's year and what it links to, the titles as the page writes them: the run's
    // range, which the index link names, and the neighbouring years where it leads to them.
    struct CYearStep {
        int year;
        std::string title;
    };
    struct CYearNav {
        int year = 0;
        std::string title;
        std::string range;
        std::optional<CYearStep> previous;
        std::optional<CYearStep> next;
    };
    void WriteYearPageTop(COutputFile& out, const CChosenPath& pages, const CYearNav& nav,
                          std::string_view style) const;
    // Whether a year as written says more than its number.
    bool HasWords(std::string_view text) const;
    void FillHoles(COutputFile& out, const CMonthMarkup& markup, CMonth month,
                   const CMonthShape& shape, const CMonthLinks* links,
                   std::string_view monthPage) const;
    void AppendSpanRangeTitle(std::string& out, const CMonthSpan& first,
                              const CMonthSpan& last) const;
    void AppendSpanHead(std::string& out, const CMonthSpan& first, const CMonthSpan& last) const;
    // The markup of a span month beginning on `firstPlace`, which sizes its printed notes;
    // `month` is given when its notes are to be shown, and is null when the markup serves
    // every month of that shape.
    void BuildSpanMonth(CMonthMarkup& out, const CMonthShape& shape, long long firstPlace,
                        const CMonthSpan* month) const;
    void BuildSpanDay(CMonthMarkup& out, int day, Weekday weekday, const CMonthSpan* month,
                      bool rowStart) const;
    void FillSpanHoles(COutputFile& out, const CMonthMarkup& markup, const CMonthSpan& month,
                       const CMonthShape& shape, const CSpanLinks& links) const;
    void AppendSpanNav(std::string& out, const CMonthSpan& month, const CSpanLinks& links) const;
    // The second calendar's day under the number, with its month's name where it begins.
    void AppendSecondDate(std::string& out, long long place, bool monthStart) const;
    void AppendSpanLink(std::string& out, const CChosenPath& pages, const CMonthSpan& month,
                        std::string_view rel) const;

    // In the locale's digits, at least `width` of them.
    void AppendNumber(std::string& out, long long value, int width = 1) const;
    // A week row's header: its one week, or its two seen as "9/10" and heard as a list.
    void AppendWeeks(std::string& out, CIsoWeeks weeks) const;

    bool m_showDayOfWeek;
    Weekday m_firstDayOfWeek;
    bool m_weekNumbers;
    bool m_markToday;
    bool m_offersFeed;
    std::string m_siteUrl;
    bool m_fragment;
    // Months on each printed sheet of a page that holds several; they are grouped by sheet.
    int m_monthsPerSheet;
    bool m_yearPages;
    bool m_addLinks;  // between neighbouring pages
    CPrintRoom m_printRoom;
    const CLocaleNames& m_names;
    const CDayNotes* m_notes;
    std::array<std::string, 10> m_digits;
    // The locale's templates with their texts escaped, and the names likewise.
    CDateTemplate m_monthHeading;
    CDateTemplate m_yearHeading;
    CDateTemplate m_fullDate;
    std::array<std::string, 12> m_monthNames;
    std::array<std::string, 7> m_dayNames;
    std::array<std::string, 7> m_shortDayNames;
    // The weekday headers' names on narrow screens and on year pages, where the short ones
    // are too wide for the columns; empty where the short ones are shown.
    std::array<std::string, 7> m_narrowDayNames;
    std::array<std::string, 7> m_miniDayNames;
    std::string m_weekShortName;
    std::string m_weekName;
    std::string m_yearName;
    bool m_yearNamed;  // the up link says the year field's name before the year
    std::string m_weekNarrowName;
    // The language's list of two, split at its places: before, between and after.
    std::array<std::string, 3> m_listOfTwo;
    std::array<std::string, 7> m_dayClasses;   // "sat weekend"; 0 Sunday
    std::array<std::string, 31> m_dayNumbers;  // in the locale's digits; 0 the first
    std::string m_style;                       // the <style> element with the scheme's colours
    std::string m_yearStyle;                   // the same for the year pages
    std::string m_longYearStyle;               // and for those of a year of 13 months
    // One for each first column or count of blanks, length and month of the year.
    mutable std::vector<std::unique_ptr<CMonthMarkup>> m_shapes;
    mutable CMonthMarkup m_noted;
    mutable std::vector<std::unique_ptr<CMonthMarkup>> m_minis;
    mutable std::string m_monthPage;        // the link to the month page of the year page's month
    mutable std::string m_dayLink;          // the same with "#" and the ISO year after it
    mutable long long m_monthsWritten = 0;  // of the page being written
    mutable std::vector<CBar> m_bars;       // of the week row being formatted
    mutable std::string m_buffer;
    mutable std::string m_isoYear;
    mutable std::string m_shownYear;
    mutable std::string m_paddedYear;
    mutable std::string m_number;
    mutable std::string m_yearText;  // a link's year as the page writes it
    // One for each first column or count of blanks and length of another calendar's month.
    mutable std::vector<std::unique_ptr<CMonthMarkup>> m_spanShapes;
    mutable std::string m_spanId;       // "1403-01"
    mutable std::string m_spanHeading;  // escaped
    mutable std::string m_spanSaid;     // " Farvardin 1403 AP": a day of the month announced
    mutable CCivilDate m_isoDay{};      // of day `m_isoDayOf` of the month being written
    mutable int m_isoDayOf = 0;
    const IMonthSource* m_second = nullptr;
    mutable CMonthSpan m_secondMonth;  // the second calendar's month of the day being written
};

}  // namespace quarnel
