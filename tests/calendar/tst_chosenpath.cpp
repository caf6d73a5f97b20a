/*
 * Checks how CChosenPath takes apart the path chosen for a calendar and builds from it the names
 * of the month and year pages and the links to them. Page names keep the folder and the path's own
 * letters, while link targets drop the folder and percent-escape the bytes that a link cannot hold
 * as they are. Paths go in as UTF-8 and results are compared as bytes. The cases stand in tables,
 * path against expected text, and the test bodies just make the calls.
 */
#include "calendar/ChosenPath.h"
#include "tests/support/Bytes.h"

#include <QTest>

#include <string>

using quarnel::CChosenPath;

namespace {

using quarnel::test::Bytes;

// Leaves the fill character at its default, which the rows for years below 1000 show to be a
// space; yearFill uses the constructor that takes a fill.
CChosenPath Chosen(const QByteArray& utf8) {
    return CChosenPath(utf8.toStdString());
}

}  // namespace

class TestChosenPath : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void monthPage_data();
    void monthPage();
    void linkTarget_data();
    void linkTarget();
    void escaping_data();
    void escaping();
    void yearFill_data();
    void yearFill();
};

// The folder keeps its separator, but the dot before the extension belongs to neither part.
// Whoever joins the parts again has to add the dot, and only when there is an extension.
void TestChosenPath::split_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("directory");
    QTest::addColumn<QByteArray>("baseName");
    QTest::addColumn<QByteArray>("extension");

    QTest::newRow("folder keeps its trailing separator")
        << QByteArray("/web/year.htm") << QByteArray("/web/") << QByteArray("year")
        << QByteArray("htm");
    QTest::newRow("only the last dot starts the extension")
        << QByteArray("/web/my.year.html") << QByteArray("/web/") << QByteArray("my.year")
        << QByteArray("html");
    QTest::newRow("no extension") << QByteArray("/web/year") << QByteArray("/web/")
                                  << QByteArray("year") << QByteArray("");
    // The search for the dot has to stop at the last separator, or this path would split into /web
    // and d/year.
    QTest::newRow("a dot in the folder is not an extension")
        << QByteArray("/web.d/year") << QByteArray("/web.d/") << QByteArray("year")
        << QByteArray("");
    QTest::newRow("a name without folder")
        << QByteArray("year.htm") << QByteArray("") << QByteArray("year") << QByteArray("htm");
    QTest::newRow("a trailing separator leaves no file name")
        << QByteArray("/web/") << QByteArray("/web/") << QByteArray("") << QByteArray("");
    // The literals break after A9 because the e that follows is a hex digit and would be read into
    // the escape.
    QTest::newRow("non-ASCII letters stay as UTF-8")
        << QByteArray(
               "/ann\xC3\xA9"
               "e/calendrier.htm")
        << QByteArray(
               "/ann\xC3\xA9"
               "e/")
        << QByteArray("calendrier") << QByteArray("htm");
#ifdef _WIN32
    // The backslash is a folder separator on Windows, while on other systems it can be part of a
    // file name, so this row is compiled for Windows alone.
    QTest::newRow("drive and backslashes")
        << QByteArray("D:\\web\\year.htm") << QByteArray("D:\\web\\") << QByteArray("year")
        << QByteArray("htm");
#endif
}

void TestChosenPath::split() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, directory);
    QFETCH(QByteArray, baseName);
    QFETCH(QByteArray, extension);

    const CChosenPath chosen = Chosen(path);
    QCOMPARE(Bytes(chosen.FullPath()), path);
    QCOMPARE(Bytes(chosen.Directory()), directory);
    QCOMPARE(Bytes(chosen.BaseName()), baseName);
    QCOMPARE(Bytes(chosen.Extension()), extension);
}

// A month page is the folder and name, a hyphen, the year in four places, a hyphen, the month in
// two places, then the dot and extension. The month is filled with a zero even where the year is
// filled with a space: year 100, month 1 ends in 100-01.
void TestChosenPath::monthPage_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("page");

    QTest::newRow("month with a leading zero")
        << QByteArray("/web/year.htm") << 1999 << 1 << QByteArray("/web/year-1999-01.htm");
    QTest::newRow("two-digit month")
        << QByteArray("/web/year.htm") << 2000 << 12 << QByteArray("/web/year-2000-12.htm");
    QTest::newRow("year below 1000 right-aligned with a space")
        << QByteArray("/web/year.htm") << 999 << 12 << QByteArray("/web/year- 999-12.htm");
    QTest::newRow("year 100 with a space")
        << QByteArray("/web/year.htm") << 100 << 1 << QByteArray("/web/year- 100-01.htm");
    QTest::newRow("no extension, no trailing dot")
        << QByteArray("/web/year") << 1999 << 1 << QByteArray("/web/year-1999-01");
    QTest::newRow("the page keeps the name's own letters") << QByteArray(
                                                                  "/web/ann\xC3\xA9"
                                                                  "e's #1.html")
                                                           << 2000 << 2
                                                           << QByteArray(
                                                                  "/web/ann\xC3\xA9"
                                                                  "e's #1-2000-02.html");
}

void TestChosenPath::monthPage() {
    QFETCH(QByteArray, path);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, page);
    // AppendMonthPage adds to the string it is given, so the test starts from a new one to see the
    // page alone.
    std::string written;
    Chosen(path).AppendMonthPage(written, year, month);
    QCOMPARE(Bytes(written), page);
}

// Month pages keep the chosen path's folder, so they lie side by side and a link from one to
// another needs the file name alone.
void TestChosenPath::linkTarget_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("relative to the linking page")
        << QByteArray("/web/year.htm") << 1999 << 11 << QByteArray("year-1999-11.htm");
    QTest::newRow("year below 1000 keeps its space")
        << QByteArray("/web/year.htm") << 999 << 12 << QByteArray("year- 999-12.htm");
    QTest::newRow("no extension, no trailing dot")
        << QByteArray("/web/year") << 1999 << 2 << QByteArray("year-1999-02");
    // The accented letter is two bytes in UTF-8 and so becomes two escapes, %C3%A9; the plain e
    // after it and the space stay.
    QTest::newRow("quote and hash escaped, UTF-8 bytes escaped")
        << QByteArray(
               "/web/ann\xC3\xA9"
               "e's #1.html")
        << 2000 << 2 << QByteArray("ann%C3%A9e%27s %231-2000-02.html");
}

void TestChosenPath::linkTarget() {
    QFETCH(QByteArray, path);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, target);
    QCOMPARE(Bytes(Chosen(path).LinkTarget(year, month)), target);
}

// Escaping turns a byte into a percent sign and two capital hex digits; what needs no escape
// passes through unchanged.
void TestChosenPath::escaping_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    // The month pages write a link's target between single quotes, so a bare one would cut the
    // target short.
    QTest::newRow("single quote would end the attribute")
        << QByteArray("a'b") << QByteArray("a%27b");
    QTest::newRow("double quote") << QByteArray("a\"b") << QByteArray("a%22b");
    QTest::newRow("ampersand") << QByteArray("a&b") << QByteArray("a%26b");
    QTest::newRow("less-than") << QByteArray("a<b") << QByteArray("a%3Cb");
    QTest::newRow("greater-than") << QByteArray("a>b") << QByteArray("a%3Eb");
    QTest::newRow("hash would start a fragment") << QByteArray("a#b") << QByteArray("a%23b");
    // The percent signs that escaping brings in are not escaped again: the result is 100%25, not
    // 100%2525.
    QTest::newRow("percent would start an escape") << QByteArray("100%") << QByteArray("100%25");
    QTest::newRow("question mark would start a query") << QByteArray("a?b") << QByteArray("a%3Fb");
    QTest::newRow("tab is a control character") << QByteArray("a\tb") << QByteArray("a%09b");
    QTest::newRow("line feed is a control character") << QByteArray("a\nb") << QByteArray("a%0Ab");
    // 1F is the last control character below the space and 7F, in the next row, the one after the
    // printable ASCII characters, so the two rows pin both edges. The literals are split because b
    // is a hex digit.
    QTest::newRow("unit separator is a control character") << QByteArray(
                                                                  "a\x1F"
                                                                  "b")
                                                           << QByteArray("a%1Fb");
    QTest::newRow("delete is a control character") << QByteArray(
                                                          "a\x7F"
                                                          "b")
                                                   << QByteArray("a%7Fb");
    // FF cannot occur in UTF-8 and is escaped like the rest: the function looks at single bytes,
    // not at characters.
    QTest::newRow("every byte above 0x7F, in capitals")
        << QByteArray("\xC3\xA9\xE2\x82\xAC\xFF") << QByteArray("%C3%A9%E2%82%AC%FF");
    // Links to years filled with a space rely on this: they hold the same space as the file's
    // name.
    QTest::newRow("space stays") << QByteArray("year- 999-12.htm")
                                 << QByteArray("year- 999-12.htm");
    // Left bare, the colon would make a browser take agenda for the scheme of an absolute address
    // instead of the start of a file name.
    QTest::newRow("colon would start a scheme")
        << QByteArray("agenda: 2024") << QByteArray("agenda%3A 2024");
    QTest::newRow("backslash is a folder separator to a browser")
        << QByteArray("a\\b") << QByteArray("a%5Cb");
    // The slash stays too, so it is not the escaping that takes the folder out of a link target.
    QTest::newRow("other punctuation stays")
        << QByteArray("!$()*+,-.;=@[]^_`{|}~/") << QByteArray("!$()*+,-.;=@[]^_`{|}~/");
    QTest::newRow("letters and digits stay") << QByteArray("AZaz09") << QByteArray("AZaz09");
    QTest::newRow("empty stays empty") << QByteArray("") << QByteArray("");
}

void TestChosenPath::escaping() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(Bytes(CChosenPath::EscapeLinkTarget(text.toStdString())), escaped);
}

// The modern pages pad a short year with zeros, in the file's name and in links to it alike;
// a month of 0 stands for the year's own page.
void TestChosenPath::yearFill_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<char>("fill");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("year 100 padded with zeros")
        << QByteArray("/web/cal.html") << '0' << 100 << 1 << QByteArray("/web/cal-0100-01.html")
        << QByteArray("cal-0100-01.html");
    QTest::newRow("year 999 padded with one zero")
        << QByteArray("/web/cal.html") << '0' << 999 << 12 << QByteArray("/web/cal-0999-12.html")
        << QByteArray("cal-0999-12.html");
    QTest::newRow("a four-digit year takes no fill")
        << QByteArray("/web/cal.html") << '0' << 2026 << 3 << QByteArray("/web/cal-2026-03.html")
        << QByteArray("cal-2026-03.html");
    QTest::newRow("year page of a four-digit year")
        << QByteArray("/web/cal.html") << '0' << 2026 << 0 << QByteArray("/web/cal-2026.html")
        << QByteArray("cal-2026.html");
    QTest::newRow("year page padded with zeros")
        << QByteArray("/web/cal.html") << '0' << 100 << 0 << QByteArray("/web/cal-0100.html")
        << QByteArray("cal-0100.html");
    QTest::newRow("year page keeps a space fill, escaped in its link")
        << QByteArray("/web/cal.html") << ' ' << 100 << 0 << QByteArray("/web/cal- 100.html")
        << QByteArray("cal- 100.html");
    // Here the two texts part: the file's name keeps the hash, while the link holds %23, and
    // neither ends in a dot.
    QTest::newRow("year page without an extension, name escaped")
        << QByteArray("/web/my #cal") << '0' << 2026 << 0 << QByteArray("/web/my #cal-2026")
        << QByteArray("my %23cal-2026");
}

void TestChosenPath::yearFill() {
    QFETCH(QByteArray, path);
    QFETCH(char, fill);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, target);
    // The fill goes to the year; the month keeps its leading zero whatever the fill is.
    const CChosenPath chosen(path.toStdString(), fill);
    std::string written;
    std::string link;
    // A month of 0 is a mark in the table and is not passed on: it picks the calls for the year's
    // page.
    if (month == 0) {
        chosen.AppendYearPage(written, year);
        chosen.AppendYearLinkTarget(link, year);
    } else {
        // Name and link come from one object and so share one fill. If they padded the year
        // differently, the link would point to a file of another name.
        chosen.AppendMonthPage(written, year, month);
        chosen.AppendLinkTarget(link, year, month);
    }
    QCOMPARE(Bytes(written), page);
    QCOMPARE(Bytes(link), target);
}

// The tests handle strings alone and need no application object, so this main makes none.
QTEST_APPLESS_MAIN(TestChosenPath)
#include "tst_chosenpath.moc"
