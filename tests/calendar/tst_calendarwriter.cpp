#include "FakeColorSource.h"
#include "Fixtures.h"
#include "MemoryFile.h"
#include "calendar/CalendarWriter.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using quarnel::CCalendarWriter;
using quarnel::CDate;
using quarnel::ColorRole;
using quarnel::COutputFile;
using quarnel::test::Bytes;
using quarnel::test::CFakeColorSource;
using quarnel::test::CMemoryFile;
using quarnel::test::CMemoryFileContents;
using quarnel::test::FirstDifference;
using quarnel::test::Fixture;

namespace {

CDate FirstOf(int year, int month) {
    CDate date;
    date.SetDate(year, month, 1);
    return date;
}

template <typename Write>
QByteArray Written(Write write) {
    CMemoryFileContents contents;
    COutputFile out;
    out.Attach(std::make_unique<CMemoryFile>(contents, std::nullopt, false));
    write(out);
    out.Close();
    return Bytes(contents.bytes);
}

QByteArray MonthBytes(const CCalendarWriter& writer, const CDate& month, std::string_view left = {},
                      std::string_view right = {}) {
    return Written([&](COutputFile& out) { writer.WriteMonth(out, month, left, right); });
}

// One cell of a week row: a day, or a blank cell spanning so many columns.
struct CCell {
    bool blank;
    int value;
};

// Reads the week rows of a month's day grid back into cells, and fails on any line that is
// not one of the grid's forms.
bool ReadWeekRows(const QByteArray& month, bool weekdayRow, QList<QList<CCell>>& rows,
                  QString& problem) {
    const QList<QByteArray> lines = month.split('\n');
    for (const QByteArray& line : lines.first(lines.size() - 1)) {
        if (!line.endsWith('\r')) {
            problem = QStringLiteral("a line without CR LF: ") + QString::fromLatin1(line);
            return false;
        }
    }
    if (!lines.last().isEmpty()) {
        problem = QStringLiteral("no line end after the table");
        return false;
    }
    QList<QByteArray> grid;
    for (const QByteArray& line : lines) {
        grid.append(line.chopped(line.isEmpty() ? 0 : 1));
    }
    qsizetype at = grid.indexOf("<table border=1 width=98%>");
    if (at < 0) {
        problem = QStringLiteral("no day grid");
        return false;
    }
    ++at;
    if (weekdayRow) {
        at += 9;
    }
    static const QRegularExpression kDay(
        QStringLiteral("^<td width=14%><b>(\\d+)</b><p><br></p></td>$"));
    static const QRegularExpression kBlank(
        QStringLiteral("^<td width=14% colspan=(\\d+)><br></td>$"));
    while (at < grid.size() && grid[at] == "<tr align=right>") {
        ++at;
        QList<CCell> row;
        while (at < grid.size() && grid[at] != "</tr>") {
            const QString line = QString::fromLatin1(grid[at]);
            if (const auto day = kDay.match(line); day.hasMatch()) {
                row.append({false, day.captured(1).toInt()});
            } else if (const auto blank = kBlank.match(line); blank.hasMatch()) {
                row.append({true, blank.captured(1).toInt()});
            } else {
                problem = QStringLiteral("not a cell: ") + line;
                return false;
            }
            ++at;
        }
        if (at == grid.size()) {
            problem = QStringLiteral("a week row that is never ended");
            return false;
        }
        ++at;
        rows.append(row);
    }
    if (at + 2 != grid.size() || grid[at] != "</table><p><br></p>") {
        problem = QStringLiteral("the grid does not end after its week rows");
        return false;
    }
    return true;
}

}  // namespace

class TestCalendarWriter : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void gridShapes_data();
    void gridShapes();
    void headingNamesTheMonth_data();
    void headingNamesTheMonth();
    void weekdayRowStartsOnTheFirstDay_data();
    void weekdayRowStartsOnTheFirstDay();
    void linkTextsGoIntoTheHeadingUnchanged();
    void eachRoleColoursItsOwnPlace();
    void colourTextIsWrittenUnchanged();
    void withoutWeekdayRowNoDayColourIsWritten();
    void pageHeadAndEnd();
    void invalidMonthWritesNothing();
};

void TestCalendarWriter::workedExamples_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("showDayOfWeek");
    QTest::addColumn<int>("firstDayOfWeek");

    QTest::newRow("February 1999, Sunday first: one blank before, six after")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << 1 << 0;
    QTest::newRow("February 1999, Monday first: four full rows")
        << "months/february-1999-monday-first.html" << 1999 << 2 << 1 << 1;
    QTest::newRow("February 1999 without weekday row")
        << "months/february-1999-no-weekday-row.html" << 1999 << 2 << 0 << 1;
    QTest::newRow("August 1999, Monday first: six rows")
        << "months/august-1999-monday-first.html" << 1999 << 8 << 1 << 1;
    QTest::newRow("February 2004, Monday first: five rows ending full")
        << "months/february-2004-monday-first.html" << 2004 << 2 << 1 << 1;
}

void TestCalendarWriter::workedExamples() {
    QFETCH(QString, fixture);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, showDayOfWeek);
    QFETCH(int, firstDayOfWeek);

    const CFakeColorSource colors;
    const CCalendarWriter writer(showDayOfWeek, firstDayOfWeek, quarnel::EnglishNames(), colors);
    const QByteArray actual = MonthBytes(writer, FirstOf(year, month));
    const QByteArray expected = Fixture(fixture);
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
}

// Months chosen by shape (four, five and six week rows), by every weekday of day 1 under both
// first days of the week, and by the two ends of the calendar. The leading and trailing blank
// cells are worked out by hand from the weekday of day 1 and the month's length.
void TestCalendarWriter::gridShapes_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("showDayOfWeek");
    QTest::addColumn<int>("firstDayOfWeek");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<int>("rows");

    QTest::newRow("4 rows: February 2015 from Sunday, on a Sunday")
        << 2015 << 2 << 1 << 0 << 28 << 0 << 0 << 4;
    QTest::newRow("4 rows: February 1999 from Monday, on a Monday")
        << 1999 << 2 << 1 << 1 << 28 << 0 << 0 << 4;
    QTest::newRow("5 rows: February 1999 from Sunday") << 1999 << 2 << 1 << 0 << 28 << 1 << 6 << 5;
    QTest::newRow("5 rows ending full: February 2004 from Monday")
        << 2004 << 2 << 1 << 1 << 29 << 6 << 0 << 5;
    QTest::newRow("6 rows: December 2028 from Sunday") << 2028 << 12 << 1 << 0 << 31 << 5 << 6 << 6;
    QTest::newRow("6 rows: September 2029 from Sunday") << 2029 << 9 << 1 << 0 << 30 << 6 << 6 << 6;
    QTest::newRow("6 rows: August 1999 from Monday") << 1999 << 8 << 1 << 1 << 31 << 6 << 5 << 6;

    QTest::newRow("Sunday day 1 from Sunday: August 1999")
        << 1999 << 8 << 1 << 0 << 31 << 0 << 4 << 5;
    QTest::newRow("Monday day 1 from Sunday: February 1999")
        << 1999 << 2 << 1 << 0 << 28 << 1 << 6 << 5;
    QTest::newRow("Tuesday day 1 from Sunday: June 1999")
        << 1999 << 6 << 1 << 0 << 30 << 2 << 3 << 5;
    QTest::newRow("Tuesday day 1 from Monday: June 1999")
        << 1999 << 6 << 1 << 1 << 30 << 1 << 4 << 5;
    QTest::newRow("Wednesday day 1 from Sunday: September 1999")
        << 1999 << 9 << 1 << 0 << 30 << 3 << 2 << 5;
    QTest::newRow("Wednesday day 1 from Monday: September 1999")
        << 1999 << 9 << 1 << 1 << 30 << 2 << 3 << 5;
    QTest::newRow("Thursday day 1 from Sunday: April 1999")
        << 1999 << 4 << 1 << 0 << 30 << 4 << 1 << 5;
    QTest::newRow("Thursday day 1 from Monday: April 1999")
        << 1999 << 4 << 1 << 1 << 30 << 3 << 2 << 5;
    QTest::newRow("Friday day 1 from Sunday: January 1999")
        << 1999 << 1 << 1 << 0 << 31 << 5 << 6 << 6;
    QTest::newRow("Friday day 1 from Monday: January 1999")
        << 1999 << 1 << 1 << 1 << 31 << 4 << 0 << 5;
    QTest::newRow("Saturday day 1 from Sunday: May 1999")
        << 1999 << 5 << 1 << 0 << 31 << 6 << 5 << 6;
    QTest::newRow("Saturday day 1 from Monday: May 1999")
        << 1999 << 5 << 1 << 1 << 31 << 5 << 6 << 6;

    QTest::newRow("first month of the calendar: January 100 from Sunday")
        << 100 << 1 << 1 << 0 << 31 << 5 << 6 << 6;
    QTest::newRow("first month of the calendar: January 100 from Monday")
        << 100 << 1 << 1 << 1 << 31 << 4 << 0 << 5;
    QTest::newRow("last month of the calendar: December 9999 from Sunday")
        << 9999 << 12 << 1 << 0 << 31 << 3 << 1 << 5;
    QTest::newRow("last month of the calendar: December 9999 from Monday")
        << 9999 << 12 << 1 << 1 << 31 << 2 << 2 << 5;

    QTest::newRow("no weekday row, 28 days: four full rows")
        << 1999 << 2 << 0 << 0 << 28 << 0 << 0 << 4;
    QTest::newRow("no weekday row, 29 days") << 2004 << 2 << 0 << 1 << 29 << 0 << 6 << 5;
    QTest::newRow("no weekday row, 30 days: blank of 5")
        << 1999 << 9 << 0 << 1 << 30 << 0 << 5 << 5;
    QTest::newRow("no weekday row, 31 days: blank of 4, day 1 first whatever its weekday")
        << 1999 << 5 << 0 << 0 << 31 << 0 << 4 << 5;
}

void TestCalendarWriter::gridShapes() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, showDayOfWeek);
    QFETCH(int, firstDayOfWeek);
    QFETCH(int, days);
    QFETCH(int, leading);
    QFETCH(int, trailing);
    QFETCH(int, rows);

    const CFakeColorSource colors;
    const CCalendarWriter writer(showDayOfWeek, firstDayOfWeek, quarnel::EnglishNames(), colors);
    const QByteArray written = MonthBytes(writer, FirstOf(year, month));

    QList<QList<CCell>> weekRows;
    QString problem;
    QVERIFY2(ReadWeekRows(written, showDayOfWeek != 0, weekRows, problem), qPrintable(problem));
    QCOMPARE(weekRows.size(), rows);

    int nextDay = 1;
    for (qsizetype r = 0; r < weekRows.size(); ++r) {
        const QList<CCell>& row = weekRows[r];
        int columns = 0;
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (row[c].blank) {
                const bool leadsFirstRow = r == 0 && c == 0;
                const bool endsLastRow = r == weekRows.size() - 1 && c == row.size() - 1;
                QVERIFY2(leadsFirstRow || endsLastRow, "a blank cell inside the grid");
                QCOMPARE(row[c].value, leadsFirstRow ? leading : trailing);
                columns += row[c].value;
            } else {
                QCOMPARE(row[c].value, nextDay);
                ++nextDay;
                ++columns;
            }
        }
        QCOMPARE(columns, 7);
    }
    QCOMPARE(nextDay - 1, days);
    const CCell& first = weekRows.first().first();
    QCOMPARE(first.blank, leading != 0);
    const CCell& last = weekRows.last().last();
    QCOMPARE(last.blank, trailing != 0);
}

void TestCalendarWriter::headingNamesTheMonth_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("French February, e acute as one byte")
        << 1 << 1999 << 2 << QByteArray("F\xE9vrier 1999");
    QTest::newRow("French August, u circumflex as one byte")
        << 1 << 1999 << 8 << QByteArray("Ao\xFBt 1999");
    QTest::newRow("English December of the last year")
        << 0 << 9999 << 12 << QByteArray("December 9999");
    QTest::newRow("year 100 in plain decimal") << 0 << 100 << 1 << QByteArray("January 100");
}

void TestCalendarWriter::headingNamesTheMonth() {
    QFETCH(int, language);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, title);

    const CFakeColorSource colors;
    const CCalendarWriter writer(1, 1, quarnel::NamesForLanguage(language), colors);
    const QByteArray written = MonthBytes(writer, FirstOf(year, month));
    const QByteArray cell =
        "<td align=center><font color=#000000><big>" + title + "</big></font></td>\r\n";
    QVERIFY2(written.contains(cell), written.constData());
}

void TestCalendarWriter::weekdayRowStartsOnTheFirstDay_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("firstDayOfWeek");
    QTest::addColumn<QByteArrayList>("names");

    QTest::newRow("English from Sunday")
        << 0 << 0 << QByteArrayList{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
    QTest::newRow("English from Monday")
        << 0 << 1 << QByteArrayList{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
    QTest::newRow("French from Monday")
        << 1 << 1
        << QByteArrayList{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
}

void TestCalendarWriter::weekdayRowStartsOnTheFirstDay() {
    QFETCH(int, language);
    QFETCH(int, firstDayOfWeek);
    QFETCH(QByteArrayList, names);

    const CFakeColorSource colors;
    const CCalendarWriter writer(1, firstDayOfWeek, quarnel::NamesForLanguage(language), colors);
    const QByteArray written = MonthBytes(writer, FirstOf(1999, 2));
    QByteArray row = "<tr bgcolor=#FFFFFF align=left>\r\n";
    for (const QByteArray& name : names) {
        row += "<td><font color=#000000><b>" + name + "</b></font></td>\r\n";
    }
    row += "</tr>\r\n<tr align=right>\r\n";
    QVERIFY2(written.contains(row), written.constData());
}

void TestCalendarWriter::linkTextsGoIntoTheHeadingUnchanged() {
    const CFakeColorSource colors;
    const CCalendarWriter writer(1, 1, quarnel::FrenchNames(), colors);
    const std::string_view left =
        "<a href='l%20.htm'>D\xE9"
        "cembre 1998</a> & \"x\"";
    const std::string_view right = "plain words";
    const QByteArray written = MonthBytes(writer, FirstOf(1999, 1), left, right);
    QVERIFY(written.contains("<td width=10% align=left>" + Bytes(left) + "</td>\r\n"));
    QVERIFY(written.contains("<td width=10% align=right>" + Bytes(right) + "</td>\r\n"));

    const QByteArray withoutLinks = MonthBytes(writer, FirstOf(1999, 1));
    QVERIFY(withoutLinks.contains("<td width=10% align=left></td>\r\n"));
    QVERIFY(withoutLinks.contains("<td width=10% align=right></td>\r\n"));
}

void TestCalendarWriter::eachRoleColoursItsOwnPlace() {
    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, "PAGEBG");
    colors.Set(ColorRole::MonthForeground, "MONTHF");
    colors.Set(ColorRole::MonthBackground, "MONTHB");
    colors.Set(ColorRole::DayForeground, "DAYFGR");
    colors.Set(ColorRole::DayBackground, "DAYBGR");
    const CCalendarWriter writer(1, 0, quarnel::EnglishNames(), colors);
    const QByteArray month = MonthBytes(writer, FirstOf(1999, 2));

    QVERIFY(month.startsWith("<table bgcolor=#MONTHB border=1 width=98% cellpadding=5><tr>\r\n"));
    QVERIFY(month.contains("<td align=center><font color=#MONTHF><big>February 1999</big>"));
    QVERIFY(month.contains("<tr bgcolor=#DAYBGR align=left>\r\n"));
    QCOMPARE(month.count("<td><font color=#DAYFGR><b>"), 7);
    QVERIFY(!month.contains("PAGEBG"));
    QCOMPARE(month.count("MONTHB"), 1);
    QCOMPARE(month.count("MONTHF"), 1);
    QCOMPARE(month.count("DAYBGR"), 1);

    const QByteArray head = Written([&](COutputFile& out) { writer.WritePageHead(out); });
    QCOMPARE(head, QByteArray("<html><body bgcolor=#PAGEBG>\r\n"));
}

void TestCalendarWriter::colourTextIsWrittenUnchanged() {
    CFakeColorSource colors;
    colors.Set(ColorRole::MonthBackground, "red & <not six digits>");
    colors.Set(ColorRole::PageBackground, "");
    const CCalendarWriter writer(1, 1, quarnel::EnglishNames(), colors);
    const QByteArray month = MonthBytes(writer, FirstOf(1999, 2));
    QVERIFY(month.startsWith("<table bgcolor=#red & <not six digits> border=1 width=98%"));
    const QByteArray head = Written([&](COutputFile& out) { writer.WritePageHead(out); });
    QCOMPARE(head, QByteArray("<html><body bgcolor=#>\r\n"));
}

void TestCalendarWriter::withoutWeekdayRowNoDayColourIsWritten() {
    CFakeColorSource colors;
    colors.Set(ColorRole::DayForeground, "DAYFGR");
    colors.Set(ColorRole::DayBackground, "DAYBGR");
    const CCalendarWriter writer(0, 1, quarnel::EnglishNames(), colors);
    const QByteArray month = MonthBytes(writer, FirstOf(1999, 2));
    QVERIFY(!month.contains("DAYFGR"));
    QVERIFY(!month.contains("DAYBGR"));
    QVERIFY(!month.contains("<tr bgcolor="));
}

void TestCalendarWriter::pageHeadAndEnd() {
    const CFakeColorSource colors;
    const CCalendarWriter writer(1, 1, quarnel::FrenchNames(), colors);
    QCOMPARE(Written([&](COutputFile& out) { writer.WritePageHead(out); }),
             QByteArray("<html><body bgcolor=#FFFFFF>\r\n"));
    QCOMPARE(Written([&](COutputFile& out) { writer.WritePageEnd(out); }),
             QByteArray("</body></html>\r\n"));
}

// An invalid date has no name, weekday or length; the writer leaves the file alone rather
// than index the name tables with -1.
void TestCalendarWriter::invalidMonthWritesNothing() {
    const CFakeColorSource colors;
    const CCalendarWriter writer(1, 1, quarnel::FrenchNames(), colors);
    CDate invalid;
    invalid.SetDate(10000, 1, 1);
    QVERIFY(!invalid.IsValid());
    QCOMPARE(MonthBytes(writer, invalid), QByteArray());
}

QTEST_APPLESS_MAIN(TestCalendarWriter)
#include "tst_calendarwriter.moc"
