#include "Fixtures.h"
#include "Written.h"
#include "calendar/CalendarWriter.h"
#include "calendar/ModernWriter.h"
#include "tests/support/FakeColorSource.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

using quarnel::CCalendarWriter;
using quarnel::CChosenPath;
using quarnel::CDayNote;
using quarnel::CDayNotes;
using quarnel::CGenerationOptions;
using quarnel::CLocaleNames;
using quarnel::CModernWriter;
using quarnel::CMonth;
using quarnel::CMonthLinks;
using quarnel::CMonthShape;
using quarnel::ColorRole;
using quarnel::COutputFile;
using quarnel::Language;
using quarnel::PageStyle;
using quarnel::Weekday;
using quarnel::test::CFakeColorSource;
using quarnel::test::FirstDifference;
using quarnel::test::Fixture;
using quarnel::test::Written;

Q_DECLARE_METATYPE(Weekday)
Q_DECLARE_METATYPE(quarnel::Paper)
Q_DECLARE_METATYPE(quarnel::Language)

namespace {

CGenerationOptions Modern(bool showDayOfWeek = true, Weekday first = Weekday::Monday,
                          bool weekNumbers = false) {
    CGenerationOptions options;
    options.m_style = PageStyle::Modern;
    options.m_showDayOfWeek = showDayOfWeek;
    options.m_firstDayOfWeek = first;
    options.m_weekNumbers = weekNumbers;
    return options;
}

QByteArray Month(const quarnel::IPageStyle& writer, CMonth month, const CMonthLinks& links = {}) {
    return Written([&](COutputFile& out) { writer.WriteMonth(out, month, links); });
}

// The week rows of either style read back as their cells, in order: a day as its number, a
// blank column as "", a week number as "w" and the number. A blank cell spanning columns
// counts once for each of them.
QList<QStringList> ClassicCells(const QByteArray& month) {
    static const QRegularExpression kCell(
        QStringLiteral("<td width=14% colspan=(\\d+)>|<td width=14%[^>]*><b>(?:<font[^>]*>)?(\\d+)|"
                       "<td align=center><font size=-1><i>(\\d+)</i>"));
    QList<QStringList> rows;
    const QString text = QString::fromLatin1(month);
    for (const QString& row : text.split(QStringLiteral("<tr align=right>")).mid(1)) {
        QStringList cells;
        for (auto match = kCell.globalMatch(row); match.hasNext();) {
            const auto cell = match.next();
            if (!cell.captured(1).isEmpty()) {
                for (int i = 0; i < cell.captured(1).toInt(); ++i) {
                    cells << QString();
                }
            } else if (!cell.captured(2).isEmpty()) {
                cells << cell.captured(2);
            } else {
                cells << QStringLiteral("w") + cell.captured(3);
            }
        }
        rows << cells;
    }
    return rows;
}

QList<QStringList> ModernCells(const QByteArray& month) {
    static const QRegularExpression kCell(QStringLiteral(
        "<td class=\"blank\"></td>|<time datetime=\"[0-9-]+\"><span "
        "aria-hidden=\"true\">(\\d+)</span>|<th scope=\"row\" class=\"week\">(?:<span "
        "aria-hidden=\"true\">)?(\\d+(?:/<wbr>\\d+)?)"));
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(month);
    const QString body = text.mid(text.indexOf(QStringLiteral("<tbody>")));
    for (const QString& row : body.split(QStringLiteral("<tr>")).mid(1)) {
        QStringList cells;
        for (auto match = kCell.globalMatch(row); match.hasNext();) {
            const auto cell = match.next();
            if (!cell.captured(1).isEmpty()) {
                cells << cell.captured(1);
            } else if (!cell.captured(2).isEmpty()) {
                cells << QStringLiteral("w") + cell.captured(2).remove(QStringLiteral("<wbr>"));
            } else {
                cells << QString();
            }
        }
        rows << cells;
    }
    return rows;
}

CDayNote Note(CMonth month, int day, int minute, std::string summary, bool holiday = false,
              std::string time = {}) {
    CDayNote note;
    note.day = month.FirstPlace() + day - 1;
    note.startMinute = minute;
    note.holiday = holiday;
    note.time = std::move(time);
    note.summary = std::move(summary);
    return note;
}

}  // namespace

class TestModernWriter : public QObject {
    Q_OBJECT

private slots:
    void monthSection();
    void pageHeadCarriesLanguageAndColours();
    void rightToLeftAndOwnDigits();
    void titleNamesTheRange();
    void weekNumbersInTheirOwnColumn();
    void rowsOfTwoWeeks_data();
    void rowsOfTwoWeeks();
    void sameDaysInTheSameCells_data();
    void sameDaysInTheSameCells();
    void indexListsTheRangeYearByYear();
    void linksAreFitForUrls();
    void namesAreEscaped();
    void modernNotes();
    void classicNotes();
    void classicNotesOutsideWindows1252();
    void notesElsewhereKeepThePageBytes();
    void dayClasses_data();
    void dayClasses();
    void schemeTints_data();
    void schemeTints();
    void daysInkReadsOnThePage_data();
    void daysInkReadsOnThePage();
    void monthShapeFormattedOnce();
    void todayScriptOnlyWhenAsked();
    void busyMonthPrintsSmaller_data();
    void busyMonthPrintsSmaller();
    void notesWrapAtTheirSpaces();
    void multiDayEventsAsBars();
    void barTextTakesItsOwnDirection_data();
    void barTextTakesItsOwnDirection();
    void printRulesForTheSheet_data();
    void printRulesForTheSheet();
    void monthRowsFitTheSheet_data();
    void monthRowsFitTheSheet();
    void monthsGroupedBySheet_data();
    void monthsGroupedBySheet();
    void yearPageInTheLanguagesOwnWays();
    void yearPageLinks_data();
    void yearPageLinks();
    void yearPageLinksInTheSchemesColours();
};

// One month section written by hand: February 1999 from Monday, four full rows, its links and
// the way back to the index.
void TestModernWriter::monthSection() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::French);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const CChosenPath pages("/web/year.htm");
    const QByteArray actual = Month(writer, CMonth(1999, 2), {&pages, true, true, true});
    const QByteArray expected = Fixture(QStringLiteral("modern/february-1999-section.html"));
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
}

void TestModernWriter::pageHeadCarriesLanguageAndColours() {
    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, "PAGEBG");
    colors.Set(ColorRole::MonthForeground, "MONTHF");
    colors.Set(ColorRole::MonthBackground, "MONTHB");
    colors.Set(ColorRole::DayForeground, "DAYFGR");
    colors.Set(ColorRole::DayBackground, "DAYBGR");
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::French);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(1999, 2), CMonth(1999, 2)); });
    QVERIFY(
        head.startsWith("<!DOCTYPE html>\n<html lang=\"fr\" dir=\"ltr\">\n<head>\n"
                        "<meta charset=\"utf-8\">\n<meta name=\"viewport\" "
                        "content=\"width=device-width, initial-scale=1\">\n"
                        "<title>F\xC3\xA9vrier 1999</title>\n<style>\n"));
    QVERIFY(head.endsWith("</style>\n</head>\n<body>\n<main>\n"));
    QVERIFY(head.contains("html,body{background:#PAGEBG}\n"));
    QVERIFY(head.contains(".heading,.index,.again td{background:#MONTHB;color:#MONTHF}"));
    QVERIFY(head.contains(".heading a,.index a{color:#MONTHF}"));
    QVERIFY(head.contains("thead th{background:#DAYBGR;color:#DAYFGR}"));
    QVERIFY(head.contains("@media print{"));
    QVERIFY(!head.contains('\r'));
    const QByteArray end = Written([&](COutputFile& out) { writer.WritePageEnd(out); });
    QCOMPARE(end, QByteArray("</main>\n</body>\n</html>\n"));
}

void TestModernWriter::rightToLeftAndOwnDigits() {
    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    names.languageTag = "ar-EG";
    names.rightToLeft = true;
    for (int digit = 0; digit < 10; ++digit) {
        // U+0660 to U+0669, the Arabic-Indic digits, two bytes each in UTF-8.
        names.digits[static_cast<std::size_t>(digit)] = {'\xD9', static_cast<char>(0xA0 + digit)};
    }
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2025, 1), CMonth(2025, 1)); });
    QVERIFY(head.contains("<html lang=\"ar-EG\" dir=\"rtl\">"));
    QVERIFY(head.contains("<title>January \xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA5</title>"));
    const QByteArray month = Month(writer, CMonth(2025, 1));
    // The full date's year too; its other fields are the template's own texts.
    QVERIFY(
        month.contains("<time datetime=\"2025-01-12\"><span aria-hidden=\"true\">"
                       "\xD9\xA1\xD9\xA2</span><span class=\"sr-only\">Sunday, January "
                       "12, \xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA5</span></time>"));
}

void TestModernWriter::titleNamesTheRange() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(1998, 12), CMonth(2000, 1)); });
    QVERIFY(head.contains("<title>December 1998 \xE2\x80\x93 January 2000</title>"));
}

// January 2021 from Monday: its first row is week 53 of 2020, then weeks 1 to 4.
void TestModernWriter::weekNumbersInTheirOwnColumn() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(true, Weekday::Monday, true), names, colors, nullptr);
    const QByteArray month = Month(writer, CMonth(2021, 1));
    QVERIFY(
        month.contains("<tr><th scope=\"col\" class=\"week\"><abbr title=\"Week\" "
                       "aria-hidden=\"true\"><span class=\"wide\">Wk.</span><span "
                       "class=\"narrow\">Wk</span></abbr><span class=\"sr-only\">Week</span>"
                       "</th><th scope=\"col\" class=\"mon\">"));
    const QList<QStringList> rows = ModernCells(month);
    QCOMPARE(rows.size(), 5);
    const QStringList weeks = {"w53", "w1", "w2", "w3", "w4"};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].first(), weeks[r]);
    }
}

// A row's header names the weeks of the month's days in it, worked out by hand: Sunday 1 March
// 2026 lies in week 9, Monday 2 to Saturday 7 in week 10; Sunday 31 May 2026, alone in the last
// row from Sunday, in week 22 (the Thursday after it in week 23); 1 to 3 January 2021, a Friday
// to a Sunday, in week 53 of 2020, and Monday 4 in week 1. Two weeks are heard as the
// language's list of two; a language without one has the shown text said.
void TestModernWriter::rowsOfTwoWeeks_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("listOfTwo");
    QTest::addColumn<bool>("weekdayRow");
    QTest::addColumn<Weekday>("first");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("header");

    const QByteArray nineAndTen =
        "<span aria-hidden=\"true\">9/<wbr>10</span><span "
        "class=\"sr-only\">9 and 10</span>";
    QTest::newRow("Sunday first: the first row of March 2026")
        << Language::English << true << true << Weekday::Sunday << 2026 << 3 << 0 << nineAndTen;
    QTest::newRow("Sunday first, in French")
        << Language::French << true << true << Weekday::Sunday << 2026 << 3 << 0
        << QByteArray(
               "<span aria-hidden=\"true\">9/<wbr>10</span><span class=\"sr-only\">9 et "
               "10</span>");
    QTest::newRow("Sunday first: a last row of Sunday 31 May 2026 alone")
        << Language::English << true << true << Weekday::Sunday << 2026 << 5 << 5
        << QByteArray("22");
    QTest::newRow("Saturday first: Saturday 7 to Friday 13 March 2026")
        << Language::English << true << true << Weekday::Saturday << 2026 << 3 << 1
        << QByteArray(
               "<span aria-hidden=\"true\">10/<wbr>11</span><span class=\"sr-only\">10 "
               "and 11</span>");
    QTest::newRow("from the 1st: Friday 1 to Thursday 7 January 2021")
        << Language::English << true << false << Weekday::Monday << 2021 << 1 << 0
        << QByteArray(
               "<span aria-hidden=\"true\">53/<wbr>1</span><span class=\"sr-only\">53 "
               "and 1</span>");
    QTest::newRow("from the 1st: 29 to 31 January 2021, a Friday to a Sunday")
        << Language::English << true << false << Weekday::Monday << 2021 << 1 << 4
        << QByteArray("4");
    QTest::newRow("Monday first: one week a row")
        << Language::English << true << true << Weekday::Monday << 2026 << 3 << 1
        << QByteArray("10");
    QTest::newRow("no list of two: the two weeks as shown")
        << Language::English << false << true << Weekday::Sunday << 2026 << 3 << 0
        << QByteArray("9/<wbr>10");
}

void TestModernWriter::rowsOfTwoWeeks() {
    QFETCH(Language, language);
    QFETCH(bool, listOfTwo);
    QFETCH(bool, weekdayRow);
    QFETCH(Weekday, first);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, row);
    QFETCH(QByteArray, header);

    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(language);
    if (!listOfTwo) {
        names.listOfTwo.clear();
    }
    const CModernWriter writer(Modern(weekdayRow, first, true), names, colors, nullptr);
    const QByteArray page = Month(writer, CMonth(year, month));
    const QByteArray body = page.mid(page.indexOf("<tbody>"));
    const QList<QByteArray> rows = body.split('\n').mid(1);
    QVERIFY(row < rows.size());
    const QByteArray expected = "<tr><th scope=\"row\" class=\"week\">" + header + "</th><td";
    QVERIFY2(rows[row].startsWith(expected), rows[row].constData());
}

// Months chosen by shape, first weekday and the two ends of the calendar, with and without the
// weekday row and week numbers: both styles put the same days into the same cells.
void TestModernWriter::sameDaysInTheSameCells_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<Weekday>("first");
    QTest::addColumn<bool>("weekdayRow");
    QTest::addColumn<bool>("weekNumbers");
    QTest::addColumn<int>("rows");

    QTest::newRow("4 rows: February 2015 from Sunday")
        << 2015 << 2 << Weekday::Sunday << true << false << 4;
    QTest::newRow("5 rows: February 1999 from Sunday")
        << 1999 << 2 << Weekday::Sunday << true << false << 5;
    QTest::newRow("6 rows: August 1999 from Monday")
        << 1999 << 8 << Weekday::Monday << true << true << 6;
    QTest::newRow("from Saturday: May 1999 begins the week")
        << 1999 << 5 << Weekday::Saturday << true << true << 5;
    QTest::newRow("from Wednesday: December 2028")
        << 2028 << 12 << Weekday::Wednesday << true << false << 5;
    QTest::newRow("no weekday row: day 1 in the first column")
        << 1999 << 9 << Weekday::Monday << false << false << 5;
    QTest::newRow("no weekday row, week numbers")
        << 2004 << 2 << Weekday::Monday << false << true << 5;
    QTest::newRow("first month of the calendar")
        << 100 << 1 << Weekday::Sunday << true << true << 6;
    QTest::newRow("last month of the calendar, Wednesday 1 from Friday: six rows")
        << 9999 << 12 << Weekday::Friday << true << true << 6;
}

void TestModernWriter::sameDaysInTheSameCells() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(Weekday, first);
    QFETCH(bool, weekdayRow);
    QFETCH(bool, weekNumbers);
    QFETCH(int, rows);

    const CFakeColorSource colors;
    CGenerationOptions options = Modern(weekdayRow, first, weekNumbers);
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter modern(options, names, colors, nullptr);
    options.m_style = PageStyle::Classic;
    options.m_language = Language::English;
    const CCalendarWriter classic(options, colors);

    const QList<QStringList> modernRows = ModernCells(Month(modern, CMonth(year, month)));
    const QList<QStringList> classicRows = ClassicCells(Month(classic, CMonth(year, month)));
    // The classic pages number a row by its Thursday's week, the modern ones by the weeks of
    // the month's days in it (tst_monthshape): the two agree on rows that begin on Monday.
    if (weekdayRow && first == Weekday::Monday) {
        QCOMPARE(modernRows, classicRows);
    } else {
        const auto days = [](QList<QStringList> cells) {
            for (QStringList& row : cells) {
                row.removeIf([](const QString& cell) { return cell.startsWith(QLatin1Char('w')); });
            }
            return cells;
        };
        QCOMPARE(days(modernRows), days(classicRows));
    }
    QCOMPARE(modernRows.size(), rows);
    int next = 1;
    for (const QStringList& row : modernRows) {
        QCOMPARE(row.size(), weekNumbers ? 8 : 7);
        for (const QString& cell : row) {
            if (!cell.isEmpty() && !cell.startsWith(QLatin1Char('w'))) {
                QCOMPARE(cell.toInt(), next++);
            }
        }
    }
    QCOMPARE(next - 1, CMonth(year, month).Days());
}

void TestModernWriter::indexListsTheRangeYearByYear() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::French);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const CChosenPath pages("/web/year.htm");
    const QByteArray index = Written([&](COutputFile& out) {
        writer.WriteIndex(out, CMonth(1999, 11), CMonth(2000, 2), pages);
    });
    QVERIFY(index.startsWith("<!DOCTYPE html>\n"));
    QVERIFY(index.contains("<h1>Novembre 1999 \xE2\x80\x93 F\xC3\xA9vrier 2000</h1>\n"));
    QVERIFY(
        index.contains("<section class=\"index\" aria-labelledby=\"y1999\">\n"
                       "<h2 id=\"y1999\">1999</h2>\n<ul>\n"
                       "<li><a href=\"year-1999-11.htm\">Novembre</a></li>\n"
                       "<li><a href=\"year-1999-12.htm\">D\xC3\xA9"
                       "cembre</a></li>\n</ul>\n</section>\n"));
    QVERIFY(
        index.contains("<h2 id=\"y2000\">2000</h2>\n<ul>\n"
                       "<li><a href=\"year-2000-01.htm\">Janvier</a></li>\n"
                       "<li><a href=\"year-2000-02.htm\">F\xC3\xA9vrier</a></li>\n"));
    QCOMPARE(index.count("<li>"), 4);
    QVERIFY(index.endsWith("</main>\n</body>\n</html>\n"));
}

// A year below 1000 puts a space into a page's name, which a URL cannot hold as it is.
void TestModernWriter::linksAreFitForUrls() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const CChosenPath pages("/web/my [cal] #1.htm");
    const QByteArray month = Month(writer, CMonth(999, 12), {&pages, true, false, true});
    QVERIFY2(month.contains("<a rel=\"prev\" href=\"my%20%5Bcal%5D%20%231-%20999-11.htm\">"
                            "November 999</a>"),
             month.constData());
    QVERIFY(month.contains("<a href=\"my%20%5Bcal%5D%20%231.htm#y0999\">999</a>"));
    QVERIFY(!month.contains("rel=\"next\""));
}

void TestModernWriter::namesAreEscaped() {
    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    names.monthHeading.months[0] = "Jan & <b>";
    names.monthHeading.pieces[1].text = " \"";
    names.dayNames[1] = "Mon\"day";
    names.fullDate.weekdays[1] = "<Mon>";
    names.weekShortName = "W&";
    names.weekNarrowName = "<W>";
    const CModernWriter writer(Modern(true, Weekday::Monday, true), names, colors, nullptr);
    const QByteArray month = Month(writer, CMonth(2024, 1));
    QVERIFY2(month.contains(">Jan &amp; &lt;b&gt; &quot;2024</h1>"), month.constData());
    QVERIFY(month.contains("<abbr title=\"Mon&quot;day\" aria-hidden=\"true\">Mon</abbr>"));
    QVERIFY(month.contains("<span class=\"sr-only\">&lt;Mon&gt;, January 1, 2024</span>"));
    QVERIFY(
        month.contains("<span class=\"wide\">W&amp;</span><span class=\"narrow\">&lt;W&gt;"
                       "</span></abbr>"));
}

// Holidays first, then all-day notes, then timed ones by their start, each escaped.
void TestModernWriter::modernNotes() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CMonth may(2024, 5);
    const CDayNotes notes({Note(may, 1, 14 * 60, "Tea & cake", false, "2:00 PM"),
                           Note(may, 1, 9 * 60, "<Stand-up>", false, "9:00 AM"),
                           Note(may, 1, -1, "Moving day"), Note(may, 1, -1, "May Day", true)});
    const CModernWriter writer(Modern(), names, colors, &notes);
    const QByteArray month = Month(writer, may);
    QVERIFY2(month.contains("<td class=\"wed holiday\"><time datetime=\"2024-05-01\"><span "
                            "aria-hidden=\"true\">1</span><span class=\"sr-only\">Wednesday, May "
                            "1, 2024</span></time><ul class=\"notes\"><li>May Day</li>"
                            "<li>Moving day</li><li>9:00 AM &lt;Stand-up&gt;</li>"
                            "<li>2:00 PM Tea &amp; cake</li></ul></td>"),
             month.constData());
    QVERIFY(
        month.contains("<td class=\"thu\"><time datetime=\"2024-05-02\"><span "
                       "aria-hidden=\"true\">2</span><span class=\"sr-only\">Thursday, May "
                       "2, 2024</span></time></td>"));
}

// Five notes and "+N" for the rest; a holiday's day in the heading's colours.
void TestModernWriter::classicNotes() {
    CFakeColorSource colors;
    colors.Set(ColorRole::MonthBackground, "MONTHB");
    colors.Set(ColorRole::MonthForeground, "MONTHF");
    const CMonth may(2024, 5);
    std::vector<CDayNote> many;
    for (int i = 0; i < 7; ++i) {
        many.push_back(
            Note(may, 2, 600 + i, "n" + std::to_string(i), false, "10:0" + std::to_string(i)));
    }
    many.push_back(Note(may, 1, -1, "May Day", true));
    const CDayNotes notes(many);
    CGenerationOptions options;
    options.m_language = Language::English;
    const CCalendarWriter writer(options, colors, &notes);
    const QByteArray month = Month(writer, may);
    QVERIFY2(month.contains("<td width=14% bgcolor=#MONTHB><b><font color=#MONTHF>1</font></b>"
                            "<p><font size=-1>May Day</font></p></td>\r\n"),
             month.constData());
    QVERIFY(
        month.contains("<td width=14%><b>2</b><p><font size=-1>10:00 n0<br>10:01 n1<br>"
                       "10:02 n2<br>10:03 n3<br>10:04 n4<br>+2</font></p></td>\r\n"));
    QVERIFY(month.contains("<td width=14%><b>3</b><p><br></p></td>\r\n"));
}

// The classic pages stay Windows-1252: é is its one byte, the rest numeric references.
void TestModernWriter::classicNotesOutsideWindows1252() {
    const CFakeColorSource colors;
    const CMonth may(2024, 5);
    const CDayNotes notes(
        {Note(may, 3, -1, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83 \xF0\x9F\x8E\x89 a<b&c")});
    CGenerationOptions options;
    const CCalendarWriter writer(options, colors, &notes);
    const QByteArray month = Month(writer, may);
    QVERIFY2(month.contains("<b>3</b><p><font size=-1>Caf\xE9 \x80 &#9731; &#127881; "
                            "a&lt;b&amp;c</font></p>"),
             month.constData());
}

// Notes on days of other months, or none at all, leave a month's bytes as they were.
void TestModernWriter::notesElsewhereKeepThePageBytes() {
    const CFakeColorSource colors;
    const CDayNotes elsewhere(
        {Note(CMonth(1999, 3), 1, -1, "March"), Note(CMonth(1999, 1), 31, -1, "January")});
    const CDayNotes none;
    CGenerationOptions options;
    options.m_language = Language::English;
    options.m_firstDayOfWeek = Weekday::Sunday;
    const QByteArray expected = Fixture(QStringLiteral("months/february-1999-sunday-first.html"));
    for (const CDayNotes* notes : {&elsewhere, &none}) {
        const CCalendarWriter writer(options, colors, notes);
        const QByteArray actual = Month(writer, CMonth(1999, 2));
        QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
    }
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::French);
    const CModernWriter without(Modern(), names, colors, nullptr);
    const CModernWriter with(Modern(), names, colors, &elsewhere);
    QCOMPARE(Month(with, CMonth(1999, 2)), Month(without, CMonth(1999, 2)));
}

// Every day cell carries its own weekday's class, `weekend` on the names' weekend days and
// `holiday` on a holiday; the weekday of each cell is read from its date with QDate.
void TestModernWriter::dayClasses_data() {
    QTest::addColumn<QList<int>>("weekend");
    QTest::addColumn<Weekday>("first");
    QTest::addColumn<bool>("weekdayRow");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    QTest::newRow("Saturday and Sunday, from Monday")
        << QList<int>{6, 0} << Weekday::Monday << true << 2026 << 5;
    QTest::newRow("Friday alone, from Saturday")
        << QList<int>{5} << Weekday::Saturday << true << 2024 << 2;
    QTest::newRow("Friday and Saturday without the weekday row")
        << QList<int>{5, 6} << Weekday::Sunday << false << 1999 << 8;
    QTest::newRow("no weekend at all, the calendar's last month")
        << QList<int>{} << Weekday::Sunday << true << 9999 << 12;
}

void TestModernWriter::dayClasses() {
    QFETCH(QList<int>, weekend);
    QFETCH(Weekday, first);
    QFETCH(bool, weekdayRow);
    QFETCH(int, year);
    QFETCH(int, month);

    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    names.weekend = {};
    for (const int day : weekend) {
        names.weekend[static_cast<std::size_t>(day)] = true;
    }
    const CMonth shown(year, month);
    const CDayNotes notes({Note(shown, 3, -1, "Feast", true)});
    const CModernWriter writer(Modern(weekdayRow, first), names, colors, &notes);
    const QString page = QString::fromUtf8(Month(writer, shown));
    const QStringList classes = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    static const QRegularExpression kDay(QStringLiteral(
        "<td class=\"(\\w+)( weekend)?( holiday)?\"><time datetime=\"(\\d{4}-\\d\\d-\\d\\d)\">"));
    int days = 0;
    for (auto match = kDay.globalMatch(page); match.hasNext(); ++days) {
        const auto cell = match.next();
        const QDate date = QDate::fromString(cell.captured(4), Qt::ISODate);
        const int weekday = date.dayOfWeek() % 7;  // Qt counts from Monday 1 to Sunday 7
        QCOMPARE(cell.captured(1), classes[weekday]);
        QCOMPARE(cell.hasCaptured(2), weekend.contains(weekday));
        QCOMPARE(cell.hasCaptured(3), date.day() == 3);
    }
    QCOMPARE(days, shown.Days());
    const CMonthShape shape = quarnel::MonthShape(shown, weekdayRow ? first : shown.FirstWeekday());
    QCOMPARE(page.count(QStringLiteral("<td class=\"blank\"></td>")),
             shape.leadingBlanks + shape.TrailingBlanks());
    QCOMPARE(page.count(QStringLiteral("<th scope=\"col\" class=\"")), weekdayRow ? 7 : 0);
}

// Weekends and the grid's lines are tints of the scheme's own colours, worked out by hand:
// 7 % of the weekday row's text into the page for weekend days, 12 % into the weekday row's
// background for weekend headers, 40 % into the page for the lines. Where the reader's system
// forces its colours the tints are gone, and weekends keep a mark that is no colour: a double
// rule above and below their cells and headers.
void TestModernWriter::schemeTints_data() {
    QTest::addColumn<QStringList>("scheme");  // page, day text, day background
    QTest::addColumn<QString>("weekendDay");
    QTest::addColumn<QString>("weekendHeader");
    QTest::addColumn<QString>("lines");

    QTest::newRow("default black on white")
        << QStringList{"FFFFFF", "000000", "FFFFFF"} << "#EDEDED"
        << "#E0E0E0"
        << "#999999";
    QTest::newRow("navy weekday text on a pale blue row")
        << QStringList{"FFFFFF", "003366", "CCE0FF"} << "#EDF1F4"
        << "#B4CBED"
        << "#99ADC2";
    QTest::newRow("a text that is no colour is left as it is")
        << QStringList{"PAGEBG", "000000", "DAYBGR"} << "#PAGEBG"
        << "#DAYBGR"
        << "#PAGEBG";
}

void TestModernWriter::schemeTints() {
    QFETCH(QStringList, scheme);
    QFETCH(QString, weekendDay);
    QFETCH(QString, weekendHeader);
    QFETCH(QString, lines);

    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, scheme[0].toStdString());
    colors.Set(ColorRole::DayForeground, scheme[1].toStdString());
    colors.Set(ColorRole::DayBackground, scheme[2].toStdString());
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const QString head = QString::fromUtf8(Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 5), CMonth(2026, 5)); }));
    QVERIFY2(head.contains(QStringLiteral("td.weekend{background:%1}").arg(weekendDay)),
             qPrintable(head));
    QVERIFY(head.contains(QStringLiteral("thead th.weekend{background:%1}").arg(weekendHeader)));
    QVERIFY(head.contains(QStringLiteral("th,td{border:1px solid %1}").arg(lines)));
    QVERIFY(head.contains(QStringLiteral(
        "@media (forced-colors:active){thead th.weekend,td.weekend{border-block:5px double}")));
}

// The days' own text has no role in the scheme; on a dark page the browser's black would
// vanish, so the page gives black or white, whichever has the larger contrast ratio. The
// greys either side of the turn were worked out by hand from WCAG's relative luminance:
// #767676 is 0.181 (4.62 against black, 4.54 against white), #757575 is 0.178.
void TestModernWriter::daysInkReadsOnThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("rule");

    QTest::newRow("white page") << "FFFFFF"
                                << "html,body{background:#FFFFFF;color:#000000}";
    QTest::newRow("black page") << "000000"
                                << "html,body{background:#000000;color:#FFFFFF}";
    QTest::newRow("navy page") << "1F3A93"
                               << "html,body{background:#1F3A93;color:#FFFFFF}";
    QTest::newRow("gold page") << "FFD700"
                               << "html,body{background:#FFD700;color:#000000}";
    QTest::newRow("grey just light enough for black")
        << "767676"
        << "html,body{background:#767676;color:#000000}";
    QTest::newRow("grey just dark enough for white")
        << "757575"
        << "html,body{background:#757575;color:#FFFFFF}";
    QTest::newRow("a text that is no colour leaves the browser's")
        << "PAGEBG"
        << "html,body{background:#PAGEBG}";
}

void TestModernWriter::daysInkReadsOnThePage() {
    QFETCH(QString, page);
    QFETCH(QString, rule);

    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, page.toStdString());
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(), names, colors, nullptr);
    const QString head = QString::fromUtf8(Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 5), CMonth(2026, 5)); }));
    QVERIFY2(head.contains(rule + QLatin1Char('\n')), qPrintable(head));
}

// A month whose shape the writer formatted before, for another year, reads as one formatted
// afresh; a month with notes, formatted when it is written, differs only by its notes.
void TestModernWriter::monthShapeFormattedOnce() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    // May 2015 and May 2026 both begin on a Friday; May 987 on a Tuesday (Python's
    // proleptic calendar).
    const CModernWriter used(Modern(true, Weekday::Monday, true), names, colors, nullptr);
    (void)Month(used, CMonth(2015, 5));
    const QByteArray again = Month(used, CMonth(2026, 5));
    const CModernWriter fresh(Modern(true, Weekday::Monday, true), names, colors, nullptr);
    QCOMPARE(again, Month(fresh, CMonth(2026, 5)));
    QVERIFY(again.contains("<th scope=\"row\" class=\"week\">18</th>"));
    QVERIFY(again.contains("<span class=\"sr-only\">Friday, May 1, 2026</span>"));
    QVERIFY(!again.contains("2015"));

    const CDayNotes notes({Note(CMonth(2026, 5), 10, -1, "Picnic")});
    const CModernWriter noted(Modern(true, Weekday::Monday, true), names, colors, &notes);
    QByteArray withNotes = Month(noted, CMonth(2026, 5));
    QVERIFY(withNotes.contains("<ul class=\"notes\"><li>Picnic</li></ul>"));
    withNotes.replace("<ul class=\"notes\"><li>Picnic</li></ul>", "");
    QCOMPARE(withNotes, again);

    const QByteArray early = Month(used, CMonth(987, 5));
    QVERIFY(early.contains("<h1 id=\"m0987-05\">May 987</h1>"));
    QVERIFY(early.contains("<td class=\"tue\"><time datetime=\"0987-05-01\">"));
    QVERIFY(early.contains("<span class=\"sr-only\">Tuesday, May 1, 987</span>"));
}

// The script goes at the end of pages with days, when asked, and never into the index.
void TestModernWriter::todayScriptOnlyWhenAsked() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CChosenPath pages("/web/cal.html");
    for (const bool asked : {false, true}) {
        CGenerationOptions options = Modern();
        options.m_markToday = asked;
        const CModernWriter writer(options, names, colors, nullptr);
        const QByteArray end = Written([&](COutputFile& out) { writer.WritePageEnd(out); });
        QCOMPARE(end.count("<script>"), asked ? 1 : 0);
        QVERIFY(end.startsWith("</main>\n"));
        QVERIFY(end.endsWith("</body>\n</html>\n"));
        if (asked) {
            QVERIFY(end.contains("classList.add(\"today\")"));
            QVERIFY(end.contains("setAttribute(\"aria-current\",\"date\")"));
        }
        const QByteArray index = Written([&](COutputFile& out) {
            writer.WriteIndex(out, CMonth(2026, 1), CMonth(2026, 2), pages);
        });
        QVERIFY(!index.contains("<script"));
        QVERIFY(!Month(writer, CMonth(2026, 1)).contains("<script"));
    }
}

// A month whose notes would run past its printed sheet, or its place on a sheet of several,
// is marked to print them smaller, as much smaller as it needs, or on a sheet of several as
// marks. A month a sheet: five notes of three lines a day fit a six-week month on one upright
// sheet only at the smallest size, eight one-line notes at the middle one; twenty never fit,
// and print at the smallest size over two sheets. A sheet on its side has less height: five
// one-line notes a day, which fit upright as on screen, print at the middle size. Several a
// sheet, the month's place is smaller still. Each choice was printed by Chromium
// (tools/printed-pages): the next larger size ran onto a second sheet or past the month's
// place.
void TestModernWriter::busyMonthPrintsSmaller_data() {
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<quarnel::Paper>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("notesPerDay");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QByteArray>("section");

    using quarnel::Paper;
    const QString threeLines = "Quarterly planning with the whole team";
    QTest::newRow("one short note a day")
        << 1 << Paper::A4 << false << 1 << "Gym" << QByteArray("month");
    QTest::newRow("four one-line notes a day")
        << 1 << Paper::A4 << false << 4 << "Stand-up" << QByteArray("month");
    QTest::newRow("eight one-line notes a day")
        << 1 << Paper::A4 << false << 8 << "Call" << QByteArray("month full");
    QTest::newRow("five notes a day of three lines each")
        << 1 << Paper::A4 << false << 5 << threeLines << QByteArray("month full fuller");
    QTest::newRow("twenty notes a day, too many for any size")
        << 1 << Paper::A4 << false << 20 << "Call" << QByteArray("month full fuller");
    QTest::newRow("five one-line notes a day upright")
        << 1 << Paper::A4 << false << 5 << "Stand-up" << QByteArray("month");
    QTest::newRow("five one-line notes a day on a sheet on its side")
        << 1 << Paper::A4 << true << 5 << "Stand-up" << QByteArray("month full");
    QTest::newRow("four notes of three lines on Letter on its side")
        << 1 << Paper::Letter << true << 4 << threeLines << QByteArray("month full fuller");
    QTest::newRow("one short note a day at two a sheet")
        << 2 << Paper::A4 << false << 1 << "Gym" << QByteArray("month");
    QTest::newRow("two one-line notes a day at four a sheet on A3")
        << 4 << Paper::A3 << false << 2 << "Stand-up" << QByteArray("month");
    QTest::newRow("four one-line notes a day at four a sheet on A4, smaller")
        << 4 << Paper::A4 << false << 4 << "Stand-up" << QByteArray("month full");
    QTest::newRow("four notes of three lines a day at four a sheet, as marks")
        << 4 << Paper::A4 << false << 4 << threeLines << QByteArray("month marks");
    QTest::newRow("four notes of three lines a day at three a sheet on its side")
        << 3 << Paper::Letter << true << 4 << threeLines << QByteArray("month marks");
    QTest::newRow("six a sheet prints every month's notes as marks")
        << 6 << Paper::A4 << false << 4 << threeLines << QByteArray("month");
}

void TestModernWriter::busyMonthPrintsSmaller() {
    QFETCH(int, perSheet);
    QFETCH(quarnel::Paper, paper);
    QFETCH(bool, landscape);
    QFETCH(int, notesPerDay);
    QFETCH(QString, summary);
    QFETCH(QByteArray, section);

    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    // August 2026 from Monday: six week rows.
    const CMonth august(2026, 8);
    std::vector<CDayNote> many;
    for (int day = 1; day <= august.Days(); ++day) {
        for (int i = 0; i < notesPerDay; ++i) {
            many.push_back(Note(august, day, -1, summary.toStdString()));
        }
    }
    const CDayNotes notes(std::move(many));
    CGenerationOptions options = Modern();
    options.m_layout = quarnel::Layout::OneFile;
    options.m_monthsPerSheet = perSheet;
    options.m_paper = paper;
    options.m_landscape = landscape;
    const CModernWriter writer(options, names, colors, &notes);
    const QByteArray page = Written([&](COutputFile& out) {
        writer.WritePageHead(out, august, august);
        writer.WriteMonth(out, august, {});
        writer.WritePageEnd(out);
    });
    const qsizetype month = page.indexOf("<section class=\"month");
    QVERIFY(month > 0);
    QVERIFY2(page.mid(month).startsWith("<section class=\"" + section + "\" "),
             page.mid(month, 60).constData());
    QCOMPARE(page.count("<tr>"), 1 + 6);
}

// Notes wrap at their spaces, so a busy day takes more lines than its characters alone say:
// four timed notes a day in a month of four week rows (February 2027 from Monday) with week
// numbers print on two sheets at the screen's size and on one at the middle size, as
// Chromium prints them (tools/printed-pages).
void TestModernWriter::notesWrapAtTheirSpaces() {
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CMonth february(2027, 2);
    struct CTimedNote {
        int minute;
        const char* time;
        const char* summary;
    };
    const CTimedNote day[] = {
        {9 * 60, "09:00", "Team stand-up in the small room"},
        {12 * 60 + 30, "12:30", "Lunch with the design group"},
        {15 * 60, "15:00", "Review of the week's open questions"},
        {18 * 60, "18:00", "Evening run along the river"},
    };
    std::vector<CDayNote> busy;
    for (int date = 1; date <= february.Days(); ++date) {
        for (const CTimedNote& note : day) {
            busy.push_back(Note(february, date, note.minute, note.summary, false, note.time));
        }
    }
    const CDayNotes notes(std::move(busy));
    const CModernWriter writer(Modern(true, Weekday::Monday, true), names, colors, &notes);
    const QByteArray month = Month(writer, february);
    QVERIFY2(month.startsWith("<section class=\"month full\" "), month.left(60).constData());
    QCOMPARE(month.count("<tr>"), 1 + 4);
    // The browser wraps them so too: at spaces and hyphens, a word too long for its column
    // hyphenated by the page's language, broken anywhere only when it still does not fit.
    const QByteArray head =
        Written([&](COutputFile& out) { writer.WritePageHead(out, february, february); });
    QVERIFY(head.contains("<html lang=\"en\""));
    QVERIFY(
        head.contains(".notes{margin:.25rem 0 0;padding:0;list-style:none;text-align:start;"
                      "font-size:.75rem;font-weight:normal;line-height:1.2;hyphens:auto}"));
    QVERIFY(head.contains("tbody td{height:4.5rem;text-align:end;overflow-wrap:anywhere}"));
    QVERIFY(!head.contains("word-break"));
}

// Events of several days drawn as bars, worked out by hand for June 2026 from Monday (June 1 a
// Monday): a retreat from 30 May to 2 June, a book fair from Friday 5 to Tuesday 9 across
// two rows, a trip on the weekend 6 and 7 beside it, a camp from 8 to 10, and a dentist's
// appointment on the 9th. A bar keeps its lane in a row; its text stands on its first day and
// at the start of each row and of the month, laid over as many days as the bar has left in the
// row (the retreat's 1 and 2, the fair's 5 to 7 and 8 and 9, the camp's 8 to 10), elsewhere it
// is only said.
void TestModernWriter::multiDayEventsAsBars() {
    const CMonth june(2026, 6);
    const long long first = june.FirstPlace();
    std::vector<CDayNote> all;
    const auto event = [&](long long from, long long to, const std::string& summary) {
        for (long long place = from; place <= to; ++place) {
            if (place >= first) {
                CDayNote note = Note(june, static_cast<int>(place - first + 1), -1, summary);
                note.firstDay = from;
                note.lastDay = to;
                all.push_back(note);
            }
        }
    };
    event(first - 2, first + 1, "Retreat");
    event(first + 4, first + 8, "Book fair");
    event(first + 5, first + 6, "Trip");
    event(first + 7, first + 9, "Camp");
    all.push_back(Note(june, 9, -1, "Dentist"));
    const CDayNotes notes(all);
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    const CModernWriter writer(Modern(), names, colors, &notes);
    const QByteArray month = Month(writer, june);
    const auto said = [](const char* text) {
        return QByteArray("<span class=\"sr-only\">") + text + "</span>";
    };
    const auto over = [](int days, const char* text) {
        return QByteArray("<span class=\"bar-text bar-days-") + QByteArray::number(days) + "\">" +
               text + "</span>";
    };
    const QList<QPair<int, QByteArray>> expected = {
        {1, "<li class=\"bar\">" + over(2, "Retreat") + "</li>"},
        {2, "<li class=\"bar bar-end\">" + said("Retreat") + "</li>"},
        {5, "<li class=\"bar bar-start\">" + over(3, "Book fair") + "</li>"},
        {6, "<li class=\"bar\">" + said("Book fair") + "</li><li class=\"bar bar-start\">" +
                over(2, "Trip") + "</li>"},
        {7, "<li class=\"bar\">" + said("Book fair") + "</li><li class=\"bar bar-end\">" +
                said("Trip") + "</li>"},
        {8, "<li class=\"bar\">" + over(2, "Book fair") + "</li><li class=\"bar bar-start\">" +
                over(3, "Camp") + "</li>"},
        {9, "<li class=\"bar bar-end\">" + said("Book fair") + "</li><li class=\"bar\">" +
                said("Camp") + "</li><li>Dentist</li>"},
        {10, "<li class=\"gap\" aria-hidden=\"true\"></li><li class=\"bar bar-end\">" +
                 said("Camp") + "</li>"},
    };
    for (const auto& [day, list] : expected) {
        const QByteArray date = QByteArray("datetime=\"2026-06-") + (day < 10 ? "0" : "") +
                                QByteArray::number(day) + "\"";
        const qsizetype cell = month.indexOf(date);
        QVERIFY(cell > 0);
        const qsizetype end = month.indexOf("</td>", cell);
        const QByteArray notesOfDay = month.mid(cell, end - cell);
        QVERIFY2(notesOfDay.endsWith("<ul class=\"notes\">" + list + "</ul>"),
                 notesOfDay.constData());
    }
    // Wednesday 3, between the retreat and the fair, has no notes at all.
    const qsizetype third = month.indexOf("datetime=\"2026-06-03\"");
    QVERIFY(third > 0);
    QVERIFY(!month.mid(third, month.indexOf("</td>", third) - third).contains("<ul"));
}

// A bar's text is laid out in the direction of its own words, so that a Latin summary on a
// right-to-left page reads from its start and is cut at its end, and an Arabic one on a
// left-to-right page the other way round.
void TestModernWriter::barTextTakesItsOwnDirection_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QByteArray>("summary");

    QTest::newRow("a Latin event on a right-to-left page") << true << QByteArray("Winter break");
    QTest::newRow("an Arabic event on a left-to-right page")
        << false << QByteArray("\xD8\xB9\xD8\xB7\xD9\x84\xD8\xA9");
}

void TestModernWriter::barTextTakesItsOwnDirection() {
    QFETCH(bool, rightToLeft);
    QFETCH(QByteArray, summary);
    const CMonth january(2026, 1);
    std::vector<CDayNote> all;
    for (int day = 5; day <= 9; ++day) {
        CDayNote note = Note(january, day, -1, summary.toStdString());
        note.firstDay = january.FirstPlace() + 4;
        note.lastDay = january.FirstPlace() + 8;
        all.push_back(note);
    }
    const CDayNotes notes(all);
    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    if (rightToLeft) {
        names.languageTag = "ar-EG";
        names.rightToLeft = true;
    }
    const CModernWriter writer(Modern(), names, colors, &notes);
    const QByteArray head =
        Written([&](COutputFile& out) { writer.WritePageHead(out, january, january); });
    QCOMPARE(head.contains("dir=\"rtl\""), rightToLeft);
    QVERIFY2(head.contains(".notes .bar{margin:0 calc(-.35rem - 1px);padding:0 .35rem;"
                           "border-top:1px solid;border-bottom:1px solid;"
                           "unicode-bidi:plaintext;text-align:start}"),
             head.constData());
    // Laid over the bar's five days, Monday 5 to Friday 9, from the page's start side.
    QVERIFY(
        head.contains(".notes .bar-text{position:absolute;z-index:1;overflow:hidden;"
                      "text-overflow:ellipsis;white-space:nowrap;unicode-bidi:plaintext;"));
    QVERIFY(
        head.contains("[dir=ltr] .notes .bar-text{text-align:left}"
                      "[dir=rtl] .notes .bar-text{text-align:right}"));
    QVERIFY(Month(writer, january)
                .contains("<li class=\"bar bar-start\"><span class=\"bar-text bar-days-5\">" +
                          summary + "</span></li>"));
}

// The page's print rules for each count of months a sheet, paper and orientation: the sheet's
// size, and a grid of that many months whose height is the sheet inside its 1 cm margins,
// less 2 mm that rounding may take. The sheets: A4 210 by 297 mm, Letter 215.9 by 279.4 mm,
// A3 297 by 420 mm. At six and twelve a sheet every month's notes print as marks; at two to
// four only a month marked `marks` prints them so, and `full` and `fuller` ones smaller.
void TestModernWriter::printRulesForTheSheet_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<quarnel::Paper>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("grid");   // empty for a month a sheet
    QTest::addColumn<QByteArray>("marks");  // the notes printed as marks; empty for none

    using quarnel::Paper;
    QTest::newRow("a month a sheet, upright A4")
        << 1 << Paper::A4 << false << QByteArray("@page{size:A4 portrait;margin:1cm}")
        << QByteArray() << QByteArray();
    QTest::newRow("a month a sheet, Letter sideways")
        << 1 << Paper::Letter << true << QByteArray("@page{size:letter landscape;margin:1cm}")
        << QByteArray() << QByteArray();
    QTest::newRow("two months one above the other on A4")
        << 2 << Paper::A4 << false << QByteArray("@page{size:A4 portrait;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(1,minmax(0,1fr));"
               "grid-template-rows:repeat(2,minmax(0,1fr));height:275.0mm")
        << QByteArray(".marks .notes");
    QTest::newRow("two months side by side on A4 sideways")
        << 2 << Paper::A4 << true << QByteArray("@page{size:A4 landscape;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(2,minmax(0,1fr));"
               "grid-template-rows:repeat(1,minmax(0,1fr));height:188.0mm")
        << QByteArray(".marks .notes");
    QTest::newRow("three months in a row on Letter sideways")
        << 3 << Paper::Letter << true << QByteArray("@page{size:letter landscape;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(3,minmax(0,1fr));"
               "grid-template-rows:repeat(1,minmax(0,1fr));height:193.9mm")
        << QByteArray(".marks .notes");
    QTest::newRow("four months two by two on Letter")
        << 4 << Paper::Letter << false << QByteArray("@page{size:letter portrait;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(2,minmax(0,1fr));"
               "grid-template-rows:repeat(2,minmax(0,1fr));height:257.4mm")
        << QByteArray(".marks .notes");
    QTest::newRow("six months two by three on A3, notes as marks")
        << 6 << Paper::A3 << false << QByteArray("@page{size:A3 portrait;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(2,minmax(0,1fr));"
               "grid-template-rows:repeat(3,minmax(0,1fr));height:398.0mm")
        << QByteArray(".notes");
    QTest::newRow("a year three by four on A4, notes as marks")
        << 12 << Paper::A4 << false << QByteArray("@page{size:A4 portrait;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(3,minmax(0,1fr));"
               "grid-template-rows:repeat(4,minmax(0,1fr));height:275.0mm")
        << QByteArray(".notes");
    QTest::newRow("a year four by three on A3 sideways")
        << 12 << Paper::A3 << true << QByteArray("@page{size:A3 landscape;margin:1cm}")
        << QByteArray(
               "grid-template-columns:repeat(4,minmax(0,1fr));"
               "grid-template-rows:repeat(3,minmax(0,1fr));height:275.0mm")
        << QByteArray(".notes");
    QTest::newRow("a count that divides no sheet prints a month a sheet")
        << 5 << Paper::A4 << false << QByteArray("@page{size:A4 portrait;margin:1cm}")
        << QByteArray() << QByteArray();
}

void TestModernWriter::printRulesForTheSheet() {
    QFETCH(int, months);
    QFETCH(quarnel::Paper, paper);
    QFETCH(bool, landscape);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, marks);
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    CGenerationOptions options = Modern();
    options.m_layout = quarnel::Layout::OneFile;
    options.m_monthsPerSheet = months;
    options.m_paper = paper;
    options.m_landscape = landscape;
    const CModernWriter writer(options, names, colors, nullptr);
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 1), CMonth(2026, 12)); });
    QCOMPARE(head.count("@page{"), 1);
    QVERIFY2(head.contains(page), head.constData());
    if (grid.isEmpty()) {
        QVERIFY(head.contains(".month+.month{break-before:page"));
        QVERIFY(!head.contains(".sheet"));
    } else {
        QVERIFY2(head.contains(".sheet{" + grid + ";font-size:"), head.constData());
        // Each sheet ends its printed page, and no month breaks within one.
        QVERIFY(head.contains(".sheet{display:grid;gap:4mm;overflow:hidden;break-after:page"));
        QVERIFY(!head.contains(".month+.month{break-before:page"));
        // On screen the months flow by width, into one column where there is room for one.
        QVERIFY(head.contains(".sheet{display:contents}.month{flex:1 1 24rem;margin:0}"));
    }
    QCOMPARE(head.count("::before{content:\"\\2022\"}"), marks.isEmpty() ? 0 : 1);
    if (!marks.isEmpty()) {
        QVERIFY2(head.contains("}" + marks + "{display:inline;margin:0 .15em}" + marks +
                               " li{position:absolute;width:1px;height:1px;"),
                 head.constData());
        QVERIFY(head.contains(marks + "::before{content:\"\\2022\"}"));
    }
    // Where only busy months print marks, the others may print their notes smaller.
    QCOMPARE(head.contains(".full .notes{font-size:.65em;line-height:1.1}"),
             marks == ".marks .notes");
}

// A month a sheet on its side: six week rows of 2.9 cm, the heading and the weekday row take
// more than the 19 cm that A4 or Letter leaves, and Chromium printed six-week months on two
// sheets; the rows then share what the sheet leaves (less 4 cm for the two rows, the cells'
// padding and the lines). Upright, and on A3 on its side, 2.9 cm rows fit and stay.
void TestModernWriter::monthRowsFitTheSheet_data() {
    QTest::addColumn<quarnel::Paper>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QByteArray>("rows");  // empty when the rows keep 2.9 cm

    using quarnel::Paper;
    QTest::newRow("A4 sideways") << Paper::A4 << true
                                 << QByteArray("@media print{tbody td{height:24.7mm}}");
    QTest::newRow("Letter sideways")
        << Paper::Letter << true << QByteArray("@media print{tbody td{height:25.7mm}}");
    QTest::newRow("A4 upright") << Paper::A4 << false << QByteArray();
    QTest::newRow("Letter upright") << Paper::Letter << false << QByteArray();
    QTest::newRow("A3 sideways") << Paper::A3 << true << QByteArray();
}

void TestModernWriter::monthRowsFitTheSheet() {
    QFETCH(quarnel::Paper, paper);
    QFETCH(bool, landscape);
    QFETCH(QByteArray, rows);
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    CGenerationOptions options = Modern();
    options.m_layout = quarnel::Layout::OneFile;
    options.m_paper = paper;
    options.m_landscape = landscape;
    const CModernWriter writer(options, names, colors, nullptr);
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 1), CMonth(2026, 12)); });
    // The upright rows stay, and the sideways ones come after them, so that they win.
    const qsizetype upright = head.indexOf("tbody td{height:2.9cm}");
    QVERIFY2(upright >= 0, head.constData());
    if (rows.isEmpty()) {
        QCOMPARE(head.count("tbody td{height:"), 3);  // screen, phone, print
    } else {
        QVERIFY2(head.indexOf(rows) > upright, head.constData());
    }
}

// At N months a sheet, each N months of the page make one sheet, the last one with what is
// left; a page of one month, as in the per-month mode, has no sheets.
void TestModernWriter::monthsGroupedBySheet_data() {
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("months");
    QTest::addColumn<quarnel::Layout>("layout");
    QTest::addColumn<QList<int>>("sheets");  // the months of each sheet

    QTest::newRow("twelve months at four a sheet are three sheets")
        << 4 << 12 << quarnel::Layout::OneFile << QList<int>{4, 4, 4};
    QTest::newRow("a year at twelve a sheet is one sheet")
        << 12 << 12 << quarnel::Layout::OneFile << QList<int>{12};
    QTest::newRow("five months at two a sheet leave one on the last")
        << 2 << 5 << quarnel::Layout::OneFile << QList<int>{2, 2, 1};
    QTest::newRow("fourteen months at six a sheet")
        << 6 << 14 << quarnel::Layout::OneFile << QList<int>{6, 6, 2};
    QTest::newRow("a month a sheet has no sheets")
        << 1 << 3 << quarnel::Layout::OneFile << QList<int>{};
    QTest::newRow("a page per month has no sheets")
        << 4 << 1 << quarnel::Layout::FilePerMonth << QList<int>{};
}

void TestModernWriter::monthsGroupedBySheet() {
    QFETCH(int, perSheet);
    QFETCH(int, months);
    QFETCH(quarnel::Layout, layout);
    QFETCH(QList<int>, sheets);
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    CGenerationOptions options = Modern();
    options.m_layout = layout;
    options.m_monthsPerSheet = perSheet;
    const CModernWriter writer(options, names, colors, nullptr);
    const CMonth first(2025, 11);
    CMonth last = first;
    for (int i = 1; i < months; ++i) {
        last = last.Next();
    }
    const QByteArray page = Written([&](COutputFile& out) {
        writer.WritePageHead(out, first, last);
        for (CMonth month = first; month <= last; month = month.Next()) {
            writer.WriteMonth(out, month, {});
        }
        writer.WritePageEnd(out);
    });
    const QByteArray body = page.mid(page.indexOf("<main>"));
    QList<int> found;
    for (const QByteArray& sheet : body.split('\n')) {
        if (sheet == "<div class=\"sheet\">") {
            found << 0;
        } else if (sheet.startsWith("<section class=\"month") && !found.isEmpty()) {
            ++found.back();
        }
    }
    QCOMPARE(found, sheets);
    QCOMPARE(body.count("<section class=\"month"), months);
    // Every sheet is closed before the main part ends.
    QCOMPARE(body.count("<div class=\"sheet\">"),
             body.count("</div>\n<div class=\"sheet\">") + (sheets.isEmpty() ? 0 : 1));
    QVERIFY(body.endsWith(sheets.isEmpty() ? "</section>\n</main>\n</body>\n</html>\n"
                                           : "</section>\n</div>\n</main>\n</body>\n</html>\n"));
}

// A year page of a right-to-left language with digits of its own, its week from Saturday:
// the direction comes from the page, the days and week numbers in its digits, the weekend
// and holiday classes as on the month pages, a day with notes marked and its notes said.
void TestModernWriter::yearPageInTheLanguagesOwnWays() {
    const CFakeColorSource colors;
    CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    names.languageTag = "ar-EG";
    names.rightToLeft = true;
    names.weekend = {false, false, false, false, false, true, true};  // Friday and Saturday
    for (int digit = 0; digit < 10; ++digit) {
        names.digits[static_cast<std::size_t>(digit)] = {'\xD9', static_cast<char>(0xA0 + digit)};
    }
    CGenerationOptions options = Modern(true, Weekday::Saturday, true);
    options.m_yearPages = true;
    const CDayNotes notes({Note(CMonth(2026, 3), 10, -1, "Ramadan & more", true),
                           Note(CMonth(2026, 3), 10, 600, "Tea")});
    const CModernWriter writer(options, names, colors, &notes);
    const CChosenPath pages("/web/cal.html", '0');
    const QByteArray year = Written([&](COutputFile& out) {
        writer.WriteYearPage(out, CMonth(2026, 3), CMonth(2026, 4), CMonth(2025, 12),
                             CMonth(2026, 4), pages);
    });
    QVERIFY(year.startsWith("<!DOCTYPE html>\n<html lang=\"ar-EG\" dir=\"rtl\">"));
    QCOMPARE(year.count("<section class=\"mini\""), 2);
    QVERIFY(
        year.contains("<h2 id=\"m2026-03\"><a href=\"cal-2026-03.html\">March "
                      "\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA6</a></h2>"));
    // Saturday first: 1 March 2026 is a Sunday, one blank before it; Sunday 1 March lies in
    // ISO week 9, Monday 2 to Friday 6 in week 10. The columns carry the weekday and weekend
    // classes.
    QVERIFY(
        year.contains("<colgroup><col><col class=\"sat weekend\"><col class=\"sun\">"
                      "<col class=\"mon\"><col class=\"tue\"><col class=\"wed\">"
                      "<col class=\"thu\"><col class=\"fri weekend\"></colgroup>"));
    QVERIFY(year.contains("<th scope=\"col\"><abbr title=\"Saturday\">Sat</abbr></th>"));
    QVERIFY(
        year.contains("<tbody>\n<tr><th scope=\"row\" class=\"week\"><span aria-hidden=\"true\">"
                      "\xD9\xA9/<wbr>\xD9\xA1\xD9\xA0</span><span class=\"sr-only\">\xD9\xA9 and "
                      "\xD9\xA1\xD9\xA0</span></th>"
                      "<td class=\"blank\"></td><td><a "
                      "href=\"cal-2026-03.html#2026-03-01\">\xD9\xA1</a></td>"));
    QVERIFY(
        year.contains("<td class=\"noted holiday\"><a href=\"cal-2026-03.html#2026-03-10\">"
                      "\xD9\xA1\xD9\xA0<span class=\"sr-only\"> Ramadan &amp; more; "
                      "Tea</span></a></td>"));
    QVERIFY(year.contains("col.weekend{background:"));
    // Where colours are forced, the weekend columns are ruled at their sides.
    QVERIFY(year.contains("col.weekend{border-inline:5px double}"));
    QVERIFY(year.contains("<a rel=\"prev\" href=\"cal-2025.html\">"));
    QVERIFY(!year.contains("rel=\"next\""));
    QVERIFY(year.contains("<a href=\"cal.html#y2026\">December "));
    QVERIFY(!year.contains("<script"));
    // The year page's own print rules: one sheet for the year.
    QVERIFY(
        year.contains(".months{margin-top:2mm;gap:4mm;overflow:hidden;"
                      "grid-template-columns:repeat(3,minmax(0,1fr));"
                      "grid-template-rows:repeat(4,minmax(0,1fr));height:261.0mm"));
}

// A year page leads to the index and, with links between pages, to the years before and after
// it in the run; without them, as a month page, to the index alone.
void TestModernWriter::yearPageLinks_data() {
    QTest::addColumn<bool>("links");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    QTest::newRow("a year inside the run, with links") << true << 2026 << true << true;
    QTest::newRow("the run's first year has none before") << true << 2025 << false << true;
    QTest::newRow("the run's last year has none after") << true << 2027 << true << false;
    QTest::newRow("without links between pages") << false << 2026 << false << false;
}

void TestModernWriter::yearPageLinks() {
    QFETCH(bool, links);
    QFETCH(int, year);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    const CFakeColorSource colors;
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    CGenerationOptions options = Modern();
    options.m_yearPages = true;
    options.m_addLinks = links;
    const CModernWriter writer(options, names, colors, nullptr);
    const CChosenPath pages("/web/cal.html", '0');
    const QByteArray page = Written([&](COutputFile& out) {
        writer.WriteYearPage(out, CMonth(year, 1), CMonth(year, 12), CMonth(2025, 11),
                             CMonth(2027, 2), pages);
    });
    const QByteArray nav =
        page.mid(page.indexOf("<nav>"), page.indexOf("</nav>") - page.indexOf("<nav>"));
    QCOMPARE(
        nav.contains("<a rel=\"prev\" href=\"cal-" + QByteArray::number(year - 1) + ".html\">"),
        previous);
    QCOMPARE(
        nav.contains("<a rel=\"next\" href=\"cal-" + QByteArray::number(year + 1) + ".html\">"),
        next);
    QCOMPARE(nav.count("<a "), 1 + (previous ? 1 : 0) + (next ? 1 : 0));
    QVERIFY2(nav.contains("<a href=\"cal.html#y" + QByteArray::number(year) + "\">"),
             nav.constData());
}

// A year page's month headings take the month heading's colours and its days the weekday
// row's ink, not the browser's link colours (which visited links would change); a focused link
// is outlined. Each role gets a colour of its own, so that each rule shows where it came from.
void TestModernWriter::yearPageLinksInTheSchemesColours() {
    CFakeColorSource colors;
    colors.Set(quarnel::ColorRole::PageBackground, "FAFAF0");
    colors.Set(quarnel::ColorRole::MonthForeground, "102030");
    colors.Set(quarnel::ColorRole::MonthBackground, "D0E0F0");
    colors.Set(quarnel::ColorRole::DayForeground, "302010");
    colors.Set(quarnel::ColorRole::DayBackground, "F0E0D0");
    const CLocaleNames names = quarnel::BuiltInLocaleNames(Language::English);
    CGenerationOptions options = Modern();
    options.m_yearPages = true;
    const CModernWriter writer(options, names, colors, nullptr);
    const CChosenPath pages("/web/cal.html", '0');
    const QByteArray page = Written([&](COutputFile& out) {
        writer.WriteYearPage(out, CMonth(2026, 1), CMonth(2026, 12), CMonth(2026, 1),
                             CMonth(2026, 12), pages);
    });
    QVERIFY2(page.contains(".mini h2{background:#D0E0F0;color:#102030}"), page.constData());
    QVERIFY(page.contains(".mini h2 a{color:#102030}"));
    QVERIFY(page.contains(".mini td a{color:#302010}"));
    QVERIFY(page.contains(".year a:focus-visible{outline:2px solid;"));
    // No rule brings the browser's visited colour back.
    QVERIFY(!page.contains(":visited"));
    // The month pages keep their own look.
    const QByteArray month = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 1), CMonth(2026, 1)); });
    QVERIFY(!month.contains(".mini"));
}

QTEST_APPLESS_MAIN(TestModernWriter)
#include "tst_modernwriter.moc"
