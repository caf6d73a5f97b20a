#include "MemoryFileSystem.h"
#include "calendar/CivilDays.h"
#include "calendar/GenerationRun.h"
#include "calendar/LocaleNames.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeColorSource.h"

#include <QRegularExpression>
#include <QTest>

#include <string>
#include <vector>

using quarnel::CDayNote;
using quarnel::CDayNotes;
using quarnel::CGenerationOptions;
using quarnel::CGenerationOutcome;
using quarnel::CGenerationRun;
using quarnel::CLocaleNames;
using quarnel::CMonthSpan;
using quarnel::DaysFromCivil;
using quarnel::IMonthSource;
using quarnel::Layout;
using quarnel::PageStyle;
using quarnel::Weekday;
using quarnel::test::Bytes;
using quarnel::test::CFakeColorSource;
using quarnel::test::CMemoryFileSystem;

// Months of other calendars laid out by the run and the modern writer, from months written
// here by hand from the calendars' published tables, so that no calendar library takes part.
class TestSpanMonths : public QObject {
    Q_OBJECT

private slots:
    void gridFromFirstDayAndLength();
    void isoWeeksAndDates();
    void pagesNamedAndIndexedByTheirOwnYears();
    void notesOnTheirDays();
    void secondCalendarUnderTheNumbers();
    void oneFileHoldsTheRange();
    void monthsOfOneShape_data();
    void monthsOfOneShape();
    void yearPagesOfTheCalendarsYears();
    void yearOfThirteenMonthsOnOneSheet();
    void upLinkSaysTheYearFieldsName_data();
    void upLinkSaysTheYearFieldsName();
};

namespace {

// A calendar of a few months, each one as the tables give it.
class CListedMonths : public IMonthSource {
public:
    explicit CListedMonths(std::vector<CMonthSpan> months) : m_months(std::move(months)) {}

    CMonthSpan MonthAt(long long place) const override {
        for (const CMonthSpan& month : m_months) {
            if (month.firstPlace <= place && place <= month.LastPlace()) {
                return month;
            }
        }
        return {};
    }

private:
    std::vector<CMonthSpan> m_months;
};

CMonthSpan Span(long long first, int days, int year, int number, const char* name,
                const char* yearHeading) {
    return {first, days, year, number, name, std::string(name) + " " + yearHeading, yearHeading};
}

// Esfand 1402 (29 days from 20 February 2024), Farvardin and Ordibehesht 1403 (31 days each
// from 20 March and 20 April 2024): Iran's calendar for the new year of 2024.
const CListedMonths kPersian({
    Span(DaysFromCivil(2024, 2, 20), 29, 1402, 12, "Esfand", "1402 AP"),
    Span(DaysFromCivil(2024, 3, 20), 31, 1403, 1, "Farvardin", "1403 AP"),
    Span(DaysFromCivil(2024, 4, 20), 31, 1403, 2, "Ordibehesht", "1403 AP"),
});

// Tir 1403 to Farvardin 1404: the first six months have 31 days, the next five 30, and Esfand
// 30 in the leap year 1403. Tir began on Friday 21 June 2024 and Farvardin 1404 on Friday
// 21 March 2025, so that both lie in the grid alike.
const CListedMonths kPersianYear({
    Span(DaysFromCivil(2024, 6, 21), 31, 1403, 4, "Tir", "1403 AP"),
    Span(DaysFromCivil(2024, 7, 22), 31, 1403, 5, "Mordad", "1403 AP"),
    Span(DaysFromCivil(2024, 8, 22), 31, 1403, 6, "Shahrivar", "1403 AP"),
    Span(DaysFromCivil(2024, 9, 22), 30, 1403, 7, "Mehr", "1403 AP"),
    Span(DaysFromCivil(2024, 10, 22), 30, 1403, 8, "Aban", "1403 AP"),
    Span(DaysFromCivil(2024, 11, 21), 30, 1403, 9, "Azar", "1403 AP"),
    Span(DaysFromCivil(2024, 12, 21), 30, 1403, 10, "Dey", "1403 AP"),
    Span(DaysFromCivil(2025, 1, 20), 30, 1403, 11, "Bahman", "1403 AP"),
    Span(DaysFromCivil(2025, 2, 19), 30, 1403, 12, "Esfand", "1403 AP"),
    Span(DaysFromCivil(2025, 3, 21), 31, 1404, 1, "Farvardin", "1404 AP"),
});

// The Hebrew leap year 5784 of 383 days, from 1 Tishri on Saturday 16 September 2023 to 29
// Elul on 2 October 2024, with Heshvan and Kislev short and Adar I added (Rosh Hashanah 5785
// fell on 3 October 2024, Hanukkah on 25 Kislev = 8 December 2023, Purim on 14 Adar II = 24
// March 2024, Passover on 15 Nisan = 23 April 2024).
const CListedMonths kHebrewLeap({
    Span(DaysFromCivil(2023, 9, 16), 30, 5784, 1, "Tishri", "5784 AM"),
    Span(DaysFromCivil(2023, 10, 16), 29, 5784, 2, "Heshvan", "5784 AM"),
    Span(DaysFromCivil(2023, 11, 14), 29, 5784, 3, "Kislev", "5784 AM"),
    Span(DaysFromCivil(2023, 12, 13), 29, 5784, 4, "Tevet", "5784 AM"),
    Span(DaysFromCivil(2024, 1, 11), 30, 5784, 5, "Shevat", "5784 AM"),
    Span(DaysFromCivil(2024, 2, 10), 30, 5784, 6, "Adar I", "5784 AM"),
    Span(DaysFromCivil(2024, 3, 11), 29, 5784, 7, "Adar II", "5784 AM"),
    Span(DaysFromCivil(2024, 4, 9), 30, 5784, 8, "Nisan", "5784 AM"),
    Span(DaysFromCivil(2024, 5, 9), 29, 5784, 9, "Iyar", "5784 AM"),
    Span(DaysFromCivil(2024, 6, 7), 30, 5784, 10, "Sivan", "5784 AM"),
    Span(DaysFromCivil(2024, 7, 7), 29, 5784, 11, "Tamuz", "5784 AM"),
    Span(DaysFromCivil(2024, 8, 5), 30, 5784, 12, "Av", "5784 AM"),
    Span(DaysFromCivil(2024, 9, 4), 29, 5784, 13, "Elul", "5784 AM"),
});

// The Gregorian months the Persian ones above lie in.
const CListedMonths kGregorian({
    Span(DaysFromCivil(2024, 2, 1), 29, 2024, 2, "February", "2024"),
    Span(DaysFromCivil(2024, 3, 1), 31, 2024, 3, "March", "2024"),
    Span(DaysFromCivil(2024, 4, 1), 30, 2024, 4, "April", "2024"),
    Span(DaysFromCivil(2024, 5, 1), 31, 2024, 5, "May", "2024"),
});

CLocaleNames English() {
    CLocaleNames names;
    names.languageTag = "en";
    names.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    names.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    names.weekName = "Week";
    return names;
}

CGenerationOptions Options(Layout layout, bool weekNumbers = false) {
    CGenerationOptions options;
    options.m_style = PageStyle::Modern;
    options.m_layout = layout;
    options.m_firstDayOfWeek = Weekday::Monday;
    options.m_weekNumbers = weekNumbers;
    return options;
}

struct CWritten {
    CGenerationOutcome outcome;
    CMemoryFileSystem files;

    QString Page(const std::string& name) const {
        const auto file = files.files.find(name);
        return file == files.files.end() ? QString() : QString::fromUtf8(Bytes(file->second.bytes));
    }
};

// The run over the Persian months from the one holding `first` to the one holding `last`.
void Write(CWritten& written, const CGenerationOptions& options, long long first, long long last,
           const CDayNotes* notes = nullptr, const IMonthSource* second = nullptr,
           const IMonthSource& months = kPersian, const CLocaleNames& names = English()) {
    CGenerationRun run(options, CFakeColorSource());
    run.SetLocaleNames(names);
    run.SetMonthSource(months, first, last);
    if (notes != nullptr) {
        run.SetDayNotes(*notes);
    }
    if (second != nullptr) {
        run.SetSecondCalendar(*second);
    }
    written.outcome = run.Write("/web/cal.html", written.files);
}

// The cells of a page's day grid in order: "" for a blank, else the day's datetime.
QStringList Cells(const QString& page) {
    static const QRegularExpression kCell(QStringLiteral(
        "<td class=\"(blank)\"></td>|<td class=\"[^\"]*\"><time datetime=\"([^\"]*)\""));
    QStringList cells;
    for (const QRegularExpressionMatch& match : kCell.globalMatch(page)) {
        cells << match.captured(2);
    }
    return cells;
}

}  // namespace

// 1 Farvardin 1403 was a Wednesday: from Monday two blanks, then its 31 days, four blanks to
// end the fifth row. Its numbers run 1 to 31 across the Gregorian month's end.
void TestSpanMonths::gridFromFirstDayAndLength() {
    CWritten written;
    const long long nowruz = DaysFromCivil(2024, 3, 20);
    Write(written, Options(Layout::FilePerMonth), nowruz, nowruz);
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    const QString page = written.Page("/web/cal-1403-01.html");
    QVERIFY(!page.isEmpty());
    const QStringList cells = Cells(page);
    QCOMPARE(cells.size(), 35);
    QCOMPARE(cells.mid(0, 2), QStringList({"", ""}));
    QCOMPARE(cells[2], "2024-03-20");
    QCOMPARE(cells[13], "2024-03-31");
    QCOMPARE(cells[14], "2024-04-01");
    QCOMPARE(cells[32], "2024-04-19");
    QCOMPARE(cells.mid(33), QStringList({"", ""}));
    QVERIFY(page.contains("<h1 id=\"m1403-01\">Farvardin 1403 AP</h1>"));
    QVERIFY(page.contains("<title>Farvardin 1403 AP</title>"));
    QVERIFY(
        page.contains("<td class=\"wed\"><time datetime=\"2024-03-20\"><span "
                      "aria-hidden=\"true\">1</span><span class=\"sr-only\">1 Farvardin "
                      "1403 AP</span></time></td>"));
    QVERIFY(page.contains("<time datetime=\"2024-04-19\"><span aria-hidden=\"true\">31</span>"));
}

// Each row's week is the ISO week of its Thursday: 21 March 2024 fell in week 12, 18 April
// in week 16.
void TestSpanMonths::isoWeeksAndDates() {
    CWritten written;
    const long long nowruz = DaysFromCivil(2024, 3, 20);
    Write(written, Options(Layout::FilePerMonth, true), nowruz, nowruz);
    const QString page = written.Page("/web/cal-1403-01.html");
    static const QRegularExpression kWeek(
        QStringLiteral("<th scope=\"row\" class=\"week\">(\\d+)</th>"));
    QStringList weeks;
    for (const QRegularExpressionMatch& match : kWeek.globalMatch(page)) {
        weeks << match.captured(1);
    }
    QCOMPARE(weeks, QStringList({"12", "13", "14", "15", "16"}));
}

// The pages take the calendar's own years and months; the links lead to them; the index
// groups the months by those years, each under its year's heading.
void TestSpanMonths::pagesNamedAndIndexedByTheirOwnYears() {
    CWritten written;
    Write(written, Options(Layout::FilePerMonth), DaysFromCivil(2024, 3, 1),
          DaysFromCivil(2024, 5, 1));
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(written.outcome.filesWritten, 4);
    QCOMPARE(written.outcome.filesPlanned, 4);
    std::vector<std::string> names;
    for (const auto& [name, contents] : written.files.files) {
        names.push_back(name);
    }
    QCOMPARE(names, std::vector<std::string>({"/web/cal-1402-12.html", "/web/cal-1403-01.html",
                                              "/web/cal-1403-02.html", "/web/cal.html"}));
    const QString farvardin = written.Page("/web/cal-1403-01.html");
    QVERIFY(farvardin.contains(
        "<nav><a rel=\"prev\" href=\"cal-1402-12.html\">Esfand 1402 AP</a><a "
        "href=\"cal.html#y1403\">1403 AP</a><a rel=\"next\" href=\"cal-1403-02.html\">"
        "Ordibehesht 1403 AP</a></nav>"));
    const QString esfand = written.Page("/web/cal-1402-12.html");
    QVERIFY(!esfand.contains("rel=\"prev\""));
    QVERIFY(esfand.contains("<a href=\"cal.html#y1402\">1402 AP</a>"));
    const QString index = written.Page("/web/cal.html");
    QVERIFY(index.contains("<h1>Esfand 1402 AP \u2013 Ordibehesht 1403 AP</h1>"));
    QVERIFY(
        index.contains("<h2 id=\"y1402\">1402 AP</h2>\n<ul>\n<li><a "
                       "href=\"cal-1402-12.html\">Esfand</a></li>\n</ul>"));
    QVERIFY(
        index.contains("<h2 id=\"y1403\">1403 AP</h2>\n<ul>\n<li><a "
                       "href=\"cal-1403-01.html\">Farvardin</a></li>\n<li><a "
                       "href=\"cal-1403-02.html\">Ordibehesht</a></li>\n</ul>"));
}

// A note kept by serial day lands in the cell of that day, whatever the calendar.
void TestSpanMonths::notesOnTheirDays() {
    CDayNote note;
    note.day = DaysFromCivil(2024, 4, 1);
    note.summary = "Sizdah Be-dar & picnic";
    const CDayNotes notes({note});
    CWritten written;
    const long long nowruz = DaysFromCivil(2024, 3, 20);
    Write(written, Options(Layout::FilePerMonth), nowruz, nowruz, &notes);
    const QString page = written.Page("/web/cal-1403-01.html");
    QVERIFY(page.contains(
        "<time datetime=\"2024-04-01\"><span aria-hidden=\"true\">13</span><span "
        "class=\"sr-only\">13 Farvardin 1403 AP</span></time><ul class=\"notes\"><li>Sizdah "
        "Be-dar &amp; picnic</li></ul></td>"));
    QCOMPARE(page.count("<ul class=\"notes\">"), 1);
}

// The second calendar's day stands small under each number, with its month's name on the
// first cell and where its month begins.
void TestSpanMonths::secondCalendarUnderTheNumbers() {
    CWritten written;
    const long long nowruz = DaysFromCivil(2024, 3, 20);
    Write(written, Options(Layout::FilePerMonth), nowruz, nowruz, nullptr, &kGregorian);
    const QString page = written.Page("/web/cal-1403-01.html");
    QVERIFY(
        page.contains("1 Farvardin 1403 AP</span></time><small class=\"second\">20 "
                      "March</small></td>"));
    QVERIFY(page.contains("2 Farvardin 1403 AP</span></time><small class=\"second\">21</small>"));
    QVERIFY(
        page.contains("13 Farvardin 1403 AP</span></time><small class=\"second\">1 "
                      "April</small>"));
    QCOMPARE(page.count("<small class=\"second\">"), 31);
    QVERIFY(page.contains(".second{"));
}

// One file holds the months from the one holding the first day to the one holding the last.
void TestSpanMonths::oneFileHoldsTheRange() {
    CWritten written;
    Write(written, Options(Layout::OneFile), DaysFromCivil(2024, 3, 1), DaysFromCivil(2024, 4, 25));
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(written.files.files.size(), std::size_t{1});
    const QString page = written.Page("/web/cal.html");
    QCOMPARE(page.count("<section class=\"month\""), 3);
    QVERIFY(page.indexOf("id=\"m1402-12\"") < page.indexOf("id=\"m1403-01\""));
    QVERIFY(page.indexOf("id=\"m1403-01\"") < page.indexOf("id=\"m1403-02\""));
    QVERIFY(page.contains("<title>Esfand 1402 AP \u2013 Ordibehesht 1403 AP</title>"));
    QCOMPARE(Cells(page).filter(QRegularExpression("^\\d")).size(), 29 + 31 + 31);
    QVERIFY(!page.contains(".second{"));
}

// Two months of one shape in one run each show their own days, texts and notes, whichever of
// them carries a note: a holiday on 1 Tir 1403 (21 June 2024) or on 1 Farvardin 1404
// (21 March 2025).
void TestSpanMonths::monthsOfOneShape_data() {
    QTest::addColumn<long long>("holiday");
    QTest::newRow("no notes") << 0LL;
    QTest::newRow("a note on the first month of the shape") << DaysFromCivil(2024, 6, 21);
    QTest::newRow("a note on the second month of the shape") << DaysFromCivil(2025, 3, 21);
}

void TestSpanMonths::monthsOfOneShape() {
    QFETCH(long long, holiday);
    CDayNote note;
    note.day = holiday;
    note.summary = "Holiday";
    note.holiday = true;
    const CDayNotes notes(holiday != 0 ? std::vector<CDayNote>{note} : std::vector<CDayNote>{});
    CWritten written;
    Write(written, Options(Layout::OneFile, true), DaysFromCivil(2024, 6, 21),
          DaysFromCivil(2025, 3, 21), &notes, nullptr, kPersianYear);
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    const QString page = written.Page("/web/cal.html");
    const qsizetype farvardin = page.indexOf("<h1 id=\"m1404-01\">");
    QVERIFY(farvardin > 0);
    const QString tir = page.left(page.indexOf("<h1 id=\"m1403-05\">"));
    const QString last = page.mid(farvardin);
    QVERIFY(tir.contains("<h1 id=\"m1403-04\">Tir 1403 AP</h1>"));
    QVERIFY(last.startsWith("<h1 id=\"m1404-01\">Farvardin 1404 AP</h1>"));
    // From Monday four blanks, then the 31 days of each month, no blank after them.
    const QStringList tirCells = Cells(tir);
    const QStringList farvardinCells = Cells(last);
    QCOMPARE(tirCells.size(), 35);
    QCOMPARE(farvardinCells.size(), 35);
    QCOMPARE(tirCells.mid(3, 3), QStringList({"", "2024-06-21", "2024-06-22"}));
    QCOMPARE(tirCells.last(), "2024-07-21");
    QCOMPARE(farvardinCells.mid(3, 3), QStringList({"", "2025-03-21", "2025-03-22"}));
    QCOMPARE(farvardinCells[14], "2025-03-31");
    QCOMPARE(farvardinCells[15], "2025-04-01");
    QCOMPARE(farvardinCells.last(), "2025-04-20");
    QVERIFY(last.contains("<span class=\"sr-only\">31 Farvardin 1404 AP</span>"));
    QVERIFY(!last.contains("1403 AP</span>"));
    QVERIFY(tir.contains("<span class=\"sr-only\">31 Tir 1403 AP</span>"));
    // ISO weeks: Friday 21 June 2024 in week 25, Friday 21 March 2025 in week 12.
    QVERIFY(tir.contains("<th scope=\"row\" class=\"week\">25</th>"));
    QVERIFY(last.contains("<th scope=\"row\" class=\"week\">12</th>"));
    QVERIFY(!last.contains("<th scope=\"row\" class=\"week\">25</th>"));
    const QString noted =
        QStringLiteral("<td class=\"fri holiday\"><time datetime=\"%1\">")
            .arg(holiday == DaysFromCivil(2024, 6, 21) ? "2024-06-21" : "2025-03-21");
    QCOMPARE(page.count(" holiday\""), holiday != 0 ? 1 : 0);
    QCOMPARE(page.count("<li>Holiday</li>"), holiday != 0 ? 1 : 0);
    if (holiday != 0) {
        QVERIFY(page.contains(noted));
    }
}

QTEST_GUILESS_MAIN(TestSpanMonths)
// A year page for each of the calendar's years in the range, by its own year: its months of
// the range, each heading linked to its page, each day to its cell there by the ISO date; a
// noted day marked; the years before and after linked unless the pages have no links. Right to
// left in the language's digits, as the month pages are.
void TestSpanMonths::yearPagesOfTheCalendarsYears() {
    CDayNote note;
    note.day = DaysFromCivil(2024, 6, 21);
    note.summary = "Holiday";
    note.holiday = true;
    const CDayNotes notes({note});
    CLocaleNames names = English();
    names.rightToLeft = true;
    names.digits = {"\u06F0", "\u06F1", "\u06F2", "\u06F3", "\u06F4",
                    "\u06F5", "\u06F6", "\u06F7", "\u06F8", "\u06F9"};
    names.weekend[5] = true;  // Friday
    CGenerationOptions options = Options(Layout::FilePerMonth);
    options.m_yearPages = true;
    options.m_firstDayOfWeek = Weekday::Saturday;
    CWritten written;
    Write(written, options, DaysFromCivil(2024, 6, 21), DaysFromCivil(2025, 3, 21), &notes, nullptr,
          kPersianYear, names);
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(written.outcome.filesPlanned, 10 + 2 + 1);
    QCOMPARE(written.outcome.filesWritten, written.outcome.filesPlanned);

    const QString year = written.Page("/web/cal-1403.html");
    QVERIFY(year.startsWith("<!DOCTYPE html>\n<html lang=\"en\" dir=\"rtl\">"));
    QVERIFY(year.contains("<title>1403 AP</title>"));
    QVERIFY(year.contains(
        "<h1>1403 AP</h1>\n<nav><a href=\"cal.html#y1403\">Tir 1403 AP \u2013 Farvardin 1404 "
        "AP</a><a rel=\"next\" href=\"cal-1404.html\">1404 AP</a></nav>"));
    QCOMPARE(year.count("<section class=\"mini\""), 9);
    QVERIFY(year.contains(
        "<section class=\"mini\" aria-labelledby=\"m1403-04\">\n<h2 id=\"m1403-04\"><a "
        "href=\"cal-1403-04.html\">Tir 1403 AP</a></h2>"));
    // From Saturday, Friday the weekend: 1 Tir (Friday 21 June 2024) in the last column.
    QVERIFY(
        year.contains("<colgroup><col class=\"sat\"><col class=\"sun\"><col class=\"mon\"><col "
                      "class=\"tue\"><col class=\"wed\"><col class=\"thu\"><col class=\"fri "
                      "weekend\"></colgroup>"));
    QVERIFY(year.contains(
        "<tr><td class=\"blank\"></td><td class=\"blank\"></td><td class=\"blank\"></td><td "
        "class=\"blank\"></td><td class=\"blank\"></td><td class=\"blank\"></td><td "
        "class=\"noted holiday\"><a href=\"cal-1403-04.html#2024-06-21\">\u06F1<span "
        "class=\"sr-only\"> Holiday</span></a></td></tr>"));
    // 30 Esfand 1403, the leap year's last day, was 20 March 2025.
    QVERIFY(year.contains("<td><a href=\"cal-1403-12.html#2025-03-20\">\u06F3\u06F0</a></td>"));
    QVERIFY(!year.contains("cal-1404-01.html"));
    QVERIFY(year.contains("grid-template-rows:repeat(4,"));
    QVERIFY(!year.contains(".second{"));

    const QString next = written.Page("/web/cal-1404.html");
    QVERIFY(next.contains(
        "<nav><a rel=\"prev\" href=\"cal-1403.html\">1403 AP</a><a href=\"cal.html#y1404\">"));
    QCOMPARE(next.count("<section class=\"mini\""), 1);
    QVERIFY(next.contains("<td><a href=\"cal-1404-01.html#2025-03-21\">\u06F1</a></td>"));

    const QString tir = written.Page("/web/cal-1403-04.html");
    QVERIFY(
        tir.contains("<td id=\"2024-06-21\" class=\"fri weekend holiday\"><time "
                     "datetime=\"2024-06-21\">"));
    QVERIFY(tir.contains("<td id=\"2024-07-21\" class=\"sun\"><time datetime=\"2024-07-21\">"));
    QVERIFY(tir.contains("<a rel=\"up\" href=\"cal-1403.html\">"));
    QVERIFY(!tir.contains("href=\"cal.html#y1403\""));
    const QString index = written.Page("/web/cal.html");
    QVERIFY(index.contains("<h2 id=\"y1403\"><a href=\"cal-1403.html\">1403 AP</a></h2>"));
    QVERIFY(index.contains("<h2 id=\"y1404\"><a href=\"cal-1404.html\">1404 AP</a></h2>"));

    // Without links between pages the years lead only to the index.
    options.m_addLinks = false;
    CWritten unlinked;
    Write(unlinked, options, DaysFromCivil(2024, 6, 21), DaysFromCivil(2025, 3, 21), nullptr,
          nullptr, kPersianYear, names);
    QVERIFY(unlinked.Page("/web/cal-1403.html")
                .contains("<nav><a href=\"cal.html#y1403\">Tir 1403 AP \u2013 Farvardin 1404 "
                          "AP</a></nav>"));
    QVERIFY(unlinked.Page("/web/cal-1404.html").contains("<nav><a href=\"cal.html#y1404\">"));
    QVERIFY(!unlinked.Page("/web/cal-1404.html").contains("rel=\"prev\""));
}

// The thirteen months of a Hebrew leap year on one page and, printed, one sheet: the twelve
// months' three columns gain a fifth row.
void TestSpanMonths::yearOfThirteenMonthsOnOneSheet() {
    CGenerationOptions options = Options(Layout::FilePerMonth, true);
    options.m_yearPages = true;
    CWritten written;
    Write(written, options, DaysFromCivil(2023, 9, 16), DaysFromCivil(2024, 10, 2), nullptr,
          nullptr, kHebrewLeap);
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(written.outcome.filesPlanned, 13 + 1 + 1);
    QCOMPARE(written.outcome.filesWritten, written.outcome.filesPlanned);
    const QString year = written.Page("/web/cal-5784.html");
    QCOMPARE(year.count("<section class=\"mini\""), 13);
    QVERIFY(
        year.contains("grid-template-columns:repeat(3,minmax(0,1fr));"
                      "grid-template-rows:repeat(5,minmax(0,1fr))"));
    QVERIFY(year.contains("<h2 id=\"m5784-06\"><a href=\"cal-5784-06.html\">Adar I 5784 AM</a>"));
    QVERIFY(year.contains("<h2 id=\"m5784-13\"><a href=\"cal-5784-13.html\">Elul 5784 AM</a>"));
    // 1 Tishri on Saturday, in ISO week 37 of 2023; 29 Elul on Wednesday 2 October 2024, in
    // week 40.
    QVERIFY(year.contains(
        "<tr><th scope=\"row\" class=\"week\">37</th><td class=\"blank\"></td><td "
        "class=\"blank\"></td><td class=\"blank\"></td><td class=\"blank\"></td><td "
        "class=\"blank\"></td><td><a href=\"cal-5784-01.html#2023-09-16\">1</a></td>"));
    QVERIFY(
        year.contains("<tr><th scope=\"row\" class=\"week\">40</th><td><a "
                      "href=\"cal-5784-13.html#2024-09-30\">27</a></td><td><a "
                      "href=\"cal-5784-13.html#2024-10-01\">28</a></td><td><a "
                      "href=\"cal-5784-13.html#2024-10-02\">29</a></td><td class=\"blank\"></td>"));
    QVERIFY(!year.contains("rel=\"prev\""));
    QVERIFY(!year.contains("rel=\"next\""));
    QVERIFY(written.Page("/web/cal-5784-13.html")
                .contains("<td id=\"2024-10-02\" class=\"wed\"><time datetime=\"2024-10-02\">"));
}

// A month page's link up to its year says the year field's name before a year that is only
// a number, in ASCII digits or the language's own, and leaves it out where the year has words
// of its own or the language no name for the field.
void TestSpanMonths::upLinkSaysTheYearFieldsName_data() {
    QTest::addColumn<QString>("yearHeading");
    QTest::addColumn<QString>("yearName");
    QTest::addColumn<QString>("link");

    QTest::newRow("a number alone is named")
        << "1403"
        << "Year"
        << "<span aria-hidden=\"true\">\u2191 </span><span class=\"sr-only\">Year </span>1403</a>";
    QTest::newRow("the language's digits alone are named")
        << "\u06F1\u06F4\u06F0\u06F3"
        << "Year"
        << "<span aria-hidden=\"true\">\u2191 </span><span class=\"sr-only\">Year "
           "</span>\u06F1\u06F4\u06F0\u06F3</a>";
    QTest::newRow("an era is words of its own")
        << "1403 AP"
        << "Year"
        << "<span aria-hidden=\"true\">\u2191 </span>1403 AP</a>";
    QTest::newRow("a year in letters is words of its own")
        << "\u05EA\u05E9\u05E4\u05F4\u05D3"
        << "Year"
        << "<span aria-hidden=\"true\">\u2191 </span>\u05EA\u05E9\u05E4\u05F4\u05D3</a>";
    QTest::newRow("no name for the field") << "1403"
                                           << ""
                                           << "<span aria-hidden=\"true\">\u2191 </span>1403</a>";
}

void TestSpanMonths::upLinkSaysTheYearFieldsName() {
    QFETCH(QString, yearHeading);
    QFETCH(QString, yearName);
    QFETCH(QString, link);
    const std::string heading = yearHeading.toStdString();
    const CListedMonths months({
        {DaysFromCivil(2024, 3, 20), 31, 1403, 1, "Farvardin", "Farvardin " + heading, heading},
    });
    CLocaleNames names = English();
    names.yearName = yearName.toStdString();
    names.digits = {"\u06F0", "\u06F1", "\u06F2", "\u06F3", "\u06F4",
                    "\u06F5", "\u06F6", "\u06F7", "\u06F8", "\u06F9"};
    CGenerationOptions options = Options(Layout::FilePerMonth);
    options.m_yearPages = true;
    CWritten written;
    const long long nowruz = DaysFromCivil(2024, 3, 20);
    Write(written, options, nowruz, nowruz, nullptr, nullptr, months, names);
    QCOMPARE(written.outcome.result, CGenerationOutcome::Result::Written);
    const QString page = written.Page("/web/cal-1403-01.html");
    QVERIFY2(page.contains("<nav><a rel=\"up\" href=\"cal-1403.html\">" + link + "</nav>"),
             qPrintable(page.section("<nav>", 1, 1).section("</nav>", 0, 0)));
}

#include "tst_spanmonths.moc"
