/*
 * Checks how program arguments become a run request, a help or version action, or a one-line usage
 * error. Most tests are pairs: a _data slot fills a table, and the slot of the same name builds a
 * CCommandLine from a row's arguments and compares what its getters return. Expected requests
 * start from one set of defaults that rows alter, so a row also proves that an option leaves the
 * other fields alone. Further tests hold the option list, the example values, the offered words
 * and the help text together. The last one carries a parsed request on into CRunAssembly to see
 * the locale data it yields.
 */
#include "cli/CommandLine.h"
#include "run/RunAssembly.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeColorSource.h"
#include "tests/support/RunRequestText.h"

#include <QStringList>
#include <QTest>

#include <climits>
#include <string>
#include <vector>

using quarnel::CCommandLine;
using quarnel::CRunRequest;
using quarnel::CWeekStart;
using quarnel::Weekday;
using quarnel::test::Bytes;

// QTest keeps table cells by their meta-type, so these types are declared to Qt before they serve
// as columns and in QFETCH.
Q_DECLARE_METATYPE(quarnel::CRunRequest)
Q_DECLARE_METATYPE(quarnel::CCommandLine::Action)
Q_DECLARE_METATYPE(quarnel::CCommandLine::Verbosity)

namespace {

// The main dialog's defaults as the dialog shows them: December 1998 to January 2000, French,
// the style's own first weekday, the weekday row, one page per month with links; OUTPUT
// out.html.
CRunRequest DialogDefaults() {
    CRunRequest request;
    // The two ends lie in different years and have different months, so a row that sets one end
    // shows at once if the other was touched.
    request.fromMonth = 12;
    request.fromYear = 1998;
    request.toMonth = 1;
    request.toYear = 2000;
    request.style = quarnel::PageStyle::Classic;
    request.languageTag = "fr";
    // Null means that no first weekday was asked for. That differs from a CWeekStart with its flag
    // set, which asks for the locale's day.
    request.weekStart = std::nullopt;
    request.weekdayRow = true;
    request.weekNumbers = false;
    request.layout = quarnel::Layout::FilePerMonth;
    request.links = true;
    // Calendar files are read leniently, and a private event shows nothing of itself.
    request.strict = false;
    request.privateEvents = quarnel::PrivateEvents::Hide;
    request.markToday = false;
    request.outputPath = "out.html";
    return request;
}

// A weekday named outright: the flag that asks for the locale's own day is off.
CWeekStart On(Weekday day) {
    return {false, day};
}

// Converts to UTF-8, the form in which the request holds its texts. No program name goes in front,
// so the first string is already an argument and an empty list means no arguments at all.
std::vector<std::string> Arguments(const QStringList& list) {
    std::vector<std::string> arguments;
    for (const QString& argument : list) {
        arguments.push_back(argument.toStdString());
    }
    return arguments;
}

}  // namespace

// QTest runs the private slots in the order declared here and calls a slot once per row when a
// partner named with _data exists. The slots without such a partner run once and loop over their
// cases themselves.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void generate_data();
    void generate();
    void usageError_data();
    void usageError();
    void request_data();
    void request();
    void openIsAskedForOnly_data();
    void openIsAskedForOnly();
    void eventFilesInOrder_data();
    void eventFilesInOrder();
    void verbosity_data();
    void verbosity();
    void equalsForm_data();
    void equalsForm();
    void everyValuedOptionHasAnEqualsRow();
    void offeredWordsAreTaken();
    void helpNamesEveryOption();
    void modernLocales_data();
    void modernLocales();
};

void tst_CommandLine::generate_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CRunRequest>("expected");
    QTest::addColumn<QByteArray>("settings");

    using Change = void (*)(CRunRequest&);
    // Each row gets a fresh copy of the defaults, and its change edits that copy, so a row spells
    // out just what its arguments alter. Change is a plain function pointer, which means the
    // lambdas handed in can capture nothing. The settings cell stays empty unless a row names a
    // file.
    const auto row = [](const char* rule, const QStringList& arguments, Change change,
                        const QByteArray& settings = {}) {
        CRunRequest expected = DialogDefaults();
        change(expected);
        QTest::newRow(rule) << arguments << expected << settings;
    };
    // For rows whose arguments must end in exactly the default request.
    const Change none = [](CRunRequest&) {};

    row("OUTPUT alone takes the dialog's defaults", {"out.html"}, none);
    // The end stays at January 2000, so the range now runs backwards. That is still a Generate
    // request here: the order of the two ends is not judged while the arguments are read.
    row("--from sets the first month", {"--from", "2001-03", "out.html"}, [](CRunRequest& r) {
        r.fromYear = 2001;
        r.fromMonth = 3;
    });
    row("--to sets the last month", {"--to", "2002-11", "out.html"}, [](CRunRequest& r) {
        r.toYear = 2002;
        r.toMonth = 11;
    });
    // 99 means the year 99; no century is added.
    row("a two-digit year is kept as typed, as in the year box", {"--from", "99-12", "out.html"},
        [](CRunRequest& r) {
            r.fromYear = 99;
            r.fromMonth = 12;
        });
    // The numbers stay Persian in the request: 1403 is not converted to a Gregorian year. The
    // modern style is named because the classic one refuses this calendar, as a row of usageError
    // shows.
    row("--calendar counts the range in that calendar's years",
        {"--calendar", "persian", "--from", "1403-01", "--to", "1403-12", "--style", "modern",
         "out.html"},
        [](CRunRequest& r) {
            r.calendar = "persian";
            r.style = quarnel::PageStyle::Modern;
            r.fromYear = r.toYear = 1403;
            r.fromMonth = 1;
            r.toMonth = 12;
        });
    // 5784 leaves 8 when divided by 19, and the eighth year of the Hebrew cycle is a leap year, so
    // month 13 exists. The start is not given and keeps its default numbers, 1998 and 12.
    row("a leap year of the Hebrew calendar has a month 13",
        {"--calendar=hebrew", "--style=modern", "--to", "5784-13", "out.html"}, [](CRunRequest& r) {
            r.calendar = "hebrew";
            r.style = quarnel::PageStyle::Modern;
            r.toYear = 5784;
            r.toMonth = 13;
        });
    // A year without a month gets its last month from the chosen calendar, so the end is 13 here
    // and not a fixed 12.
    row("--year in the Hebrew calendar runs to a leap year's 13th month",
        {"--calendar", "hebrew", "--style", "modern", "--year", "5784", "out.html"},
        [](CRunRequest& r) {
            r.calendar = "hebrew";
            r.style = quarnel::PageStyle::Modern;
            r.fromYear = r.toYear = 5784;
            r.fromMonth = 1;
            r.toMonth = 13;
        });
    // 5785 is the ninth year of the 19-year cycle, a common one, so the same completion stops at
    // 12. Together with the row above this shows that the year is looked at, not just the
    // calendar's name.
    row("--to a common Hebrew year ends in its 12th month",
        {"--calendar", "hebrew", "--style", "modern", "--to", "5785", "out.html"},
        [](CRunRequest& r) {
            r.calendar = "hebrew";
            r.style = quarnel::PageStyle::Modern;
            r.toYear = 5785;
            r.toMonth = 12;
        });
    // The request keeps the word locale instead of the calendar it leads to, while the range is
    // given in years of the Persian language's own calendar.
    row("--calendar locale is the language's own",
        {"--calendar", "locale", "--style", "modern", "--language", "fa", "--from", "1403-01",
         "--to", "1403-02", "out.html"},
        [](CRunRequest& r) {
            r.calendar = "locale";
            r.style = quarnel::PageStyle::Modern;
            r.languageTag = "fa";
            r.fromYear = r.toYear = 1403;
            r.fromMonth = 1;
            r.toMonth = 2;
        });
    // The second calendar does not change how the range is counted: both ends keep their default
    // Gregorian numbers.
    row("--second-calendar on the Gregorian months",
        {"--second-calendar", "islamic-umalqura", "--style", "modern", "out.html"},
        [](CRunRequest& r) {
            r.secondCalendar = "islamic-umalqura";
            r.style = quarnel::PageStyle::Modern;
        });
    row("a month may lack its leading zero", {"--to", "2000-1", "out.html"}, [](CRunRequest& r) {
        r.toYear = 2000;
        r.toMonth = 1;
    });
    // The last dash, not the first, parts year and month: -5-03 gives -5 and 03. Splitting at the
    // first would leave no year at all.
    row("a negative year splits at the last dash", {"--from", "-5-03", "out.html"},
        [](CRunRequest& r) {
            r.fromYear = -5;
            r.fromMonth = 3;
        });
    // The part before the dash is " 1999 " with its blanks, which the year parser skips on both
    // sides.
    row("blanks around the year are read as the year box reads them",
        {"--from", " 1999 -05", "out.html"}, [](CRunRequest& r) {
            r.fromYear = 1999;
            r.fromMonth = 5;
        });
    // The year becomes INT_MAX without an error, and the month after the dash is still read, since
    // the split comes before the clamping.
    row("a year past 32 bits is clamped as the year box clamps it",
        {"--to", "99999999999-06", "out.html"}, [](CRunRequest& r) {
            r.toYear = INT_MAX;
            r.toMonth = 6;
        });
    // 27 zeros and 1999 make 31 characters, the longest year text accepted. The rows of usageError
    // with 28 zeros show the refusal one character later.
    row("a year as long as the year box takes is read",
        {"--from", QByteArray(27, '0') + "1999-05", "out.html"}, [](CRunRequest& r) {
            r.fromYear = 1999;
            r.fromMonth = 5;
        });
    row("a value may follow an equals sign", {"--from=1999-05", "out.html"}, [](CRunRequest& r) {
        r.fromYear = 1999;
        r.fromMonth = 5;
    });
    // The completed month depends on the end: a bare year means month 1 for --from, and the year's
    // last month for --to.
    row("--from YEAR begins in its January", {"--from", "2026", "out.html"}, [](CRunRequest& r) {
        r.fromYear = 2026;
        r.fromMonth = 1;
    });
    row("--to YEAR ends in its December", {"--to", "2026", "out.html"}, [](CRunRequest& r) {
        r.toYear = 2026;
        r.toMonth = 12;
    });
    row("--year is January to December of one year", {"--year", "2026", "out.html"},
        [](CRunRequest& r) {
            r.fromYear = 2026;
            r.fromMonth = 1;
            r.toYear = 2026;
            r.toMonth = 12;
        });
    // Options take effect from left to right. --year sets all four range fields, then --to
    // replaces the end, leaving January to June 2026.
    row("a later --to narrows a --year", {"--year", "2026", "--to", "2026-06", "out.html"},
        [](CRunRequest& r) {
            r.fromYear = 2026;
            r.fromMonth = 1;
            r.toYear = 2026;
            r.toMonth = 6;
        });
    // The same rule the other way round: the later --year overwrites both ends, so nothing of 1999
    // or 2030 is left.
    row("a later --year wins over --from and --to",
        {"--from", "1999-05", "--to", "2030-02", "--year=2001", "out.html"}, [](CRunRequest& r) {
            r.fromYear = 2001;
            r.fromMonth = 1;
            r.toYear = 2001;
            r.toMonth = 12;
        });
    row("a year alone is read as the year box reads it", {"--from", " 99 ", "out.html"},
        [](CRunRequest& r) {
            r.fromYear = 99;
            r.fromMonth = 1;
        });
    // A dash at the very front is a sign, not the split: -03 is the year -3, completed with month
    // 12. Contrast -5-03 above, which has a second dash.
    row("a negative year alone keeps its sign", {"--to", "-03", "out.html"}, [](CRunRequest& r) {
        r.toYear = -3;
        r.toMonth = 12;
    });
    row("--language en chooses English", {"--language", "en", "out.html"},
        [](CRunRequest& r) { r.languageTag = "en"; });
    row("language words ignore case", {"--language", "EN", "out.html"},
        [](CRunRequest& r) { r.languageTag = "en"; });
    // French is the default, so the unchanged request is right only if the second value replaced
    // en.
    row("the last of a repeated option wins", {"--language", "en", "--language", "fr", "out.html"},
        none);
    // Underscore and lower case are accepted, but the request holds pt-BR, so later steps meet one
    // spelling.
    row("a language tag is taken in its normal form",
        {"--style", "modern", "--language", "pt_br", "out.html"}, [](CRunRequest& r) {
            r.style = quarnel::PageStyle::Modern;
            r.languageTag = "pt-BR";
        });
    row("--week-start sunday puts Sunday first", {"--week-start", "sunday", "out.html"},
        [](CRunRequest& r) { r.weekStart = On(Weekday::Sunday); });
    // Monday is now stated, which is not the same request as the default null, and nothing of the
    // earlier Sunday remains.
    row("--week-start monday puts Monday first",
        {"--week-start", "sunday", "--week-start", "monday", "out.html"},
        [](CRunRequest& r) { r.weekStart = On(Weekday::Monday); });
    row("--week-start takes any weekday", {"--week-start", "Friday", "out.html"},
        [](CRunRequest& r) { r.weekStart = On(Weekday::Friday); });
    row("--style modern chooses the modern pages", {"--style", "modern", "out.html"},
        [](CRunRequest& r) { r.style = quarnel::PageStyle::Modern; });
    // Ends on the default style again, so no field changes; both spellings must be accepted for
    // the action to be Generate.
    row("style words ignore case", {"--style", "MODERN", "--style", "Classic", "out.html"}, none);
    // The style remains Classic in the request: choosing the PDF format does not switch it.
    row("--format pdf chooses one PDF document", {"--format", "pdf", "out.pdf"},
        [](CRunRequest& r) {
            r.format = quarnel::OutputFormat::Pdf;
            r.outputPath = "out.pdf";
        });
    row("format words ignore case", {"--format", "PDF", "--format", "Html", "out.html"}, none);
    // The classic style by itself refuses languages other than en and fr. Here the style is still
    // Classic, and it is the format that lets ja through.
    row("a PDF takes any language, as the modern style does",
        {"--format", "pdf", "--language", "ja", "out.pdf"}, [](CRunRequest& r) {
            r.format = quarnel::OutputFormat::Pdf;
            r.languageTag = "ja";
            r.outputPath = "out.pdf";
        });
    row("a built-in language in the modern style",
        {"--language", "en", "--style", "modern", "out.html"}, [](CRunRequest& r) {
            r.style = quarnel::PageStyle::Modern;
            r.languageTag = "en";
        });
    // The flag is what matters after the last option: it must be set even though a weekday was
    // named before. The weekday beside it is expected to be Monday.
    row("--week-start locale after a weekday asks for the locale's",
        {"--style", "modern", "--language", "fa", "--week-start", "monday", "--week-start",
         "locale", "out.html"},
        [](CRunRequest& r) {
            r.style = quarnel::PageStyle::Modern;
            r.languageTag = "fa";
            r.weekStart = CWeekStart{true, Weekday::Monday};
        });
    // Persian weeks begin on Saturday, as modernLocales shows, yet the named Sunday stays in the
    // request and is not replaced by the locale's day.
    row("a weekday named in the modern style is kept",
        {"--style", "modern", "--language", "fa", "--week-start", "sunday", "out.html"},
        [](CRunRequest& r) {
            r.style = quarnel::PageStyle::Modern;
            r.languageTag = "fa";
            r.weekStart = On(Weekday::Sunday);
        });
    row("--week-numbers adds the week column", {"--week-numbers", "out.html"},
        [](CRunRequest& r) { r.weekNumbers = true; });
    row("--no-weekdays leaves out the weekday row", {"--no-weekdays", "out.html"},
        [](CRunRequest& r) { r.weekdayRow = false; });
    row("--one-file writes one file", {"--one-file", "out.html"},
        [](CRunRequest& r) { r.layout = quarnel::Layout::OneFile; });
    row("--no-links drops the links", {"--no-links", "out.html"},
        [](CRunRequest& r) { r.links = false; });
    row("options may follow OUTPUT", {"out.html", "--one-file"},
        [](CRunRequest& r) { r.layout = quarnel::Layout::OneFile; });
    // The count must come as one of the plain numbers that are accepted; usageError shows 5 and
    // the spelling 06 refused.
    row("--months-per-sheet takes a count a sheet can be divided by",
        {"--months-per-sheet=12", "out.html"}, [](CRunRequest& r) { r.monthsPerSheet = 12; });
    row("--paper in any case", {"--paper", "A3", "out.html"},
        [](CRunRequest& r) { r.paper = quarnel::Paper::A3; });
    row("--time-zone is kept as typed", {"--time-zone", "America/New_York", "out.html"},
        [](CRunRequest& r) { r.timeZone = "America/New_York"; });
    row("--feed asks for the feed files", {"--feed", "out.html"},
        [](CRunRequest& r) { r.feed = true; });
    // The escaped blank must survive: decoding %20 here would change the address that is written
    // out later.
    row("--site-url is kept as typed", {"--site-url=https://example.org/a%20b/", "out.html"},
        [](CRunRequest& r) { r.siteUrl = "https://example.org/a%20b/"; });
    row("--fragment asks for the months alone", {"--style", "modern", "--fragment", "out.html"},
        [](CRunRequest& r) {
            r.style = quarnel::PageStyle::Modern;
            r.fragment = true;
        });
    row("--strict makes every left-out line an error", {"--strict", "out.html"},
        [](CRunRequest& r) { r.strict = true; });
    row("--private busy shows private events as busy time", {"--private", "busy", "out.html"},
        [](CRunRequest& r) { r.privateEvents = quarnel::PrivateEvents::Busy; });
    row("--private show shows private events whole", {"--private=SHOW", "out.html"},
        [](CRunRequest& r) { r.privateEvents = quarnel::PrivateEvents::Show; });
    // The first value moves away from the default and the second returns to it, so this fails if
    // hide is accepted but has no effect.
    row("--private hide is the default said aloud",
        {"--private", "show", "--private", "hide", "out.html"}, none);
    row("--today adds the script that marks the reader's date", {"--today", "out.html"},
        [](CRunRequest& r) { r.markToday = true; });
    // Sets many options together to show that they do not disturb one another. --fragment is
    // absent because it is refused beside --year-pages, and --year because it would compete with
    // --from and --to.
    row("every option at once",
        {"--from",
         "2024-01",
         "--to",
         "2024-12",
         "--language",
         "en",
         "--week-start",
         "sunday",
         "--no-weekdays",
         "--one-file",
         "--no-links",
         "--style",
         "modern",
         "--week-numbers",
         "--events",
         "a.ics",
         "--holidays",
         "b.ics",
         "--time-zone",
         "UTC",
         "--strict",
         "--private",
         "busy",
         "--today",
         "--calendar",
         "Persian",
         "--second-calendar",
         "gregorian",
         "--year-pages",
         "--months-per-sheet",
         "6",
         "--paper",
         "Letter",
         "--landscape",
         "--feed",
         "--site-url",
         "https://example.org/cal/",
         "out.html"},
        [](CRunRequest& r) {
            // This replaces the whole request instead of editing the defaults. Members not named
            // here, such as format and fragment, take the initial values of CRunRequest itself.
            // Designated initialisers must follow the order in which the members are declared, so
            // a member moved in the struct has to move here too.
            r = {.fromMonth = 1,
                 .fromYear = 2024,
                 .toMonth = 12,
                 .toYear = 2024,
                 .style = quarnel::PageStyle::Modern,
                 .languageTag = "en",
                 .weekStart = On(Weekday::Sunday),
                 .weekdayRow = false,
                 .weekNumbers = true,
                 .calendar = "persian",
                 .secondCalendar = "gregorian",
                 .layout = quarnel::Layout::OneFile,
                 .links = false,
                 .monthsPerSheet = 6,
                 .paper = quarnel::Paper::Letter,
                 .landscape = true,
                 .yearPages = true,
                 .eventFiles = {{"a.ics", false}, {"b.ics", true}},
                 .strict = true,
                 .privateEvents = quarnel::PrivateEvents::Busy,
                 .timeZone = "UTC",
                 .markToday = true,
                 .feed = true,
                 .siteUrl = "https://example.org/cal/",
                 .outputPath = "out.html"};
        });
    // The settings file is not part of the request but has a getter of its own, so the request
    // stays unchanged and the name goes in the fourth argument.
    row("--settings names the colour scheme's file", {"--settings", "colors.ini", "out.html"}, none,
        "colors.ini");
    // The same text appears twice with two meanings: before the double dash it is an option, after
    // it the OUTPUT name.
    row("after -- an OUTPUT may begin with a dash", {"--one-file", "--", "--one-file"},
        [](CRunRequest& r) {
            r.layout = quarnel::Layout::OneFile;
            r.outputPath = "--one-file";
        });
    // --one-file is needed here, because the default of one file per month cannot go to the
    // standard output.
    row("a lone dash is the standard output", {"--one-file", "-"}, [](CRunRequest& r) {
        r.layout = quarnel::Layout::OneFile;
        r.outputPath = "-";
    });
    // The double dash ends the options but does not turn a dash into an ordinary file name; the
    // next row shows how to name such a file.
    row("after -- a lone dash is still the standard output", {"--one-file", "--", "-"},
        [](CRunRequest& r) {
            r.layout = quarnel::Layout::OneFile;
            r.outputPath = "-";
        });
    // Accepted with the default layout of several files, which a lone dash would not be, so the
    // path really counts as a file.
    row("a file named - is written as ./-", {"./-"}, [](CRunRequest& r) { r.outputPath = "./-"; });
    row("OUTPUT keeps its bytes", {QStringLiteral(u"Ann\u00E9e/\u00E9t\u00E9.html")},
        [](CRunRequest& r) {
            // The two bytes C3 A9 are the UTF-8 form of U+00E9. The literal is broken after the
            // first pair because the next letter, e, is also a hexadecimal digit, and the compiler
            // would read it as part of the escape.
            r.outputPath =
                "Ann\xC3\xA9"
                "e/\xC3\xA9t\xC3\xA9.html";
        });
}

void tst_CommandLine::generate() {
    QFETCH(QStringList, arguments);
    QFETCH(CRunRequest, expected);
    QFETCH(QByteArray, settings);

    const CCommandLine line(Arguments(arguments));
    // QVERIFY2 is used instead of a comparison so that a failing row prints the reason the parser
    // gave.
    QVERIFY2(line.GetAction() == CCommandLine::Action::Generate, line.UsageError().c_str());
    QCOMPARE(line.Request(), expected);
    // An empty cell stands for no settings file. Presence is compared apart from the name, since
    // value_or below turns a missing name and an empty one into the same text.
    QCOMPARE(line.SettingsFile().has_value(), !settings.isEmpty());
    QCOMPARE(Bytes(line.SettingsFile().value_or(std::string())), settings);
}

// The culprit is a part of the message that must appear, usually the offending argument in quotes.
// The arguments of a row should break one rule only; otherwise the message may be about another
// mistake than the one the row is for.
void tst_CommandLine::usageError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("culprit");

    QTest::newRow("month 13 does not exist")
        << QStringList{"--from", "1999-13", "x"} << QByteArray("'1999-13'");
    QTest::newRow("month 0 does not exist")
        << QStringList{"--to", "1999-0", "x"} << QByteArray("'1999-0'");
    // Read as a number 012 would be 12, a valid month, so it is the count of digits that gets it
    // refused.
    QTest::newRow("a month has at most two digits")
        << QStringList{"--to", "1999-012", "x"} << QByteArray("'1999-012'");
    QTest::newRow("a month has no sign")
        << QStringList{"--to", "1999-+3", "x"} << QByteArray("'1999-+3'");
    QTest::newRow("letters are no year")
        << QStringList{"--from", "abc-01", "x"} << QByteArray("'abc-01'");
    // A lone dash leaves no year in front of it, so the whole form is explained.
    QTest::newRow("a month needs its year")
        << QStringList{"--from", "-", "x"} << QByteArray("--from wants YEAR-MM or YEAR");
    QTest::newRow("a dash needs a month after it")
        << QStringList{"--from", "1999-", "x"} << QByteArray("'1999-'");
    QTest::newRow("--year takes no month")
        << QStringList{"--year", "1999-05", "x"}
        << QByteArray("--year wants a whole-number YEAR, not '1999-05'");
    QTest::newRow("--year needs a value") << QStringList{"x", "--year"} << QByteArray("--year");
    // 28 zeros and 1999 make 32 characters. The year parser alone would drop the last digit and
    // return 199, so the length has to be refused before it can do so.
    QTest::newRow("a year alone longer than the year box takes is not cut short")
        << QStringList{"--to", QByteArray(28, '0') + "1999", "x"}
        << QByteArray("'00000000000000000000000000001999'");
    // The length limit applies to the year part, 32 characters here, and not to the whole value
    // with its month.
    QTest::newRow("a year longer than the year box takes is not cut short")
        << QStringList{"--from", QByteArray(28, '0') + "1999-05", "x"}
        << QByteArray(
               "'0000000000000000000000000000"
               "1999-05'");
    QTest::newRow("missing OUTPUT") << QStringList{"--one-file"} << QByteArray("OUTPUT");
    QTest::newRow("no arguments at all") << QStringList{} << QByteArray("OUTPUT");
    // An empty string counts as no OUTPUT, the same as leaving it out.
    QTest::newRow("an empty OUTPUT") << QStringList{""} << QByteArray("OUTPUT");
    QTest::newRow("unknown option") << QStringList{"--colour", "x"} << QByteArray("'--colour'");
    // The line break is shown as the four characters \x0A, which keeps the message on one line;
    // usageError checks that for every row.
    QTest::newRow("a line break in an argument stays on one line")
        << QStringList{"--col\nour", "x"} << QByteArray("'--col\\x0Aour'");
    QTest::newRow("unknown short option") << QStringList{"-x", "out.html"} << QByteArray("'-x'");
    // The bundle is taken apart letter by letter: q is known, so the message names -x and quotes
    // the bundle it came from.
    QTest::newRow("an unknown short option among bundled ones")
        << QStringList{"-qx", "out.html"} << QByteArray("unknown option '-x' in '-qx'");
    QTest::newRow("short options are flags, valued options have none")
        << QStringList{"-f", "2026", "out.html"} << QByteArray("'-f'");
    // No layout option is given, so the default of one file per month applies, and that is what
    // the standard output cannot hold.
    QTest::newRow("the standard output takes one file only")
        << QStringList{"-"} << QByteArray("OUTPUT '-', the standard output, holds one file");
    // --one-file satisfies the rule of the row above, which leaves --open as the one thing to
    // complain about.
    QTest::newRow("the standard output has no page to open")
        << QStringList{"--one-file", "--open", "-"} << QByteArray("--open");
    QTest::newRow("two OUTPUTs") << QStringList{"a.html", "b.html"} << QByteArray("'b.html'");
    QTest::newRow("--from without a value") << QStringList{"x", "--from"} << QByteArray("--from");
    QTest::newRow("--settings without a value")
        << QStringList{"x", "--settings"} << QByteArray("--settings");
    // A value that is present but empty is refused like a missing one; the rows for --holidays,
    // --time-zone and --calendar below check the same.
    QTest::newRow("--settings with an empty name")
        << QStringList{"--settings=", "x"} << QByteArray("--settings");
    // No style is named, so the classic one applies, which writes en and fr.
    QTest::newRow("unknown language") << QStringList{"--language", "de", "x"} << QByteArray("'de'");
    QTest::newRow("unknown first weekday")
        << QStringList{"--week-start", "someday", "x"} << QByteArray("'someday'");
    QTest::newRow("the classic style writes en and fr only, and says what can")
        << QStringList{"--language", "pt-BR", "x"}
        << QByteArray("'pt-BR' needs --style modern or --format pdf");
    QTest::newRow("a tag no locale data holds")
        << QStringList{"--style", "modern", "--language", "xx-QQ", "x"} << QByteArray("'xx-QQ'");
    // Both the language and the territory exist; it is their combination that is refused, not
    // replaced by plain German.
    QTest::newRow("a well-formed tag of a territory the language is not spoken in")
        << QStringList{"--style", "modern", "--language", "de-JP", "x"} << QByteArray("'de-JP'");
    QTest::newRow("the locale's first weekday needs the modern style")
        << QStringList{"--week-start", "locale", "x"} << QByteArray("--style modern");
    QTest::newRow("unknown style") << QStringList{"--style", "fancy", "x"} << QByteArray("'fancy'");
    QTest::newRow("unknown format") << QStringList{"--format", "docx", "x"}
                                    << QByteArray("--format wants html or pdf, not 'docx'");
    QTest::newRow("--week-numbers takes no value")
        << QStringList{"--week-numbers=1", "x"} << QByteArray("--week-numbers");
    QTest::newRow("a flag takes no value")
        << QStringList{"--one-file=yes", "x"} << QByteArray("--one-file");
    QTest::newRow("--open takes no value")
        << QStringList{"--open=yes", "x"} << QByteArray("--open");
    QTest::newRow("five months do not divide a sheet")
        << QStringList{"--months-per-sheet", "5", "x"} << QByteArray("'5'");
    // 6 is an accepted count, but the text is matched as written, so a leading zero is an error
    // here although months allow one.
    QTest::newRow("months per sheet are a plain number")
        << QStringList{"--months-per-sheet", "06", "x"} << QByteArray("'06'");
    QTest::newRow("unknown paper") << QStringList{"--paper", "a5", "x"} << QByteArray("'a5'");
    QTest::newRow("--landscape takes no value")
        << QStringList{"--landscape=yes", "x"} << QByteArray("--landscape");
    QTest::newRow("--events without a value")
        << QStringList{"x", "--events"} << QByteArray("--events");
    QTest::newRow("--holidays with an empty name")
        << QStringList{"--holidays=", "x"} << QByteArray("--holidays");
    QTest::newRow("--time-zone with an empty name")
        << QStringList{"--time-zone", "", "x"} << QByteArray("--time-zone");
    QTest::newRow("--site-url that is no web address")
        << QStringList{"--site-url", "example.org", "x"} << QByteArray("'example.org'");
    // --one-file is given so that the rule about several files does not answer first.
    QTest::newRow("--feed has no place beside the standard output")
        << QStringList{"--one-file", "--feed", "-"}
        << QByteArray("--feed writes its files beside OUTPUT, and '-' is the standard output");
    // With the style and the layout both right, what is left to refuse is the style sheet that
    // would have to lie beside OUTPUT.
    QTest::newRow("nor has a fragment's style sheet")
        << QStringList{"--style", "modern", "--one-file", "--fragment", "-"}
        << QByteArray("--fragment writes its files beside OUTPUT");
    QTest::newRow("--fragment with the pages of whole years")
        << QStringList{"--style", "modern", "--fragment", "--year-pages", "x"}
        << QByteArray("--fragment writes the months alone, and --year-pages whole pages");
    QTest::newRow("--fragment in the classic style")
        << QStringList{"--fragment", "x"} << QByteArray("--fragment needs --style modern");
    // The modern style is named so that the message cannot be the one of the row above; the format
    // alone must be enough to refuse.
    QTest::newRow("--fragment in a PDF, whatever the style")
        << QStringList{"--style", "modern", "--format", "pdf", "--fragment", "x"}
        << QByteArray("--fragment writes HTML sections for a page of your own, and --format pdf");
    QTest::newRow("--site-url without a host")
        << QStringList{"--site-url", "https:///club", "x"} << QByteArray("--site-url wants");
    // The quotation mark would close the attribute the address is written into, so such an address
    // is refused instead of being escaped.
    QTest::newRow("--site-url that would end the link's attribute")
        << QStringList{"--site-url", "https://example.org/\"onclick=", "x"}
        << QByteArray("--site-url wants");
    QTest::newRow("--private wants one of its three words")
        << QStringList{"--private", "secret", "x"}
        << QByteArray("--private wants hide, busy or show, not 'secret'");
    QTest::newRow("--private without a value")
        << QStringList{"x", "--private"} << QByteArray("--private needs a value");
    QTest::newRow("--strict takes no value")
        << QStringList{"--strict=yes", "x"} << QByteArray("--strict takes no value");
    QTest::newRow("--today takes no value")
        << QStringList{"--today=1", "x"} << QByteArray("--today takes no value");
    // The highest month named in the message follows the calendar: 12 for the Gregorian one used
    // here.
    QTest::newRow("month 13 of the Gregorian calendar does not exist")
        << QStringList{"--style", "modern", "--to", "2024-13", "x"}
        << QByteArray(
               "--to wants YEAR-MM or YEAR, a whole-number YEAR and MM from 1 to 12, not "
               "'2024-13'");
    // The Hebrew calendar goes up to 13 months, so 14 is wrong whatever the year, even in the leap
    // year 5784.
    QTest::newRow("month 14 exists in no calendar")
        << QStringList{"--calendar", "hebrew", "--style", "modern", "--to", "5784-14", "x"}
        << QByteArray("'5784-14'");
    // Month 13 is possible in this calendar, so the refusal depends on the year: 5785 is a common
    // year, and the message tells how many months it has.
    QTest::newRow("a common Hebrew year has 12 months")
        << QStringList{"--calendar", "hebrew", "--style", "modern", "--from", "5785-13", "x"}
        << QByteArray("--from 5785-13: the year 5785 of the hebrew calendar has 12 months");
    QTest::newRow("the last month is judged too")
        << QStringList{"--calendar", "persian", "--style", "modern", "--from",
                       "1403-01",    "--to",    "1403-13", "x"}
        << QByteArray("--to 1403-13: the year 1403 of the persian calendar has 12 months");
    QTest::newRow("an unknown calendar lists the names")
        << QStringList{"--calendar", "julian", "--style", "modern", "x"}
        << QByteArray("--calendar wants one of gregorian, ");
    // The same arguments as the row above, checked for the other end of the message. The names in
    // between are left open, so this row does not fix the list of calendars.
    QTest::newRow("the list ends with locale and names the culprit")
        << QStringList{"--calendar", "julian", "--style", "modern", "x"}
        << QByteArray(", locale; not 'julian'");
    QTest::newRow("an unknown second calendar")
        << QStringList{"--second-calendar", "mayan", "--style", "modern", "x"}
        << QByteArray("--second-calendar wants one of gregorian, ");
    QTest::newRow("the classic style writes Gregorian months only")
        << QStringList{"--calendar", "persian", "x"}
        << QByteArray("--calendar 'persian' needs --style modern or --format pdf");
    // The first calendar is at its default, so the message must blame the option that was really
    // given.
    QTest::newRow("nor a second date in the classic style, named by its own option")
        << QStringList{"--second-calendar", "hebrew", "x"}
        << QByteArray("--second-calendar 'hebrew' needs --style modern or --format pdf");
    // Both calendars break the rule, and one message is given; this row fixes which of them it
    // names.
    QTest::newRow("the grid's calendar is named before the second one")
        << QStringList{"--calendar", "persian", "--second-calendar", "hebrew", "x"}
        << QByteArray("--calendar 'persian' needs --style modern or --format pdf");
    // Naming the default calendar must not count as a reason to allow the second one.
    QTest::newRow("a Gregorian grid named outright still refuses the second date")
        << QStringList{"--calendar", "gregorian", "--second-calendar", "islamic", "x"}
        << QByteArray("--second-calendar 'islamic' needs --style modern");
    QTest::newRow("--calendar with an empty name")
        << QStringList{"--calendar=", "x"} << QByteArray("--calendar wants a calendar name");
    // The name is looked up while the arguments are read, so a misspelt zone stops the run before
    // any event file is opened.
    QTest::newRow("a time zone the system does not know")
        << QStringList{"--time-zone", "Mars/Olympus", "x"}
        << QByteArray("--time-zone names no time zone of the system: 'Mars/Olympus'");
}

void tst_CommandLine::usageError() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, culprit);

    const CCommandLine line(Arguments(arguments));
    // The action comes first: if the arguments were accepted, there is no reason to look at.
    QCOMPARE(line.GetAction(), CCommandLine::Action::UsageError);
    const QByteArray reason = Bytes(line.UsageError());
    QVERIFY2(reason.contains(culprit), reason.constData());
    // The reason is meant to be one line, even when it quotes an argument that holds a line break.
    QVERIFY2(!reason.contains('\n'), reason.constData());
}

// These rows look at the action alone. Their point is the order of reading: arguments are taken
// from left to right, and help or version ends the reading.
void tst_CommandLine::request_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CCommandLine::Action>("action");

    QTest::newRow("--help") << QStringList{"--help"} << CCommandLine::Action::Help;
    QTest::newRow("-h") << QStringList{"-h"} << CCommandLine::Action::Help;
    QTest::newRow("--version") << QStringList{"--version"} << CCommandLine::Action::Version;
    QTest::newRow("-V") << QStringList{"-V"} << CCommandLine::Action::Version;
    // The bundle is read letter by letter: q sets the verbosity and V then ends the reading, so no
    // OUTPUT is needed.
    QTest::newRow("-V among bundled flags") << QStringList{"-qV"} << CCommandLine::Action::Version;
    // The case of the letter decides, which is why x is given as OUTPUT: without it this would be
    // a usage error.
    QTest::newRow("-v is --verbose, not the version")
        << QStringList{"-v", "x"} << CCommandLine::Action::Generate;
    QTest::newRow("help needs no OUTPUT beside it")
        << QStringList{"--one-file", "--help"} << CCommandLine::Action::Help;
    // --bogus is not reached. The next row swaps the two, and then the mistake is met first and
    // wins.
    QTest::newRow("help ends the reading before a later mistake")
        << QStringList{"--help", "--bogus"} << CCommandLine::Action::Help;
    QTest::newRow("a mistake before help is still one")
        << QStringList{"--bogus", "--help"} << CCommandLine::Action::UsageError;
    // The double dash makes --help the OUTPUT name, so this is an ordinary run.
    QTest::newRow("after -- help is a file name")
        << QStringList{"--", "--help"} << CCommandLine::Action::Generate;
}

void tst_CommandLine::request() {
    QFETCH(QStringList, arguments);
    QFETCH(CCommandLine::Action, action);

    const CCommandLine line(Arguments(arguments));
    QCOMPARE(line.GetAction(), action);
}

void tst_CommandLine::openIsAskedForOnly_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no page is opened unasked") << QStringList{"x.html"} << false;
    QTest::newRow("--open opens the page") << QStringList{"--open", "x.html"} << true;
    QTest::newRow("--open may follow OUTPUT") << QStringList{"x.html", "--open"} << true;
    // Here --open is the file to write, so no page is opened although the text appears among the
    // arguments.
    QTest::newRow("after -- it is a file name") << QStringList{"--", "--open"} << false;
}

void tst_CommandLine::openIsAskedForOnly() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    const CCommandLine line(Arguments(arguments));
    QCOMPARE(line.GetAction(), CCommandLine::Action::Generate);
    QCOMPARE(line.OpensPage(), opens);
    // Opening the page must not change how it is written: the layout stays at its default.
    QCOMPARE(line.Request().layout, quarnel::Layout::FilePerMonth);
}

// Each row: the arguments, then the files as "path" or "path (holidays)", then the zone.
void tst_CommandLine::eventFilesInOrder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("zone");

    // An empty zone cell means that none was named.
    QTest::newRow("no events unless asked") << QStringList{"x.html"} << QStringList{} << "";
    // Files of both kinds share one list, in the order given, and options after OUTPUT still add
    // to it. Two separate lists would lose that b.ics stood between the others.
    QTest::newRow("repeated files keep their order and kind")
        << QStringList{"--events", "a.ics", "--holidays=b.ics", "x.html", "--events", "c.ics"}
        << QStringList{"a.ics", "b.ics (holidays)", "c.ics"} << "";
    QTest::newRow("the same file may be given twice")
        << QStringList{"--events", "a.ics", "--events", "a.ics", "x.html"}
        << QStringList{"a.ics", "a.ics"} << "";
    QTest::newRow("--time-zone names the zone as given")
        << QStringList{"--time-zone", "America/New_York", "x.html"} << QStringList{}
        << "America/New_York";
    // The double dash makes --events the OUTPUT, so it neither adds a file nor complains about a
    // missing value.
    QTest::newRow("after -- a file is OUTPUT")
        << QStringList{"--", "--events"} << QStringList{} << "";
}

void tst_CommandLine::eventFilesInOrder() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QString, zone);

    const CCommandLine line(Arguments(arguments));
    QCOMPARE(line.GetAction(), CCommandLine::Action::Generate);
    QStringList given;
    for (const quarnel::CEventSource& file : line.Request().eventFiles) {
        // Path and kind are folded into one text, so that a single list comparison covers names,
        // kinds and order, and a failure prints readable strings.
        given << QString::fromStdString(file.path) + (file.holidays ? " (holidays)" : "");
    }
    QCOMPARE(given, files);
    QCOMPARE(QString::fromStdString(line.Request().timeZone), zone);
}

void tst_CommandLine::verbosity_data() {
    using Verbosity = CCommandLine::Verbosity;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Verbosity>("verbosity");

    QTest::newRow("a run says where the pages went") << QStringList{"x"} << Verbosity::Normal;
    QTest::newRow("--quiet says nothing") << QStringList{"--quiet", "x"} << Verbosity::Quiet;
    QTest::newRow("-q is --quiet") << QStringList{"-q", "x"} << Verbosity::Quiet;
    QTest::newRow("--verbose says more") << QStringList{"--verbose", "x"} << Verbosity::Verbose;
    QTest::newRow("-v is --verbose") << QStringList{"x", "-v"} << Verbosity::Verbose;
    // There is one setting, not two flags: the later option replaces the earlier one, so -v then
    // -q ends quiet.
    QTest::newRow("the last of -q and -v wins") << QStringList{"-v", "-q", "x"} << Verbosity::Quiet;
    // Within a bundle the same rule holds: q is read first, then v, and the run is verbose.
    QTest::newRow("bundled flags are read in order")
        << QStringList{"-qv", "x"} << Verbosity::Verbose;
}

void tst_CommandLine::verbosity() {
    QFETCH(QStringList, arguments);
    QFETCH(CCommandLine::Verbosity, verbosity);

    const CCommandLine line(Arguments(arguments));
    // Checked first because a level read from refused arguments would tell nothing; the parser's
    // reason is printed on failure.
    QVERIFY2(line.GetAction() == CCommandLine::Action::Generate, line.UsageError().c_str());
    QCOMPARE(line.GetVerbosity(), verbosity);
}

namespace {

// Each option that takes a value, with one value it takes.
const QList<std::pair<QString, QString>>& ValuedOptionExamples() {
    // The order must be that of CCommandLine::OptionNames, since everyValuedOptionHasAnEqualsRow
    // compares the two as lists. Each value must also differ from the default, or equalsForm could
    // not see that the option did something: en is used because fr is the default, for example.
    // The list is static, so the reference handed out stays valid.
    static const QList<std::pair<QString, QString>> examples = {
        {"--from", "2001-03"},
        {"--to", "2002"},
        {"--year", "2026"},
        {"--style", "modern"},
        {"--format", "pdf"},
        {"--language", "en"},
        {"--week-start", "sunday"},
        {"--calendar", "persian"},
        {"--second-calendar", "hebrew"},
        {"--months-per-sheet", "4"},
        {"--paper", "a3"},
        {"--settings", "colors.ini"},
        {"--events", "a.ics"},
        {"--holidays", "b.ics"},
        {"--time-zone", "Europe/Paris"},
        {"--private", "busy"},
        {"--site-url", "https://example.org/club/"},
    };
    return examples;
}

// The arguments an example needs beside it: the calendars are the modern style's.
QStringList ExampleBase(const QString& option) {
    // The ending matches both --calendar and --second-calendar, which the classic style would
    // refuse. Other options get an empty base and are tried on the plain defaults.
    return option.endsWith("calendar") ? QStringList{"--style", "modern"} : QStringList{};
}

}  // namespace

// "--option=value" is read as "--option value".
void tst_CommandLine::equalsForm_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");

    for (const auto& [option, value] : ValuedOptionExamples()) {
        QTest::newRow(qPrintable(option)) << option << value;
    }
    // The split is at the first equals sign: --settings=a=b.ini gives the name --settings and the
    // value a=b.ini.
    QTest::newRow("a value holding an equals sign keeps it") << "--settings"
                                                             << "a=b.ini";
}

void tst_CommandLine::equalsForm() {
    QFETCH(QString, option);
    QFETCH(QString, value);

    const QStringList base = ExampleBase(option);
    // The same option and value are parsed twice, once as two arguments and once joined. The base
    // comes first in both, so the spelling is the one difference between them.
    const CCommandLine apart(Arguments(base + QStringList{option, value, "out.html"}));
    const CCommandLine joined(Arguments(base + QStringList{option + u'=' + value, "out.html"}));
    QVERIFY2(apart.GetAction() == CCommandLine::Action::Generate, apart.UsageError().c_str());
    QVERIFY2(joined.GetAction() == CCommandLine::Action::Generate, joined.UsageError().c_str());
    // Both forms were accepted by now, so equal requests mean that they were read alike. The
    // settings file is compared separately because the request does not hold it.
    QCOMPARE(joined.Request(), apart.Request());
    QCOMPARE(joined.SettingsFile(), apart.SettingsFile());
    // The option did something: the request is not the defaults.
    const CCommandLine without(Arguments(base + QStringList{"out.html"}));
    // --settings leaves the request at its defaults and shows up in the getter alone, hence the
    // second half. Without this check an option ignored in both forms would pass.
    QVERIFY(joined.Request() != without.Request() || joined.SettingsFile().has_value());
}

// A new option that takes a value gets its example, and so its row in equalsForm.
void tst_CommandLine::everyValuedOptionHasAnEqualsRow() {
    QStringList valued;
    for (const CCommandLine::COptionName& option : CCommandLine::OptionNames()) {
        // An option without a value name is a flag, such as --one-file; it has no equals form to
        // test.
        if (!option.value.empty()) {
            // The name is a string_view, which need not end in a null character, so its length is
            // passed along.
            valued << QString::fromLatin1(option.name.data(), qsizetype(option.name.size()));
        }
    }
    QStringList examples;
    for (const auto& example : ValuedOptionExamples()) {
        examples << example.first;
    }
    // Both sides keep their order, so a new option fails here when its example is missing and also
    // when it stands at another place in the list.
    QCOMPARE(valued, examples);
}

// What the completion offers for an option, the option takes.
void tst_CommandLine::offeredWordsAreTaken() {
    // Counts the words tried. Without it the test would also pass if the lists of words were empty
    // and the inner loop never ran.
    int offered = 0;
    for (const CCommandLine::COptionName& option : CCommandLine::OptionNames()) {
        for (const std::string_view word : option.words) {
            ++offered;
            const std::string name(option.name);
            // The modern style goes in front because the word locale for --week-start needs it.
            // When the option under test is --style itself, its word comes later and wins, so
            // classic is tested as well.
            const CCommandLine line({"--style", "modern", name, std::string(word), "out.html"});
            QVERIFY2(line.GetAction() == CCommandLine::Action::Generate,
                     (name + " " + std::string(word) + ": " + line.UsageError()).c_str());
        }
    }
    // Two styles, two formats, seven weekdays and the locale's own, three ways with private
    // events.
    QCOMPARE(offered, 2 + 2 + 7 + 1 + 3);
}

void tst_CommandLine::helpNamesEveryOption() {
    const QByteArray help = Bytes(CCommandLine::HelpText());
    // The first line is fixed exactly, with the program's name and OUTPUT as the one required
    // argument.
    QVERIFY(help.startsWith("Usage: quarnel-gen [options] OUTPUT\n"));
    // The two blanks in front and the blank or line break behind pin a whole entry, so a mention
    // of the option inside a sentence does not count. A line break stands where the description
    // begins on the next line. The order of the entries is not checked.
    for (const char* option : {"  --from YEAR[-MM] ",
                               "  --to YEAR[-MM] ",
                               "  --year YEAR ",
                               "  --style classic|modern\n",
                               "  --format html|pdf ",
                               "  --language TAG ",
                               "  --week-start DAY ",
                               "  --calendar NAME ",
                               "  --second-calendar NAME\n",
                               "  --week-numbers ",
                               "  --no-weekdays ",
                               "  --one-file ",
                               "  --no-links ",
                               "  --today ",
                               "  --settings FILE ",
                               "  --events FILE ",
                               "  --holidays FILE ",
                               "  --time-zone NAME ",
                               "  --private hide|busy|show\n",
                               "  --strict ",
                               "  --feed ",
                               "  --site-url URL ",
                               "  --fragment ",
                               "  --open ",
                               "  -q, --quiet ",
                               "  -v, --verbose ",
                               "  -h, --help ",
                               "  -V, --version ",
                               "  --year-pages ",
                               "  --months-per-sheet N ",
                               "  --paper a4|letter|a3 ",
                               "  --landscape "}) {
        QVERIFY2(help.contains(option), option);
    }
}

// A few locales of different scripts and directions, as the modern pages get them from the
// arguments: the tag for the lang attribute, the direction, the week's first day and
// January's heading.
void tst_CommandLine::modernLocales_data() {
    // given is the tag as typed and tag its normal form. firstWeekday counts from 0 for Sunday,
    // january is the heading of the first month, and zero is the digit that stands for 0 in the
    // locale.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QByteArray>("january");
    QTest::addColumn<QByteArray>("zero");

    QTest::newRow("German weeks begin on Monday")
        << "de" << QByteArray("de") << false << 1 << QByteArray("Januar") << QByteArray("0");
    // Typed in lower case, while the pages get en-US. The territory decides the first weekday
    // here: 0, Sunday.
    QTest::newRow("US English weeks begin on Sunday")
        << "en-us" << QByteArray("en-US") << false << 0 << QByteArray("January") << QByteArray("0");
    // D9 A0 is the UTF-8 form of U+0660, the Arabic-Indic zero. The Persian row below expects DB
    // B0, U+06F0: the two sets of digits are different characters even where they look alike.
    QTest::newRow("Egyptian Arabic: right to left from Saturday, Arabic-Indic digits")
        << "ar-EG" << QByteArray("ar-EG") << true << 6
        << QByteArray("\xD9\x8A\xD9\x86\xD8\xA7\xD9\x8A\xD8\xB1") << QByteArray("\xD9\xA0");
    QTest::newRow("Persian: right to left from Saturday, its own digits")
        << "fa" << QByteArray("fa") << true << 6
        << QByteArray("\xDA\x98\xD8\xA7\xD9\x86\xD9\x88\xDB\x8C\xD9\x87") << QByteArray("\xDB\xB0");
    // The direction does not decide the digits: this locale runs right to left but uses the
    // ordinary 0.
    QTest::newRow("Hebrew: right to left from Sunday")
        << "he" << QByteArray("he") << true << 0
        << QByteArray("\xD7\x99\xD7\xA0\xD7\x95\xD7\x90\xD7\xA8") << QByteArray("0");
    // The month's name is made of the digit 1 and the character U+6708, so a heading need not
    // begin with a letter.
    QTest::newRow("Japanese: January is 1\u6708")
        << "ja" << QByteArray("ja") << false << 0 << QByteArray("1\xE6\x9C\x88") << QByteArray("0");
    QTest::newRow("Brazilian Portuguese, capitalised as a heading")
        << "pt_br" << QByteArray("pt-BR") << false << 0 << QByteArray("Janeiro") << QByteArray("0");
}

void tst_CommandLine::modernLocales() {
    QFETCH(QString, given);
    QFETCH(QByteArray, tag);
    QFETCH(bool, rightToLeft);
    QFETCH(int, firstWeekday);
    QFETCH(QByteArray, january);
    QFETCH(QByteArray, zero);

    const CCommandLine line(Arguments({"--style", "modern", "--language", given, "out.html"}));
    QVERIFY2(line.GetAction() == CCommandLine::Action::Generate, line.UsageError().c_str());
    // The test goes one step past the parser: the assembly takes the parsed request and a fake
    // colour scheme, so no settings file has a part in the result.
    const quarnel::CRunAssembly assembly(line.Request(), quarnel::test::CFakeScheme());
    // Checked before the names are used, because an assembly that stopped early has no finished
    // result to compare.
    QCOMPARE(assembly.StoppedBy(), quarnel::CRunAssembly::Stop::None);
    // A reference into the assembly, which lives to the end of this function and so outlasts the
    // comparisons below.
    const quarnel::CLocaleNames& names = assembly.Names();
    QCOMPARE(Bytes(names.languageTag), tag);
    QCOMPARE(names.rightToLeft, rightToLeft);
    QCOMPARE(quarnel::WeekdayIndex(names.firstWeekday), firstWeekday);
    // The first weekday is held in two places, the locale's names and the options for the pages.
    // No --week-start was given, so both must show the locale's day; if they differed, the
    // headings and the days could fall out of step.
    QCOMPARE(quarnel::WeekdayIndex(assembly.Options().m_firstDayOfWeek), firstWeekday);
    // Index 0 is January in the month names, and the digit 0 in the list of digits below.
    QCOMPARE(Bytes(names.monthNames[0]), january);
    QCOMPARE(Bytes(names.digits[0]), zero);
}

// No application object is created, so what the tests call must work without one. The .moc file
// below holds the meta-object code for the class, which is needed here because the class is
// defined in a source file and not in a header.
QTEST_APPLESS_MAIN(tst_CommandLine)

#include "tst_commandline.moc"
