#include "calendar/ChosenPath.h"
#include "calendar/ModernWriter.h"
#include "locales/CldrCalendar.h"
#include "locales/LanguageList.h"
#include "locales/LocaleTables.h"
#include "tests/calendar/MemoryFile.h"
#include "tests/support/FakeColorSource.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <limits>
#include <memory>
#include <optional>

using quarnel::CGenerationOptions;
using quarnel::CLocaleNames;
using quarnel::CModernWriter;
using quarnel::CMonth;
using quarnel::COutputFile;
using quarnel::PageStyle;
using quarnel::Weekday;

// The modern pages of real locales, read back from what the writer puts on the page and held
// against ICU called here directly, and against CLDR's facts as its charts show them.
class TestCldrCalendar : public QObject {
    Q_OBJECT

private slots:
    void weekendClasses_data();
    void weekendClasses();
    void headings_data();
    void headings();
    void fullDates_data();
    void fullDates();
    void weekHeader_data();
    void weekHeader();
    void twoWeeksHeardAsAList_data();
    void twoWeeksHeardAsAList();
    void weekdayHeadersInNarrowColumns_data();
    void weekdayHeadersInNarrowColumns();
    void upLinkToTheYear_data();
    void upLinkToTheYear();
    void everyListedLocaleHasItsTemplates();
};

namespace {

CLocaleNames NamesFor(const QString& tag) {
    return quarnel::LocaleNamesFor(tag.toStdString()).value_or(CLocaleNames{});
}

CGenerationOptions Options(const CLocaleNames& names, bool weekdayRow = true,
                           bool weekNumbers = false) {
    CGenerationOptions options;
    options.m_style = PageStyle::Modern;
    options.m_firstDayOfWeek = static_cast<Weekday>(names.firstWeekday);
    options.m_showDayOfWeek = weekdayRow;
    options.m_weekNumbers = weekNumbers;
    return options;
}

template <typename Write>
QString Written(Write write) {
    quarnel::test::CMemoryFileContents contents;
    COutputFile out;
    out.Attach(std::make_unique<quarnel::test::CMemoryFile>(contents, std::nullopt, false));
    write(out);
    out.Close();
    return QString::fromStdString(contents.bytes);
}

QString Month(const CModernWriter& writer, CMonth month) {
    return Written([&](COutputFile& out) { writer.WriteMonth(out, month, {}); });
}

QString Text(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

icu::Locale Gregorian(const QString& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

// ICU's own text of a date in a pattern; `month` from 1. The calendar is Gregorian in every
// year, as the pages' calendar is: ICU's own counts Julian years before October 1582.
QString IcuDate(const icu::Locale& locale, const icu::UnicodeString& pattern, bool heading,
                int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (heading) {
        format.setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    }
    format.setTimeZone(*icu::TimeZone::getGMT());
    std::unique_ptr<icu::Calendar> calendar(format.getCalendar()->clone());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    calendar->clear();
    calendar->set(year, month - 1, day);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.format(*calendar, text, position);
    return U_SUCCESS(status) ? Text(text) : QString();
}

QString IcuSkeleton(const QString& tag, const char16_t* skeleton, int year, int month) {
    const icu::Locale locale = Gregorian(tag);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    return IcuDate(locale, pattern, true, year, month, 1);
}

QString IcuFullDate(const QString& tag, int year, int month, int day) {
    const icu::Locale locale = Gregorian(tag);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
    icu::UnicodeString pattern;
    static_cast<icu::SimpleDateFormat*>(format.get())->toPattern(pattern);
    return IcuDate(locale, pattern, false, year, month, day);
}

QString Captured(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1);
}

}  // namespace

// CLDR's weekend by territory: the classes of a week's cells and of its headers follow it.
void TestCldrCalendar::weekendClasses_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("weekend");

    QTest::newRow("Germany: Saturday and Sunday") << "de" << QStringList{"sat", "sun"};
    QTest::newRow("Egypt: Friday and Saturday") << "ar-EG" << QStringList{"fri", "sat"};
    QTest::newRow("Iran: Friday alone") << "fa" << QStringList{"fri"};
    QTest::newRow("India: Sunday alone") << "hi-IN" << QStringList{"sun"};
    QTest::newRow("United States: Saturday and Sunday") << "en-US" << QStringList{"sat", "sun"};
}

void TestCldrCalendar::weekendClasses() {
    QFETCH(QString, tag);
    QFETCH(QStringList, weekend);

    const CLocaleNames names = NamesFor(tag);
    QCOMPARE(names.languageTag, tag.toStdString());
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(Options(names), names, colors, nullptr);
    // June 2026 holds every weekday four times or more.
    const QString month = Month(writer, CMonth(2026, 6));
    const QStringList days = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    for (const QString& day : days) {
        const bool expected = weekend.contains(day);
        const QRegularExpression cell(QStringLiteral("<td class=\"%1( weekend)?\"><time").arg(day));
        int cells = 0;
        for (auto match = cell.globalMatch(month); match.hasNext(); ++cells) {
            QVERIFY2(match.next().hasCaptured(1) == expected, qPrintable(day));
        }
        QVERIFY2(cells >= 4, qPrintable(day));
        const QString header = QStringLiteral("<th scope=\"col\" class=\"%1%2\">")
                                   .arg(day, expected ? QStringLiteral(" weekend") : QString());
        QVERIFY2(month.contains(header), qPrintable(header));
    }
    QVERIFY(month.contains(QStringLiteral("<td class=\"blank\"></td>")));
}

// The year-and-month heading of CLDR's yMMMM pattern, as ICU formats it at the beginning of a
// sentence, in the heading, the title and the links; the year alone heads the index. Where
// the language pads the year, the year 999 shows it.
void TestCldrCalendar::headings_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("june2026");

    QTest::newRow("Japanese: year first, numeric month") << "ja" << QStringLiteral("2026年6月");
    QTest::newRow("Korean: year first, month with its counter")
        << "ko" << QStringLiteral("2026년 6월");
    QTest::newRow("Chinese in Taiwan") << "zh-TW" << QStringLiteral("2026年6月");
    QTest::newRow("Hungarian: year with a full stop, small month")
        << "hu" << QStringLiteral("2026. június");
    QTest::newRow("Lithuanian: stand-alone nominative after the year")
        << "lt" << QStringLiteral("2026 m. birželis");
    QTest::newRow("Russian: stand-alone month, capitalised, and the year's word")
        << "ru" << QStringLiteral("Июнь 2026\u202Fг.");
    QTest::newRow("Brazilian Portuguese: capitalised as a heading")
        << "pt-BR" << QStringLiteral("Junho de 2026");
    QTest::newRow("German") << "de" << QStringLiteral("Juni 2026");
    QTest::newRow("Egyptian Arabic: Arabic-Indic digits")
        << "ar-EG" << QStringLiteral("يونيو ٢٠٢٦");
    QTest::newRow("Polish: stand-alone nominative") << "pl" << QStringLiteral("Czerwiec 2026");
}

void TestCldrCalendar::headings() {
    QFETCH(QString, tag);
    QFETCH(QString, june2026);

    QCOMPARE(IcuSkeleton(tag, u"yMMMM", 2026, 6), june2026);
    const CLocaleNames names = NamesFor(tag);
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(Options(names), names, colors, nullptr);
    for (const CMonth month : {CMonth(2026, 6), CMonth(999, 1), CMonth(9999, 12)}) {
        const QString expected = IcuSkeleton(tag, u"yMMMM", month.Year(), month.Number());
        const QString page = Month(writer, month);
        QCOMPARE(Captured(page, QStringLiteral("<h1 id=\"m[0-9-]+\">([^<]*)</h1>")), expected);
        const QString head =
            Written([&](COutputFile& out) { writer.WritePageHead(out, month, month.Next()); });
        const QString next = IcuSkeleton(tag, u"yMMMM", month.Next().Year(), month.Next().Number());
        if (month.Next() <= CMonth::Last()) {
            QCOMPARE(Captured(head, QStringLiteral("<title>([^<]*)</title>")),
                     expected + QStringLiteral(" – ") + next);
        }
    }
    const quarnel::CChosenPath pages("/web/cal.html");
    const QString index = Written([&](COutputFile& out) {
        writer.WriteIndex(out, CMonth(2026, 11), CMonth(2027, 1), pages);
    });
    QCOMPARE(Captured(index, QStringLiteral("<h2 id=\"y2027\">([^<]*)</h2>")),
             IcuSkeleton(tag, u"y", 2027, 1));
}

// Every day is announced as CLDR's full date, with or without the weekday row.
void TestCldrCalendar::fullDates_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("weekdayRow");
    QTest::addColumn<QString>("may5");

    QTest::newRow("German") << "de" << true << QStringLiteral("Dienstag, 5. Mai 2026");
    QTest::newRow("German without the weekday row")
        << "de" << false << QStringLiteral("Dienstag, 5. Mai 2026");
    QTest::newRow("Polish: the month in the genitive")
        << "pl" << true << QStringLiteral("wtorek, 5 maja 2026");
    QTest::newRow("Japanese: year first, weekday last")
        << "ja" << false << QStringLiteral("2026年5月5日火曜日");
    QTest::newRow("Egyptian Arabic: Arabic-Indic digits, Arabic comma")
        << "ar-EG" << true << QStringLiteral("الثلاثاء، ٥ مايو ٢٠٢٦");
}

void TestCldrCalendar::fullDates() {
    QFETCH(QString, tag);
    QFETCH(bool, weekdayRow);
    QFETCH(QString, may5);

    QCOMPARE(IcuFullDate(tag, 2026, 5, 5), may5);
    const CLocaleNames names = NamesFor(tag);
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(Options(names, weekdayRow), names, colors, nullptr);
    for (const CMonth month : {CMonth(2026, 5), CMonth(1582, 10), CMonth(9999, 12)}) {
        const QString page = Month(writer, month);
        const QRegularExpression said(QStringLiteral(
            "<time datetime=\"(\\d+)-(\\d+)-(\\d+)\"><span aria-hidden=\"true\">[^<]+</span>"
            "<span class=\"sr-only\">([^<]+)</span></time>"));
        int days = 0;
        for (auto match = said.globalMatch(page); match.hasNext(); ++days) {
            const auto cell = match.next();
            QCOMPARE(cell.captured(4),
                     IcuFullDate(tag, cell.captured(1).toInt(), cell.captured(2).toInt(),
                                 cell.captured(3).toInt()));
        }
        QCOMPARE(days, month.Days());
    }
}

// The week column's header: CLDR's abbreviated name of the week field shown, or on a narrow
// screen its narrow one where that differs, the wide one said, all capitalised as the weekday
// headers are (CLDR's charts: de "Woche", "Woche", "W"; en "week", "wk.", "wk"; fr "semaine",
// "sem.", "sem."; pl "tydzień", "tydz.", "tydz."; ar "الأسبوع" and ja "週" in every width).
void TestCldrCalendar::weekHeader_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("weekdayRow");
    QTest::addColumn<QString>("header");

    QTest::newRow("US English: a narrow name apart")
        << "en-US" << true
        << QStringLiteral(
               "<abbr title=\"Week\" aria-hidden=\"true\"><span class=\"wide\">Wk."
               "</span><span class=\"narrow\">Wk</span></abbr>"
               "<span class=\"sr-only\">Week</span>");
    QTest::newRow("German: the wide name shown, its letter where the column is narrow")
        << "de" << true
        << QStringLiteral(
               "<abbr title=\"Woche\" aria-hidden=\"true\"><span class=\"wide\">"
               "Woche</span><span class=\"narrow\">W</span></abbr>"
               "<span class=\"sr-only\">Woche</span>");
    QTest::newRow("French: one short name")
        << "fr" << true
        << QStringLiteral(
               "<abbr title=\"Semaine\" aria-hidden=\"true\">Sem.</abbr>"
               "<span class=\"sr-only\">Semaine</span>");
    QTest::newRow("Polish without the weekday row")
        << "pl" << false
        << QStringLiteral(
               "<abbr title=\"Tydzień\" aria-hidden=\"true\">Tydz.</abbr>"
               "<span class=\"sr-only\">Tydzień</span>");
    QTest::newRow("Egyptian Arabic: one name, shown as it is said")
        << "ar-EG" << true << QStringLiteral("الأسبوع");
    QTest::newRow("Japanese: one name, shown as it is said") << "ja" << true << "週";
}

void TestCldrCalendar::weekHeader() {
    QFETCH(QString, tag);
    QFETCH(bool, weekdayRow);
    QFETCH(QString, header);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(Gregorian(tag), status));
    for (const UDateTimePGDisplayWidth width : {UDATPG_WIDE, UDATPG_ABBREVIATED, UDATPG_NARROW}) {
        const QString name = Text(generator->getFieldDisplayName(UDATPG_WEEK_OF_YEAR_FIELD, width));
        QVERIFY2(header.contains(name.mid(1)), qPrintable(name));
    }

    const CLocaleNames names = NamesFor(tag);
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(Options(names, weekdayRow, true), names, colors, nullptr);
    const QString page = Month(writer, CMonth(2026, 5));
    QVERIFY2(page.contains(QStringLiteral("<thead>\n<tr class=\"again\"><td colspan=\"8\">")),
             qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("</td></tr>\n<tr><th scope=\"col\" class=\"week\">") +
                           header + QStringLiteral("</th>")),
             qPrintable(page));
    if (!weekdayRow) {
        QVERIFY(page.contains(header +
                              QStringLiteral("</th><td colspan=\"7\" class=\"blank\"></td></tr>")));
    }
}

// A row from Sunday 1 to Saturday 7 March 2026 holds days of ISO weeks 9 and 10: it is heard
// as ICU lists the two numbers, each in the language's digits as ICU writes them.
void TestCldrCalendar::twoWeeksHeardAsAList_data() {
    QTest::addColumn<QString>("tag");

    for (const char* tag : {"de", "en-US", "fr", "ar-EG", "ja", "he", "es"}) {
        QTest::newRow(tag) << QString::fromLatin1(tag);
    }
}

void TestCldrCalendar::twoWeeksHeardAsAList() {
    QFETCH(QString, tag);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = Gregorian(tag);
    std::unique_ptr<icu::NumberFormat> numbers(icu::NumberFormat::createInstance(locale, status));
    std::unique_ptr<icu::ListFormatter> list(icu::ListFormatter::createInstance(locale, status));
    QVERIFY(U_SUCCESS(status));
    std::array<icu::UnicodeString, 2> weeks;
    numbers->format(static_cast<int32_t>(9), weeks[0]);
    numbers->format(static_cast<int32_t>(10), weeks[1]);
    icu::UnicodeString said;
    list->format(weeks.data(), 2, said, status);
    QVERIFY(U_SUCCESS(status));

    const CLocaleNames names = NamesFor(tag);
    CGenerationOptions options = Options(names, true, true);
    options.m_firstDayOfWeek = Weekday::Sunday;
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(options, names, colors, nullptr);
    const QString page = Month(writer, CMonth(2026, 3));
    QCOMPARE(Captured(page, QStringLiteral("<tbody>\n<tr><th scope=\"row\" class=\"week\"><span "
                                           "aria-hidden=\"true\">[^<]+<wbr>[^<]+</span><span "
                                           "class=\"sr-only\">([^<]+)</span></th>")),
             Text(said));
}

// A month page beside year pages links up to its year's page: an arrow and the year as ICU
// writes the skeleton `y` are seen, and CLDR's name of the year field (from its charts) is
// said before the year, unless the year as written has words of its own, as in Japanese.
// ICU's stand-alone weekday names of a width in the page's columns from its first weekday.
QStringList IcuWeekdays(const QString& tag, icu::DateFormatSymbols::DtWidthType width,
                        Weekday first) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(Gregorian(tag), status);
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    QStringList columns;
    for (int column = 0; column < 7; ++column) {
        columns << Text(names[UCAL_SUNDAY + (quarnel::WeekdayIndex(first) + column) % 7]);
    }
    return columns;
}

// The weekday headers' texts of the first table, the week column's left out: those of `part`
// ("narrow" for the narrow screens' names) or, with an empty part, those hidden from screen
// readers beside the whole name.
QStringList HeaderTexts(const QString& page, const QString& part) {
    const qsizetype head = page.indexOf("<thead>");
    QString row = page.mid(head, page.indexOf("</thead>", head) - head);
    row.remove(QRegularExpression(R"re(<th scope="col" class="week">.*?</th>)re"));
    const QRegularExpression text(
        part.isEmpty() ? QStringLiteral(R"re(aria-hidden="true">([^<]*)</abbr>)re")
                       : QStringLiteral(R"re(<span class="%1">([^<]*)</span>)re").arg(part));
    QStringList texts;
    for (const QRegularExpressionMatch& match : text.globalMatch(row)) {
        texts << match.captured(1);
    }
    return texts;
}

// Where the abbreviated weekday names are too wide for a 320 px screen's columns, the headers
// show CLDR's short names there or, too wide as well, its narrow ones (as seen in Chromium at
// 320 and 360 px: "الخميس" and "الأربعاء" were cut, "خميس" is cut beside the week column);
// a year page's small tables show the narrow ones ("Sun" was cut to "Su"). ICU is the oracle.
void TestCldrCalendar::weekdayHeadersInNarrowColumns_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("weekNumbers");
    QTest::addColumn<QString>("onNarrowScreens");  // "short", "narrow" or "" for unchanged
    QTest::addColumn<bool>("narrowOnYearPages");

    QTest::newRow("Egyptian Arabic: the short names") << "ar-EG" << false << "short" << true;
    QTest::newRow("Egyptian Arabic beside the week column: the narrow names")
        << "ar-EG" << true << "narrow" << true;
    QTest::newRow("German: two letters fit") << "de" << true << "" << true;
    QTest::newRow("French: four letters fit") << "fr" << true << "" << true;
    QTest::newRow("US English: three letters fit") << "en-US" << true << "" << true;
    QTest::newRow("Japanese: one character fits everywhere") << "ja" << true << "" << false;
}

void TestCldrCalendar::weekdayHeadersInNarrowColumns() {
    QFETCH(QString, tag);
    QFETCH(bool, weekNumbers);
    QFETCH(QString, onNarrowScreens);
    QFETCH(bool, narrowOnYearPages);
    const CLocaleNames names = NamesFor(tag);
    CGenerationOptions options = Options(names, true, weekNumbers);
    options.m_yearPages = true;
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(options, names, colors, nullptr);
    const QString page = Month(writer, CMonth(2026, 6));
    const QString style = Written(
        [&](COutputFile& out) { writer.WritePageHead(out, CMonth(2026, 6), CMonth(2026, 6)); });
    const QStringList narrow = HeaderTexts(page, "narrow");
    if (onNarrowScreens.isEmpty()) {
        QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(' ')));
        QVERIFY(!style.contains("thead .narrow"));
    } else {
        QCOMPARE(narrow, IcuWeekdays(tag,
                                     onNarrowScreens == "short" ? icu::DateFormatSymbols::SHORT
                                                                : icu::DateFormatSymbols::NARROW,
                                     names.firstWeekday));
        // The abbreviated names stay on wide screens.
        QCOMPARE(HeaderTexts(page, "wide"),
                 IcuWeekdays(tag, icu::DateFormatSymbols::ABBREVIATED, names.firstWeekday));
        QVERIFY(
            style.contains("@media (max-width:30rem){thead .wide{display:none}"
                           "thead .narrow{display:inline}}"));
    }

    const quarnel::CChosenPath pages("/web/cal.html");
    const QString year = Written([&](COutputFile& out) {
        writer.WriteYearPage(out, CMonth(2026, 1), CMonth(2026, 12), CMonth(2026, 1),
                             CMonth(2026, 12), pages);
    });
    const QStringList shown = HeaderTexts(year, {});
    if (narrowOnYearPages) {
        QCOMPARE(shown, IcuWeekdays(tag, icu::DateFormatSymbols::NARROW, names.firstWeekday));
        // Each still said whole.
        QCOMPARE(year.count("<span class=\"sr-only\">" + QString::fromStdString(names.dayNames[0]) +
                            "</span>"),
                 12);
    } else {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(' ')));
    }
}

void TestCldrCalendar::upLinkToTheYear_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("said");  // before the year; empty for nothing

    QTest::newRow("German: the field's name before the year") << "de"
                                                              << "Jahr ";
    QTest::newRow("French: the name as a heading begins")
        << "fr" << QString::fromUtf8("Ann\u00e9e ");
    QTest::newRow("Egyptian Arabic: the year in its own digits")
        << "ar-EG" << QString::fromUtf8("\u0627\u0644\u0633\u0646\u0629 ");
    QTest::newRow("Japanese: the year written with its own word") << "ja" << QString();
}

void TestCldrCalendar::upLinkToTheYear() {
    QFETCH(QString, tag);
    QFETCH(QString, said);
    const CLocaleNames names = NamesFor(tag);
    CGenerationOptions options = Options(names);
    options.m_yearPages = true;
    const quarnel::test::CFakeColorSource colors;
    const CModernWriter writer(options, names, colors, nullptr);
    const quarnel::CChosenPath pages("/web/cal.html");
    const QString page = Written([&](COutputFile& out) {
        writer.WriteMonth(out, CMonth(2026, 6), {&pages, true, true, true});
    });
    QString expected = QString::fromUtf8(
        "<a rel=\"up\" href=\"cal-2026.html\"><span aria-hidden=\"true\">\u2191 </span>");
    if (!said.isEmpty()) {
        expected += "<span class=\"sr-only\">" + said + "</span>";
    }
    expected += IcuSkeleton(tag, u"y", 2026, 1) + "</a>";
    QVERIFY2(page.contains(expected), qPrintable(page.left(page.indexOf("</nav>"))));
}

// Every language of the dialog's list gets whole templates from ICU: a month heading with its
// month and year once each, a full date with its day and year, every text they use, and a
// name for the week column; its heading and a day's whole date read as ICU writes them.
void TestCldrCalendar::everyListedLocaleHasItsTemplates() {
    using Field = quarnel::CDateTemplate::Field;
    const auto count = [](const quarnel::CDateTemplate& date, Field field) {
        return std::count_if(date.pieces.begin(), date.pieces.end(),
                             [field](const auto& piece) { return piece.field == field; });
    };
    int checked = 0;
    for (const quarnel::CLanguageChoice& choice : quarnel::LanguageChoices()) {
        const CLocaleNames names = NamesFor(choice.tag);
        const QByteArray tag = choice.tag.toUtf8();
        QVERIFY2(count(names.monthHeading, Field::Month) == 1, tag);
        QVERIFY2(count(names.monthHeading, Field::Year) == 1, tag);
        QVERIFY2(count(names.fullDate, Field::Day) == 1, tag);
        QVERIFY2(count(names.fullDate, Field::Year) == 1, tag);
        QVERIFY2(count(names.yearHeading, Field::Year) == 1, tag);
        for (const std::string& month : names.monthHeading.months) {
            QVERIFY2(!month.empty(), tag);
        }
        for (const std::string& day : names.fullDate.days) {
            QVERIFY2(!day.empty(), tag);
        }
        if (count(names.fullDate, Field::Weekday) > 0) {
            for (const std::string& weekday : names.fullDate.weekdays) {
                QVERIFY2(!weekday.empty(), tag);
            }
        }
        QVERIFY2(!names.weekShortName.empty() && !names.weekName.empty(), tag);
        // The year in QLocale's digits, the rest in ICU's: both from CLDR, so they agree.
        const quarnel::test::CFakeColorSource colors;
        const CModernWriter writer(Options(names), names, colors, nullptr);
        const QString page = Month(writer, CMonth(2026, 6));
        QCOMPARE(Captured(page, QStringLiteral("<h1 id=\"m2026-06\">([^<]*)</h1>")),
                 IcuSkeleton(choice.tag, u"yMMMM", 2026, 6));
        QCOMPARE(Captured(page, QStringLiteral("<time datetime=\"2026-06-05\"><span "
                                               "aria-hidden=\"true\">[^<]+</span><span "
                                               "class=\"sr-only\">([^<]+)</span>")),
                 IcuFullDate(choice.tag, 2026, 6, 5));
        ++checked;
    }
    QVERIFY(checked > 300);
}

QTEST_APPLESS_MAIN(TestCldrCalendar)
#include "tst_cldrcalendar.moc"
