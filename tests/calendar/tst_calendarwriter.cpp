/*
 * Checks, byte for byte, the HTML that CCalendarWriter puts out for a month's table and for the
 * head and end of a page. A test builds options and a fake colour source, gives them to a writer,
 * and gets the bytes back through Written, which runs the call against a file held in memory. The
 * expected bytes come from stored fixture pages or from fragments spelled out in the test. The
 * fixtures show months without notes or week numbers, and the notes test edits such a page into
 * the one it expects, so a change to a fixture reaches two tests.
 */
#include "Fixtures.h"
#include "Written.h"
#include "calendar/CalendarWriter.h"
#include "tests/support/FakeColorSource.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using quarnel::CCalendarWriter;
using quarnel::CMonth;
using quarnel::ColorRole;
using quarnel::COutputFile;
using quarnel::Language;
using quarnel::Weekday;
using quarnel::test::CFakeColorSource;
using quarnel::test::FirstDifference;
using quarnel::test::Fixture;
using quarnel::test::Written;

// Columns of a test table travel through Qt's meta-type system, so their types are declared to it
// here, at global scope and ahead of the first addColumn that names them.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(Weekday)

namespace {

// Sets just the three options the tests vary and leaves the others as the options object starts
// them. m_weekNumbers is one of those: a test that wants week cells sets it on the returned object
// before it builds the writer.
quarnel::CGenerationOptions Classic(bool showDayOfWeek, Weekday firstDayOfWeek, Language language) {
    quarnel::CGenerationOptions options;
    options.m_showDayOfWeek = showDayOfWeek;
    options.m_firstDayOfWeek = firstDayOfWeek;
    options.m_language = language;
    return options;
}

// Runs WriteMonth alone, so the bytes begin at the month's table, with no page head before it and
// no page end after it. Each call gets a fresh file in memory, so several months can be taken from
// one writer. The default links give a month whose two link cells are empty.
QByteArray MonthBytes(const CCalendarWriter& writer, CMonth month,
                      const quarnel::CMonthLinks& links = {}) {
    return Written([&](COutputFile& out) { writer.WriteMonth(out, month, links); });
}

// Hands out a fixed list of notes block by block, as a run's calendar files do.
class CListSource : public quarnel::IDayNotesSource {
public:
    explicit CListSource(std::vector<quarnel::CDayNote> notes) : m_notes(std::move(notes)) {}

    // Both bounds are included, so adjoining blocks hand out each note once, also on a block's
    // first or last day. The notes keep the list's order, whatever that is, and the list is not
    // used up: asking for a block again gives the same notes.
    std::vector<quarnel::CDayNote> NotesOf(long long first, long long last) override {
        std::vector<quarnel::CDayNote> block;
        for (const quarnel::CDayNote& note : m_notes) {
            if (note.day >= first && note.day <= last) {
                block.push_back(note);
            }
        }
        return block;
    }

private:
    std::vector<quarnel::CDayNote> m_notes;
};

// A start minute of -1 goes with a note that has no time of day. A timed note carries the minutes
// after midnight and, apart from them, the text its cell shows: 540 goes with 09:00. Nothing here
// derives one from the other, so the caller keeps them in step.
quarnel::CDayNote Note(long long day, int minute, bool holiday, std::string time,
                       std::string summary) {
    quarnel::CDayNote note;
    note.day = day;
    note.startMinute = minute;
    note.holiday = holiday;
    note.time = std::move(time);
    note.summary = std::move(summary);
    return note;
}

// An odd day is a holiday with a meeting after it, an even day one plain note; the cells
// as the classic pages have always written them, in the default colours.
std::vector<quarnel::CDayNote> NotesOfDay(CMonth month, int day) {
    // Places count days and day 1 stands at FirstPlace itself, hence the minus one: day 6 lies at
    // FirstPlace() + 5.
    const long long place = month.FirstPlace() + day - 1;
    if (day % 2 == 0) {
        // The ampersand makes this a check of HTML escaping too; NotedCell expects it as an
        // entity.
        return {Note(place, -1, false, "", "Fish & chips")};
    }
    // Given after the meeting: the holiday comes first all the same.
    return {Note(place, 9 * 60, false, "09:00", "Meet"),
            Note(place, -1, true, "", "Holiday " + std::to_string(day))};
}

// Spells out the cell that the notes of NotesOfDay must give, so the two functions change
// together. Day 7 yields the holiday, a line break, then the meeting with its time before the
// summary. The holiday also puts a background on the cell and a colour on the number, which the
// plain note of day 6 does not.
QByteArray NotedCell(int day) {
    const QByteArray number = QByteArray::number(day);
    if (day % 2 == 0) {
        return "<td width=14%><b>" + number +
               "</b><p><font size=-1>Fish &amp; chips</font></p></td>\r\n";
    }
    return "<td width=14% bgcolor=#FFFFFF><b><font color=#000000>" + number +
           "</font></b><p><font size=-1>Holiday " + number + "<br>09:00 Meet</font></p></td>\r\n";
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test by
// itself: it fills the table for the slot of the same name, which then runs once for each row.
// QFETCH finds a column by the name of its variable, so the two names must stay equal.
class TestCalendarWriter : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void headingNamesTheMonth_data();
    void headingNamesTheMonth();
    void weekdayRowStartsOnTheFirstDay_data();
    void weekdayRowStartsOnTheFirstDay();
    void linksNameTheNeighboursPages();
    void eachRoleColoursItsOwnPlace();
    void colourTextIsWrittenUnchanged();
    void withoutWeekdayRowNoDayColourIsWritten();
    void pageHeadAndEnd();
    void weekNumbersAsOneMoreCell();
    void notesTakeTheirDaysCells_data();
    void notesTakeTheirDaysCells();
};

// The rows cover ways a month can lie in its grid: 28, 35 or 42 cells, with blanks on both sides,
// before day 1 alone, or nowhere.
void TestCalendarWriter::workedExamples_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("showDayOfWeek");
    QTest::addColumn<Weekday>("firstDayOfWeek");

    // 1 February 1999 is a Monday, the second column here: 1 + 28 + 6 makes 35 cells, five rows.
    QTest::newRow("February 1999, Sunday first: one blank before, six after")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << true << Weekday::Sunday;
    // The same month now fills 28 cells exactly, so the writer must not add a row of blanks before
    // or after it.
    QTest::newRow("February 1999, Monday first: four full rows")
        << "months/february-1999-monday-first.html" << 1999 << 2 << true << Weekday::Monday;
    QTest::newRow("February 1999 without weekday row")
        << "months/february-1999-no-weekday-row.html" << 1999 << 2 << false << Weekday::Monday;
    // 1 August 1999 is a Sunday, the last column here: 6 blanks, 31 days and 5 blanks make 42
    // cells.
    QTest::newRow("August 1999, Monday first: six rows")
        << "months/august-1999-monday-first.html" << 1999 << 8 << true << Weekday::Monday;
    // Day 1 takes the last column again, but 6 + 29 fills 35 cells, so no blank follows the 29th.
    QTest::newRow("February 2004, Monday first: five rows ending full")
        << "months/february-2004-monday-first.html" << 2004 << 2 << true << Weekday::Monday;
}

void TestCalendarWriter::workedExamples() {
    QFETCH(QString, fixture);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, showDayOfWeek);
    QFETCH(Weekday, firstDayOfWeek);

    const CFakeColorSource colors;
    const CCalendarWriter writer(Classic(showDayOfWeek, firstDayOfWeek, Language::English), colors);
    const QByteArray actual = MonthBytes(writer, CMonth(year, month));
    const QByteArray expected = Fixture(fixture);
    // Whole months are compared, line ends included; on a mismatch the message gives the place
    // where the two first part.
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
}

// The titles are byte arrays because the encoding is part of what is tested: an e acute must come
// out as the one byte E9, where UTF-8 would give the two bytes C3 A9.
void TestCalendarWriter::headingNamesTheMonth_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("French February, e acute as one byte")
        << Language::French << 1999 << 2 << QByteArray("F\xE9vrier 1999");
    QTest::newRow("French August, u circumflex as one byte")
        << Language::French << 1999 << 8 << QByteArray("Ao\xFBt 1999");
    QTest::newRow("English December of the last year")
        << Language::English << 9999 << 12 << QByteArray("December 9999");
    // The title takes no padding, though the file names made by CChosenPath fill the same year to
    // four places.
    QTest::newRow("year 100 in plain decimal")
        << Language::English << 100 << 1 << QByteArray("January 100");
}

void TestCalendarWriter::headingNamesTheMonth() {
    QFETCH(Language, language);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, title);

    const CFakeColorSource colors;
    const CCalendarWriter writer(Classic(true, Weekday::Monday, language), colors);
    const QByteArray written = MonthBytes(writer, CMonth(year, month));
    // The whole cell is sought, line end included, so a title with anything before or after it,
    // such as a padded year, does not match.
    const QByteArray cell =
        "<td align=center><font color=#000000><big>" + title + "</big></font></td>\r\n";
    QVERIFY2(written.contains(cell), written.constData());
}

void TestCalendarWriter::weekdayRowStartsOnTheFirstDay_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Weekday>("firstDayOfWeek");
    QTest::addColumn<QByteArrayList>("names");

    QTest::newRow("English from Sunday")
        << Language::English << Weekday::Sunday
        << QByteArrayList{"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
    QTest::newRow("English from Monday")
        << Language::English << Weekday::Monday
        << QByteArrayList{"Monday", "Tuesday",  "Wednesday", "Thursday",
                          "Friday", "Saturday", "Sunday"};
    QTest::newRow("French from Monday")
        << Language::French << Weekday::Monday
        << QByteArrayList{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
}

void TestCalendarWriter::weekdayRowStartsOnTheFirstDay() {
    QFETCH(Language, language);
    QFETCH(Weekday, firstDayOfWeek);
    QFETCH(QByteArrayList, names);

    const CFakeColorSource colors;
    const CCalendarWriter writer(Classic(true, firstDayOfWeek, language), colors);
    const QByteArray written = MonthBytes(writer, CMonth(1999, 2));
    // The fragment runs from the opening of the weekday row to the opening of the first row of
    // days. That pins the seven names as neighbours in this order and rules out an eighth cell,
    // such as the empty one that week numbers add.
    QByteArray row = "<tr bgcolor=#FFFFFF align=left>\r\n";
    for (const QByteArray& name : names) {
        row += "<td><font color=#000000><b>" + name + "</b></font></td>\r\n";
    }
    row += "</tr>\r\n<tr align=right>\r\n";
    QVERIFY2(written.contains(row), written.constData());
}

// The links name the neighbours' pages relative to this one, in the month's own words.
void TestCalendarWriter::linksNameTheNeighboursPages() {
    const CFakeColorSource colors;
    const CCalendarWriter writer(Classic(true, Weekday::Monday, Language::French), colors);
    // The links hold the address of this path, so it has to live until the last month that uses it
    // is written.
    const quarnel::CChosenPath pages("/web/year.htm");
    // January puts the previous month in another year: the left link must go to 1998-12 while the
    // right one stays in 1999. The two flags stand for the previous and the next month, in that
    // order.
    const QByteArray both = MonthBytes(writer, CMonth(1999, 1), {&pages, true, true});
    // The literal is split after E9 because a hexadecimal escape takes in as many hex digits as
    // follow it, and the c of cembre is one. The v of vrier is not, so the next literal needs no
    // split there.
    QVERIFY(
        both.contains("<td width=10% align=left><font size=-2><a href='year-1998-12.htm'>"
                      "D\xE9"
                      "cembre 1998</a></font></td>\r\n"));
    QVERIFY(
        both.contains("<td width=10% align=right><font size=-2><a href='year-1999-02.htm'>"
                      "F\xE9vrier 1999</a></font></td>\r\n"));

    // With a flag off, the cell itself is still written, empty, so the title keeps its place
    // between two cells.
    const QByteArray nextOnly = MonthBytes(writer, CMonth(1999, 1), {&pages, false, true});
    QVERIFY(nextOnly.contains("<td width=10% align=left></td>\r\n"));
    QVERIFY(nextOnly.contains("<a href='year-1999-02.htm'>"));

    const QByteArray withoutLinks = MonthBytes(writer, CMonth(1999, 1));
    QVERIFY(withoutLinks.contains("<td width=10% align=left></td>\r\n"));
    QVERIFY(withoutLinks.contains("<td width=10% align=right></td>\r\n"));
}

// Gives five roles texts that occur nowhere else in the page, then looks where they land. The
// contains checks prove the right place and the counts prove there is no second one, so two roles
// swapped in the writer would show.
void TestCalendarWriter::eachRoleColoursItsOwnPlace() {
    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, "PAGEBG");
    colors.Set(ColorRole::MonthForeground, "MONTHF");
    colors.Set(ColorRole::MonthBackground, "MONTHB");
    colors.Set(ColorRole::DayForeground, "DAYFGR");
    colors.Set(ColorRole::DayBackground, "DAYBGR");
    const CCalendarWriter writer(Classic(true, Weekday::Sunday, Language::English), colors);
    const QByteArray month = MonthBytes(writer, CMonth(1999, 2));

    QVERIFY(month.startsWith("<table bgcolor=#MONTHB border=1 width=98% cellpadding=5><tr>\r\n"));
    QVERIFY(month.contains("<td align=center><font color=#MONTHF><big>February 1999</big>"));
    QVERIFY(month.contains("<tr bgcolor=#DAYBGR align=left>\r\n"));
    QCOMPARE(month.count("<td><font color=#DAYFGR><b>"), 7);
    QVERIFY(!month.contains("PAGEBG"));
    // The weekday background stands once because it is set on the row, not on its seven cells.
    QCOMPARE(month.count("MONTHB"), 1);
    QCOMPARE(month.count("MONTHF"), 1);
    QCOMPARE(month.count("DAYBGR"), 1);

    // The page background belongs to the head, which is a separate call; the month above must not
    // have written it.
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(1999, 2), CMonth(1999, 2)); });
    QCOMPARE(head, QByteArray("<html><body bgcolor=#PAGEBG>\r\n"));
}

// The writer puts a # before the colour and passes the text on as it is, neither looking for six
// digits nor escaping the ampersand and the angle brackets.
void TestCalendarWriter::colourTextIsWrittenUnchanged() {
    CFakeColorSource colors;
    colors.Set(ColorRole::MonthBackground, "red & <not six digits>");
    colors.Set(ColorRole::PageBackground, "");
    const CCalendarWriter writer(Classic(true, Weekday::Monday, Language::English), colors);
    const QByteArray month = MonthBytes(writer, CMonth(1999, 2));
    QVERIFY(month.startsWith("<table bgcolor=#red & <not six digits> border=1 width=98%"));
    const QByteArray head = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(1999, 2), CMonth(1999, 2)); });
    QCOMPARE(head, QByteArray("<html><body bgcolor=#>\r\n"));
}

// In a month without notes the two day colours dress the weekday row and nothing else, so leaving
// out that row must leave them out too. The last check looks for a row with a background of its
// own: the rows of days have none.
void TestCalendarWriter::withoutWeekdayRowNoDayColourIsWritten() {
    CFakeColorSource colors;
    colors.Set(ColorRole::DayForeground, "DAYFGR");
    colors.Set(ColorRole::DayBackground, "DAYBGR");
    const CCalendarWriter writer(Classic(false, Weekday::Monday, Language::English), colors);
    const QByteArray month = MonthBytes(writer, CMonth(1999, 2));
    QVERIFY(!month.contains("DAYFGR"));
    QVERIFY(!month.contains("DAYBGR"));
    QVERIFY(!month.contains("<tr bgcolor="));
}

// The writer is set to French, yet head and end hold no words, so the language does not show in
// them.
void TestCalendarWriter::pageHeadAndEnd() {
    const CFakeColorSource colors;
    const CCalendarWriter writer(Classic(true, Weekday::Monday, Language::French), colors);
    QCOMPARE(Written([&](COutputFile& out) {
                 writer.WritePageHead(out, CMonth(1999, 2), CMonth(1999, 2));
             }),
             QByteArray("<html><body bgcolor=#FFFFFF>\r\n"));
    QCOMPARE(Written([&](COutputFile& out) { writer.WritePageEnd(out); }),
             QByteArray("</body></html>\r\n"));
}

// February 1999 from Monday: weeks 5 to 8, each first in its row, and an empty cell above them.
void TestCalendarWriter::weekNumbersAsOneMoreCell() {
    const CFakeColorSource colors;
    quarnel::CGenerationOptions options = Classic(true, Weekday::Monday, Language::English);
    options.m_weekNumbers = true;
    const CCalendarWriter writer(options, colors);
    const QByteArray month = MonthBytes(writer, CMonth(1999, 2));
    // The empty cell comes before Monday, which keeps the names above their own days once the rows
    // below are one cell longer.
    QVERIFY(
        month.contains("<tr bgcolor=#FFFFFF align=left>\r\n<td><br></td>\r\n"
                       "<td><font color=#000000><b>Monday</b>"));
    for (int week = 5; week <= 8; ++week) {
        // The rows begin on days 1, 8, 15 and 22: week 7 gives (7 - 5) * 7 + 1 = 15. Finding that
        // day right behind the week's cell ties the number to its row.
        const int firstDay = (week - 5) * 7 + 1;
        QVERIFY(month.contains("<tr align=right>\r\n<td align=center><font size=-1><i>" +
                               QByteArray::number(week) + "</i></font></td>\r\n<td width=14%><b>" +
                               QByteArray::number(firstDay) + "</b>"));
    }
    // Four rows of days take four numbers; a fifth would mean that another row, such as the
    // weekday row, got one too.
    QCOMPARE(month.count("<i>"), 4);
}

void TestCalendarWriter::notesTakeTheirDaysCells_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("showDayOfWeek");
    QTest::addColumn<Weekday>("firstDayOfWeek");
    QTest::addColumn<QList<int>>("notedDays");
    // 0 holds the notes whole; otherwise they come in blocks of that many days from
    // 1 January 1999, so that a month's days lie in two or three blocks.
    QTest::addColumn<int>("blockDays");
    // With week numbers: each row's, worked out with another calendar library; else empty.
    QTest::addColumn<QList<int>>("weeks");

    QList<int> everyDay;
    for (int day = 1; day <= 31; ++day) {
        everyDay << day;
    }
    QTest::newRow("day 1 after the blank before it")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << true << Weekday::Sunday
        << QList<int>{1} << 0 << QList<int>{};
    QTest::newRow("the last day before six blanks")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << true << Weekday::Sunday
        << QList<int>{28} << 0 << QList<int>{};
    // 6 February is a Saturday and closes the first row with one plain note; the 7th opens the
    // second row with a holiday. A note or a colour that slipped over the row's end would show.
    QTest::newRow("a row's last day and the next row's first")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << true << Weekday::Sunday
        << QList<int>{6, 7} << 0 << QList<int>{};
    QTest::newRow("every day of a month of four full rows")
        << "months/february-1999-monday-first.html" << 1999 << 2 << true << Weekday::Monday
        << everyDay.mid(0, 28) << 0 << QList<int>{};
    QTest::newRow("without the weekday row, the first and last days")
        << "months/february-1999-no-weekday-row.html" << 1999 << 2 << false << Weekday::Monday
        << QList<int>{1, 28} << 0 << QList<int>{};
    QTest::newRow("the 31st alone in a sixth row")
        << "months/august-1999-monday-first.html" << 1999 << 8 << true << Weekday::Monday
        << QList<int>{31} << 0 << QList<int>{};
    // These three are Sundays, the last cells of the first, third and fifth rows, and as odd days
    // they are holidays with a meeting.
    QTest::newRow("a leap day closing a full row")
        << "months/february-2004-monday-first.html" << 2004 << 2 << true << Weekday::Monday
        << QList<int>{1, 15, 29} << 0 << QList<int>{};
    // Blocks of 14 days from 1 January also begin on 15 and 29 January, so the month draws on
    // three of them: 1 to 11, 12 to 25 and 26 to 28 February.
    QTest::newRow("every day, in blocks that begin on the 12th and the 26th of February")
        << "months/february-1999-monday-first.html" << 1999 << 2 << true << Weekday::Monday
        << everyDay.mid(0, 28) << 14 << QList<int>{};
    // 9 August is 220 days after 1 January, 20 blocks of 11, so a block begins there. The 31st, 22
    // days later, begins another.
    QTest::newRow("the days on each side of a block's edge (8 and 9 August)")
        << "months/august-1999-monday-first.html" << 1999 << 8 << true << Weekday::Monday
        << QList<int>{8, 9, 31} << 11 << QList<int>{};
    // The Sunday that opens a row belongs to the week before in ISO numbering: 28 February 1999
    // lies in week 8, yet its row is numbered 9, the week of the Monday after it. Numbers taken
    // from each row's first day would be 4 to 8.
    QTest::newRow("week numbers: a row's last day and the next row's first, Sunday first")
        << "months/february-1999-sunday-first.html" << 1999 << 2 << true << Weekday::Sunday
        << QList<int>{6, 7} << 0 << QList<int>{5, 6, 7, 8, 9};
    QTest::newRow("week numbers: every day, in blocks")
        << "months/february-1999-monday-first.html" << 1999 << 2 << true << Weekday::Monday
        << everyDay.mid(0, 28) << 14 << QList<int>{5, 6, 7, 8};
    QTest::newRow("week numbers without the weekday row")
        << "months/february-1999-no-weekday-row.html" << 1999 << 2 << false << Weekday::Monday
        << QList<int>{1, 28} << 0 << QList<int>{5, 6, 7, 8};
    // 1 August, a Sunday, ends week 30 and is the one day in its row; the 2nd starts week 31.
    QTest::newRow("week numbers: the 31st alone in a sixth row")
        << "months/august-1999-monday-first.html" << 1999 << 8 << true << Weekday::Monday
        << QList<int>{31} << 0 << QList<int>{30, 31, 32, 33, 34, 35};
    // The list still holds notes for 31 January and 1 March, so this shows the neighbours' notes
    // staying out of a month that has none.
    QTest::newRow("week numbers of a month without notes")
        << "months/february-2004-monday-first.html" << 2004 << 2 << true << Weekday::Monday
        << QList<int>{} << 0 << QList<int>{5, 6, 7, 8, 9};
}

// The page of a month with notes is the hand-checked page without them, each noted day's
// cell replaced by its cell with the notes; notes of the days around the month stay out.
// With week numbers, each row begins with its week's cell, under an empty one in the
// weekday row.
void TestCalendarWriter::notesTakeTheirDaysCells() {
    QFETCH(QString, fixture);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, showDayOfWeek);
    QFETCH(Weekday, firstDayOfWeek);
    QFETCH(QList<int>, notedDays);
    QFETCH(int, blockDays);
    QFETCH(QList<int>, weeks);

    const CMonth shown(year, month);
    // These two go in ahead of the month's own notes, so the list is not in order of days, and the
    // page must come out right all the same.
    std::vector<quarnel::CDayNote> list = {
        Note(shown.FirstPlace() - 1, -1, true, "", "Day before"),
        Note(shown.FirstPlace() + shown.Days(), -1, false, "", "Day after")};
    QByteArray expected = Fixture(fixture);
    for (const int day : notedDays) {
        const std::vector<quarnel::CDayNote> notes = NotesOfDay(shown, day);
        list.insert(list.end(), notes.begin(), notes.end());
        const QByteArray plain =
            "<td width=14%><b>" + QByteArray::number(day) + "</b><p><br></p></td>\r\n";
        // The replace below changes each match it finds and is silent when there is none, so the
        // count is checked first. The bold marks around the number keep day 1 from matching day
        // 11.
        QCOMPARE(expected.count(plain), 1);
        expected.replace(plain, NotedCell(day));
    }
    // The list of weeks stands for the option as well: when it is empty, the expected page gets no
    // week cells and the writer is told to write none.
    if (!weeks.isEmpty()) {
        const QByteArray weekdayRow = "<tr bgcolor=#FFFFFF align=left>\r\n";
        QCOMPARE(expected.count(weekdayRow), showDayOfWeek ? 1 : 0);
        expected.replace(weekdayRow, weekdayRow + "<td><br></td>\r\n");
        const QByteArray row = "<tr align=right>\r\n";
        // There must be one number for each row of days. With more numbers than rows, indexOf
        // would give -1 and the cell would land in the wrong place.
        QCOMPARE(expected.count(row), weeks.size());
        qsizetype at = 0;
        for (const int week : weeks) {
            // Step past the row's opening, put the cell there, then step past the cell, so that
            // the next search finds the following row.
            at = expected.indexOf(row, at) + row.size();
            const QByteArray cell = "<td align=center><font size=-1><i>" +
                                    QByteArray::number(week) + "</i></font></td>\r\n";
            expected.insert(at, cell);
            at += cell.size();
        }
    }
    const long long from = CMonth(1999, 1).FirstPlace();
    // December has 31 days, so adding 30 gives its last one; the span takes in both years the
    // table uses, 1999 and 2004.
    const long long to = CMonth(2004, 12).FirstPlace() + 30;
    // The expected page is the same for both forms: how the notes arrive must not show in the
    // bytes.
    const quarnel::CDayNotes notes =
        blockDays == 0
            ? quarnel::CDayNotes(list)
            : quarnel::CDayNotes(std::make_shared<CListSource>(list), from, to, blockDays);
    const CFakeColorSource colors;
    quarnel::CGenerationOptions options = Classic(showDayOfWeek, firstDayOfWeek, Language::English);
    options.m_weekNumbers = !weeks.isEmpty();
    // The writer is given the address of the notes, so they stay in scope until the month is
    // written.
    const CCalendarWriter writer(options, colors, &notes);
    const QByteArray actual = MonthBytes(writer, shown);
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
}

// This main makes no application object, and the tests do without one. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCalendarWriter)
#include "tst_calendarwriter.moc"
