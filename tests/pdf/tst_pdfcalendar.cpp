#include "calendar/CivilDays.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/WeekStartText.h"
#include "pdf/PdfCalendar.h"
#include "run/RunAssembly.h"
#include "run/RunRequest.h"

#include "../calendar/MemoryFile.h"
#include "../calendar/MemoryFileSystem.h"
#include "../support/FakeColorSource.h"
#include "../support/IcuOracle.h"
#include "pdf/PdfStream.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cmath>
#include <memory>

using quarnel::CGenerationOutcome;
using quarnel::CRunAssembly;
using quarnel::CRunRequest;
using quarnel::OutputFormat;
using quarnel::Paper;

namespace {

CRunRequest PdfRequest(const QString& path, const char* language, int fromYear, int fromMonth,
                       int toYear, int toMonth) {
    CRunRequest request;
    request.format = OutputFormat::Pdf;
    request.languageTag = language;
    request.fromYear = fromYear;
    request.fromMonth = fromMonth;
    request.toYear = toYear;
    request.toMonth = toMonth;
    request.outputPath = path.toStdString();
    return request;
}

CGenerationOutcome Write(const CRunRequest& request) {
    quarnel::test::CFakeScheme scheme;
    CRunAssembly assembly(request, scheme);
    quarnel::CDiskFileSystem disk;
    return assembly.Write(request.outputPath, disk);
}

// A poppler tool's standard output, or an empty text when it failed.
QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext gives Arabic in its presentation forms with direction marks around it, and CJK
// characters as the radicals their glyphs share: compatibility normalisation brings both back
// to the letters the names are written with.
QString PlainText(const QString& pdf, int page = 0) {
    QStringList arguments;
    if (page > 0) {
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    }
    arguments << pdf << "-";
    QString text = Tool("pdftotext", arguments).normalized(QString::NormalizationForm_KC);
    static const QRegularExpression marks(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    return text.remove(marks);
}

QString Info(const QString& pdf, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(Tool("pdfinfo", {"-isodates", pdf})).captured(1).trimmed();
}

// The bookmarks as pdftohtml lists them: "title@page", nested ones after "  ".
QStringList Bookmarks(const QString& pdf) {
    const QString xml = Tool("pdftohtml", {"-xml", "-i", "-stdout", "-q", pdf});
    QStringList items;
    int depth = 0;
    static const QRegularExpression token(
        QStringLiteral(R"re(<outline>|</outline>|<item page="(\d+)">([^<]*)</item>)re"));
    for (const QRegularExpressionMatch& match : token.globalMatch(xml)) {
        if (match.captured(0) == "<outline>") {
            ++depth;
        } else if (match.captured(0) == "</outline>") {
            --depth;
        } else {
            items << QString(2 * (depth - 1), ' ') + match.captured(2) + "@" + match.captured(1);
        }
    }
    return items;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ICU as the oracle of other calendars' months, asked directly: where each month begins,
// its length and its texts, as CLDR has them for that calendar.
constexpr double kMillisPerDay = 86400000.0;

QDate DateOf(UDate millis) {
    return QDate(1970, 1, 1).addDays(static_cast<qint64>(std::floor(millis / kMillisPerDay)));
}

UDate MillisOf(QDate date) {
    return static_cast<double>(QDate(1970, 1, 1).daysTo(date)) * kMillisPerDay;
}

std::unique_ptr<icu::Calendar> IcuCalendar(const QString& tag, const QString& calendar) {
    return quarnel::test::IcuCalendar(tag.toStdString(), calendar.toStdString());
}

// ICU's text of `date` in the calendar, a pattern or a skeleton's best pattern.
QString IcuText(const QString& tag, const QString& calendar, const char16_t* skeleton, QDate date,
                bool heading) {
    return quarnel::test::IcuText(tag.toStdString(), calendar.toStdString(), skeleton,
                                  MillisOf(date), heading);
}

struct CIcuMonth {
    QDate first;
    int days = 0;
    QString heading;
};

// Months `from` to `to` (from 1, leap months counted) of `year`, stepped by ICU from the
// year's first day.
QList<CIcuMonth> IcuMonths(const QString& tag, const QString& calendar, int year, int from,
                           int to) {
    const std::unique_ptr<icu::Calendar> icu = IcuCalendar(tag, calendar);
    UErrorCode status = U_ZERO_ERROR;
    icu->clear();
    icu->set(UCAL_EXTENDED_YEAR, year);
    icu->set(UCAL_MONTH, 0);
    icu->set(UCAL_DATE, 1);
    QList<CIcuMonth> months;
    for (int number = 1; number <= to && icu->get(UCAL_EXTENDED_YEAR, status) == year; ++number) {
        if (number >= from) {
            const QDate first = DateOf(icu->getTime(status));
            months.append({first, icu->getActualMaximum(UCAL_DATE, status),
                           IcuText(tag, calendar, u"yMMMM", first, true)});
        }
        icu->add(UCAL_MONTH, 1, status);
    }
    return U_SUCCESS(status) ? months : QList<CIcuMonth>();
}

// The day of `date` in the calendar and its month's name standing alone: "1 Ramadan".
std::pair<int, QString> IcuDay(const QString& tag, const QString& calendar, QDate date) {
    const std::unique_ptr<icu::Calendar> icu = IcuCalendar(tag, calendar);
    UErrorCode status = U_ZERO_ERROR;
    icu->setTime(MillisOf(date), status);
    return {icu->get(UCAL_DATE, status), IcuText(tag, calendar, u"LLLL", date, false)};
}

// The words of a text, each as pdftotext puts it between spaces or lines.
bool HasWord(const QString& text, const QString& word) {
    return text.contains(
        QRegularExpression("(^|\\s)" + QRegularExpression::escape(word) + "(\\s|$)"));
}

// The words of a sheet's week column from its first row down: the words of digits (and the
// slash between two weeks) nearest the side where the weeks stand, the left or, right to
// left, the right. A day's column is wider than the tolerance, so the day numbers nearest
// that side stay out.
QStringList WeekColumn(const QString& pdf, int page, bool rightToLeft) {
    const QString boxes = Tool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression box(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    struct CWord {
        double x;
        double y;
        QString text;
    };
    QList<CWord> numbers;
    for (const QRegularExpressionMatch& match : box.globalMatch(boxes)) {
        const QString text = match.captured(4);
        const bool number = std::all_of(text.begin(), text.end(), [](QChar character) {
            return character.isDigit() || character == '/';
        });
        if (number && !text.startsWith('/')) {
            numbers.append({(match.captured(1).toDouble() + match.captured(3).toDouble()) / 2,
                            match.captured(2).toDouble(), text});
        }
    }
    if (numbers.isEmpty()) {
        return {};
    }
    const auto outer =
        std::minmax_element(numbers.begin(), numbers.end(),
                            [](const CWord& left, const CWord& right) { return left.x < right.x; });
    const double side = rightToLeft ? outer.second->x : outer.first->x;
    constexpr double kTolerance = 30;  // points
    QList<CWord> column;
    for (const CWord& word : numbers) {
        if (std::abs(word.x - side) < kTolerance) {
            column.append(word);
        }
    }
    std::stable_sort(column.begin(), column.end(),
                     [](const CWord& above, const CWord& below) { return above.y < below.y; });
    QStringList texts;
    for (const CWord& word : column) {
        texts << word.text;
    }
    return texts;
}

// A character no font has: U+0378 is unassigned, so no font's map of characters holds it.
constexpr const char* kNoFontHas = "\xCD\xB8";

// A calendar of months of `days` days from 1 January 2026, twelve a year, headed "Month N Y"
// and named "Month N"; the month `marked` of them (0 the first) carries a character no font
// has in its heading or, `inName`, in its name.
class CMarkedMonths : public quarnel::IMonthSource {
public:
    CMarkedMonths(int days, int marked, bool inName)
        : m_days(days), m_marked(marked), m_inName(inName) {}

    quarnel::CMonthSpan MonthAt(long long place) const override {
        const long long offset = place - quarnel::DaysFromCivil(2026, 1, 1);
        const long long index = offset >= 0 ? offset / m_days : (offset + 1) / m_days - 1;
        quarnel::CMonthSpan month;
        month.firstPlace = quarnel::DaysFromCivil(2026, 1, 1) + index * m_days;
        month.days = m_days;
        month.year = 1 + static_cast<int>(index / 12);
        month.number = 1 + static_cast<int>(index % 12);
        const std::string mark = index == m_marked ? kNoFontHas : "";
        month.name = "Month " + std::to_string(month.number) + (m_inName ? mark : "");
        month.heading = "Month " + std::to_string(month.number) + " " + std::to_string(month.year) +
                        (m_inName ? "" : mark);
        month.yearHeading = std::to_string(month.year);
        return month;
    }

private:
    int m_days;
    long long m_marked;
    bool m_inName;
};

// English names as a hand would write them, with the month heading's pattern "MMMM y" and
// `between` after the month's name.
quarnel::CLocaleNames PlainNames(const std::string& between) {
    quarnel::CLocaleNames names;
    names.languageTag = "en";
    names.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    names.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    names.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    names.digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    names.weekShortName = "Wk.";
    using Field = quarnel::CDateTemplate::Field;
    names.monthHeading.pieces = {
        {Field::Month, {}}, {Field::Text, between + " "}, {Field::Year, {}}};
    names.monthHeading.months = names.monthNames;
    return names;
}

}  // namespace

class tst_PdfCalendar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void localePaper_data();
    void localePaper();
    void scripts_data();
    void scripts();
    void rightToLeftFromTheRight();
    void textsStartAtTheLanguagesStart_data();
    void textsStartAtTheLanguagesStart();
    void weekRowsNameTheirDaysWeeks_data();
    void weekRowsNameTheirDaysWeeks();
    void weekdayNamesWhole_data();
    void weekdayNamesWhole();
    void weekHeaderWhole_data();
    void weekHeaderWhole();
    void notesShown();
    void bookmarks_data();
    void bookmarks();
    void titleAndLanguage();
    void otherCalendarSheets_data();
    void otherCalendarSheets();
    void otherCalendarWeeksAndEventsByGregorianDays();
    void yearSheetsLeadToTheirMonths();
    void otherCalendarYearSheets_data();
    void otherCalendarYearSheets();
    void sameBytesEachRun();
    void creationTimeFromSourceDateEpoch();
    void identicalRerunLeavesFileAlone();
    void cancelledRunLeavesFormerFile();
    void creationDateText_data();
    void creationDateText();
    void uncoveredScriptWarnsOnce();
    void fontWarningLooksAtWhatTheSheetsDraw_data();
    void fontWarningLooksAtWhatTheSheetsDraw();
    void streamFindsWhatAnyChunkingSplits_data();
    void streamFindsWhatAnyChunkingSplits();
    void fullDiskNamesTheDocument();

private:
    QTemporaryDir m_folder;
};

void tst_PdfCalendar::initTestCase() {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts", "pdftohtml"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            QSKIP("poppler-utils not installed; run tools/install-deps");
        }
    }
    QVERIFY(m_folder.isValid());
    qunsetenv("SOURCE_DATE_EPOCH");
}

// Sheet sizes in points: A4 is 210 by 297 mm, Letter 8.5 by 11 inches, A3 297 by 420 mm.
void tst_PdfCalendar::sheets_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size");
    const int a4 = static_cast<int>(Paper::A4);
    const int letter = static_cast<int>(Paper::Letter);
    const int a3 = static_cast<int>(Paper::A3);
    QTest::newRow("a month a sheet: a year is twelve A4 sheets")
        << 12 << 1 << a4 << false << 12 << "595 x 842";
    QTest::newRow("four a sheet: a year on three sheets")
        << 12 << 4 << a4 << false << 3 << "595 x 842";
    QTest::newRow("twelve a sheet: a year on one sheet")
        << 12 << 12 << a4 << false << 1 << "595 x 842";
    QTest::newRow("a last sheet part filled: seven months at three a sheet")
        << 7 << 3 << a4 << false << 3 << "595 x 842";
    QTest::newRow("six a sheet on Letter turned: fourteen months on three sheets")
        << 14 << 6 << letter << true << 3 << "792 x 612";
    QTest::newRow("two a sheet on A3") << 4 << 2 << a3 << false << 2 << "842 x 1191";
}

// The paper the request leaves open is the language's territory's.
void tst_PdfCalendar::localePaper_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("size");
    QTest::newRow("English of the United States on Letter") << "en-US"
                                                            << "612 x 792";
    QTest::newRow("German on A4") << "de"
                                  << "595 x 842";
}

void tst_PdfCalendar::localePaper() {
    QFETCH(QString, language);
    QFETCH(QString, size);
    const QString pdf = m_folder.filePath("paper.pdf");
    const std::string tag = language.toStdString();
    QCOMPARE(Write(PdfRequest(pdf, tag.c_str(), 2026, 1, 2026, 1)).result,
             CGenerationOutcome::Result::Written);
    QVERIFY2(Info(pdf, "Page size").startsWith(size), qPrintable(Info(pdf, "Page size")));
}

void tst_PdfCalendar::sheets() {
    QFETCH(int, months);
    QFETCH(int, perSheet);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(int, pages);
    QFETCH(QString, size);
    const QString pdf = m_folder.filePath("sheets.pdf");
    const int last = months - 1;  // months from January 2026
    CRunRequest request = PdfRequest(pdf, "de", 2026, 1, 2026 + last / 12, last % 12 + 1);
    request.monthsPerSheet = perSheet;
    request.paper = static_cast<Paper>(paper);
    request.landscape = landscape;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "Pages"), QString::number(pages));
    QVERIFY2(Info(pdf, "Page size").startsWith(size), qPrintable(Info(pdf, "Page size")));
}

// The headings as CLDR writes them, checked by hand: the month's name and the year in the
// locale's digits; a day number in those digits; a weekday's short name.
void tst_PdfCalendar::scripts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("lastDay");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("font");
    QTest::newRow("German in Latin letters") << "de"
                                             << "Juni 2026"
                                             << "30"
                                             << "Mo"
                                             << "NotoSans";
    QTest::newRow("Arabic of Egypt, from the right, in Arabic-Indic digits") << "ar-EG"
                                                                             << "يونيو ٢٠٢٦"
                                                                             << "٣٠"
                                                                             << "السبت"
                                                                             << "NotoSansArabic";
    QTest::newRow("Japanese in Han and kana") << "ja"
                                              << "2026年6月"
                                              << "30"
                                              << "月"
                                              << "NotoSansCJKjp";
}

void tst_PdfCalendar::scripts() {
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QFETCH(QString, lastDay);
    QFETCH(QString, weekday);
    QFETCH(QString, font);
    const QString pdf = m_folder.filePath("script.pdf");
    QCOMPARE(Write(PdfRequest(pdf, language.toUtf8().constData(), 2026, 6, 2026, 6)).result,
             CGenerationOutcome::Result::Written);
    const QString text = PlainText(pdf);
    QVERIFY2(text.contains(heading), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("(^|\\s)" + lastDay + "(\\s|$)")), qPrintable(text));
    QVERIFY2(text.contains(weekday), qPrintable(text));
    // Every font embedded, and the script's own among them.
    const QStringList fonts =
        Tool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);  // past the header
    QVERIFY(!fonts.isEmpty());
    bool own = false;
    for (const QString& line : fonts) {
        const QStringList columns = line.simplified().split(' ');
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == "yes", qPrintable(line));
        own = own || columns.front().startsWith(font + "-");
    }
    QVERIFY2(own, qPrintable(fonts.join('\n')));
}

// 1 and 2 January 2026 are a Thursday and a Friday, in one row whether the week begins on
// Monday (German) or Saturday (Arabic of Egypt): the second day stands after the first in
// the language's direction.
void tst_PdfCalendar::rightToLeftFromTheRight() {
    const auto xOf = [this](const char* language, const QString& first, const QString& second) {
        const QString pdf = m_folder.filePath("direction.pdf");
        Write(PdfRequest(pdf, language, 2026, 1, 2026, 1));
        const QString boxes = Tool("pdftotext", {"-bbox", pdf, "-"});
        const auto x = [&boxes](const QString& word) {
            const QRegularExpression box(
                QStringLiteral(R"re(<word xMin="([\d.]+)"[^>]*>%1</word>)re")
                    .arg(QRegularExpression::escape(word)));
            return box.match(boxes).captured(1).toDouble();
        };
        return std::pair(x(first), x(second));
    };
    const auto [de1, de2] = xOf("de", "1", "2");
    QVERIFY2(de1 > 0 && de2 > de1, qPrintable(QString("%1 %2").arg(de1).arg(de2)));
    const auto [ar1, ar2] = xOf("ar-EG", "١", "٢");
    QVERIFY2(ar2 > 0 && ar2 < ar1, qPrintable(QString("%1 %2").arg(ar1).arg(ar2)));
}

// A week row names the ISO weeks of the month's own days in it, as the month pages do: both
// where the row runs over a Sunday, one where its days share a week, the blank cells left
// out. Weeks worked out by hand: 1 May 2026 is a Friday in week 18 (27 April to 3 May), 31 May
// a Sunday in week 22; 1 January 2026 a Thursday in week 1, 31 January a Saturday in week 5.
// The month heading stands at the start of its band in the language's
// direction: in the left half of the sheet in German, the right half in Arabic.
void tst_PdfCalendar::textsStartAtTheLanguagesStart_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("German from the left") << "de"
                                          << "2026" << false;
    QTest::newRow("Arabic from the right") << "ar-EG"
                                           << "٢٠٢٦" << true;
}

void tst_PdfCalendar::textsStartAtTheLanguagesStart() {
    QFETCH(QString, language);
    QFETCH(QString, year);
    QFETCH(bool, rightToLeft);
    const QString pdf = m_folder.filePath("start.pdf");
    QCOMPARE(Write(PdfRequest(pdf, language.toUtf8().constData(), 2026, 1, 2026, 1)).result,
             CGenerationOutcome::Result::Written);
    const double width = Info(pdf, "Page size").section(' ', 0, 0).toDouble();
    QVERIFY(width > 0);
    const QString boxes = Tool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression box(
        QStringLiteral(R"re(<word xMin="([\d.]+)"[^>]*>%1</word>)re").arg(year));
    const QRegularExpressionMatch match = box.match(boxes);
    QVERIFY2(match.hasMatch(), qPrintable(boxes));
    QCOMPARE(match.captured(1).toDouble() > width / 2, rightToLeft);
}

void tst_PdfCalendar::weekRowsNameTheirDaysWeeks_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("month");
    QTest::addColumn<quarnel::Weekday>("firstColumn");
    QTest::addColumn<QStringList>("weeks");
    QTest::newRow("Sunday first, last row only a Sunday: its own week, not the next")
        << "en-US" << 5 << quarnel::Weekday::Sunday
        << QStringList{"18", "18/19", "19/20", "20/21", "21/22", "22"};
    QTest::newRow("Saturday first, right to left in Arabic-Indic digits")
        << "ar-EG" << 1 << quarnel::Weekday::Saturday
        << QStringList{"١", "١/٢", "٢/٣", "٣/٤", "٤/٥", "٥"};
    QTest::newRow("Monday first: one week a row")
        << "de" << 6 << quarnel::Weekday::Monday << QStringList{"23", "24", "25", "26", "27"};
}

void tst_PdfCalendar::weekRowsNameTheirDaysWeeks() {
    QFETCH(QString, language);
    QFETCH(int, month);
    QFETCH(quarnel::Weekday, firstColumn);
    QFETCH(QStringList, weeks);
    const QString pdf = m_folder.filePath("weeks.pdf");
    CRunRequest request = PdfRequest(pdf, language.toUtf8().constData(), 2026, month, 2026, month);
    request.weekNumbers = true;
    request.weekStart = quarnel::CWeekStart{false, firstColumn};
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(WeekColumn(pdf, 1, language == "ar-EG"), weeks);
}

// Where the abbreviated weekday names are too wide for a sheet's columns, CLDR's short or
// narrow ones head them, as on a narrow screen's page, never a name cut short. At three
// months a sheet in landscape the abbreviated Arabic names were cut, at twelve the Persian
// ones.
void tst_PdfCalendar::weekdayNamesWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("monthsPerSheet");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("Egyptian Arabic, three a sheet across") << "ar-EG" << 3 << true;
    QTest::newRow("Persian, twelve a sheet") << "fa" << 12 << false;
    QTest::newRow("US English, a month a sheet") << "en-US" << 1 << false;
}

void tst_PdfCalendar::weekdayNamesWhole() {
    QFETCH(QString, language);
    QFETCH(int, monthsPerSheet);
    QFETCH(bool, landscape);
    const QString pdf = m_folder.filePath("weekdays.pdf");
    CRunRequest request = PdfRequest(pdf, language.toUtf8().constData(), 2026, 1, 2026, 12);
    request.weekNumbers = true;
    request.monthsPerSheet = monthsPerSheet;
    request.landscape = landscape;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    const QString text = PlainText(pdf, 1);
    QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains("..."), qPrintable(text));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(language.toStdString(), status);
    const icu::DateFormatSymbols symbols(locale, status);
    QVERIFY(U_SUCCESS(status));
    bool whole = false;
    for (const auto width : {icu::DateFormatSymbols::ABBREVIATED, icu::DateFormatSymbols::SHORT,
                             icu::DateFormatSymbols::NARROW}) {
        int32_t count = 0;
        const icu::UnicodeString* names =
            symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
        bool all = count == 8;
        for (int32_t day = UCAL_SUNDAY; all && day <= UCAL_SATURDAY; ++day) {
            std::string name;
            names[day].toUTF8String(name);
            all = text.contains(
                QString::fromStdString(name).normalized(QString::NormalizationForm_KC),
                Qt::CaseInsensitive);
        }
        whole = whole || all;
    }
    QVERIFY2(whole, qPrintable(text));
}

// The week column's header is one of CLDR's names of the week field whole, the short one or,
// where that is too wide, the narrow one, drawn smaller where even that does not fit, never
// cut (CLDR's charts: de "Woche", "W"; en "wk.", "wk"; fr "sem."; ar "الأسبوع" in every width).
void tst_PdfCalendar::weekHeaderWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("monthsPerSheet");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("German, a month a sheet") << "de" << 1 << QStringList{"Woche", "W"};
    QTest::newRow("US English, twelve a sheet") << "en-US" << 12 << QStringList{"Wk.", "Wk"};
    QTest::newRow("French: one short name") << "fr" << 1 << QStringList{"Sem."};
    QTest::newRow("Egyptian Arabic: one name, wider than the column")
        << "ar-EG" << 1 << QStringList{"الأسبوع"};
    QTest::newRow("Egyptian Arabic, twelve a sheet") << "ar-EG" << 12 << QStringList{"الأسبوع"};
}

void tst_PdfCalendar::weekHeaderWhole() {
    QFETCH(QString, language);
    QFETCH(int, monthsPerSheet);
    QFETCH(QStringList, names);
    const QString pdf = m_folder.filePath("week-header.pdf");
    CRunRequest request = PdfRequest(pdf, language.toUtf8().constData(), 2026, 1, 2026, 12);
    request.weekNumbers = true;
    request.monthsPerSheet = monthsPerSheet;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    const QString text = PlainText(pdf, 1);
    QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains("..."), qPrintable(text));
    QVERIFY2(std::any_of(names.begin(), names.end(),
                         [&text](const QString& name) { return HasWord(text, name); }),
             qPrintable(text));
}

void tst_PdfCalendar::notesShown() {
    const QString events = m_folder.filePath("notes.ics");
    QFile file(events);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel tests//EN\r\n"
        "BEGIN:VEVENT\r\nUID:fest@example.org\r\nDTSTART;VALUE=DATE:20260620\r\n"
        "SUMMARY:Sommerfest\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:probe@example.org\r\nDTSTART:20260610T183000Z\r\n"
        "SUMMARY:Chorprobe\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    file.close();
    const QString pdf = m_folder.filePath("notes.pdf");
    CRunRequest request = PdfRequest(pdf, "de", 2026, 6, 2026, 6);
    request.eventFiles = {{events.toStdString(), false}};
    request.timeZone = "UTC";
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    const QString text = PlainText(pdf);
    QVERIFY2(text.contains("Sommerfest"), qPrintable(text));
    // The time and the summary, wrapped or not.
    QVERIFY2(text.simplified().contains("18:30 Chorprobe"), qPrintable(text));
    // At twelve a sheet the notes are marks: their text is no longer on the sheet.
    request.monthsPerSheet = 12;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QVERIFY(!PlainText(pdf).contains("Sommerfest"));
}

void tst_PdfCalendar::bookmarks_data() {
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("within a year: a bookmark a month")
        << 2026 << 3 << 2026 << 5 << 1 << QStringList{"März 2026@1", "April 2026@2", "Mai 2026@3"};
    QTest::newRow("over a year's end: the months under their years")
        << 2025 << 12 << 2026 << 2 << 1
        << QStringList{"2025@1", "  Dezember 2025@1", "2026@2", "  Januar 2026@2",
                       "  Februar 2026@3"};
    QTest::newRow("two a sheet: two months lead to each sheet")
        << 2026 << 1 << 2026 << 3 << 2
        << QStringList{"Januar 2026@1", "Februar 2026@1", "März 2026@2"};
}

void tst_PdfCalendar::bookmarks() {
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(int, perSheet);
    QFETCH(QStringList, expected);
    const QString pdf = m_folder.filePath("bookmarks.pdf");
    CRunRequest request = PdfRequest(pdf, "de", fromYear, fromMonth, toYear, toMonth);
    request.monthsPerSheet = perSheet;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(Bookmarks(pdf), expected);
}

// The numbers of the objects that `key` refers to in the last definition of `object`, in
// order: those after "/Kids \n[" in the pages object, after "[" in an array of annotations.
QList<int> References(const QByteArray& bytes, int object, const QByteArray& key) {
    const qsizetype start = bytes.lastIndexOf("\n" + QByteArray::number(object) + " 0 obj\n");
    const qsizetype end = bytes.indexOf("endobj", start);
    const QByteArray body = bytes.mid(start, end - start);
    const qsizetype open = body.indexOf(key);
    const QByteArray list = body.mid(open + key.size(), body.indexOf(']', open) - open);
    QList<int> numbers;
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    for (const QRegularExpressionMatch& match : reference.globalMatch(QString::fromLatin1(list))) {
        numbers << match.captured(1).toInt();
    }
    return numbers;
}

int NumberAfter(const QByteArray& text, const QByteArray& key) {
    const qsizetype at = text.indexOf(key);
    return at < 0 ? 0 : text.mid(at + key.size()).trimmed().split(' ').front().toInt();
}

// The annotations of sheet `sheet` (from 1), each as its object's text, and the sheets' objects.
struct CAnnotations {
    QList<QByteArray> texts;
    QList<int> sheets;
};

CAnnotations Annotations(const QByteArray& bytes, int sheet) {
    static const QRegularExpression pagesObject(
        QStringLiteral("\\n(\\d+) 0 obj\\n<<\\n/Type /Pages\\n"));
    const int pages = pagesObject.match(QString::fromLatin1(bytes)).captured(1).toInt();
    CAnnotations annotations;
    annotations.sheets = References(bytes, pages, "/Kids \n[");
    const QByteArray page = bytes.mid(
        bytes.indexOf("\n" + QByteArray::number(annotations.sheets.value(sheet - 1)) + " 0 obj\n"),
        200);
    for (const int link : References(bytes, NumberAfter(page, "/Annots"), "[")) {
        annotations.texts << bytes.mid(
            bytes.lastIndexOf("\n" + QByteArray::number(link) + " 0 obj\n"), 300);
    }
    return annotations;
}

// The sheets (from 1) that the links of sheet `sheet` lead to, in order; 0 for an annotation
// that is no link.
QList<int> LinkTargets(const QByteArray& bytes, int sheet) {
    const CAnnotations annotations = Annotations(bytes, sheet);
    QList<int> leads;
    for (const QByteArray& annotation : annotations.texts) {
        leads << (annotation.contains("/Subtype /Link")
                      ? static_cast<int>(
                            annotations.sheets.indexOf(NumberAfter(annotation, "/Dest ["))) +
                            1
                      : 0);
    }
    return leads;
}

// The rectangles of the links of sheet `sheet`, in points from its lower left corner.
QList<QRectF> LinkRectangles(const QByteArray& bytes, int sheet) {
    static const QRegularExpression rect(
        QStringLiteral(R"re(/Rect \[([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)\])re"));
    QList<QRectF> rectangles;
    for (const QByteArray& annotation : Annotations(bytes, sheet).texts) {
        const QRegularExpressionMatch match = rect.match(QString::fromLatin1(annotation));
        rectangles << QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    }
    return rectangles;
}

// Sheets: 2025's months (November, December), their sheets, then 2026's year sheet and its
// January and February. Each month of a year sheet is a link to its own sheet, and the
// year's bookmark leads to the year sheet.
void tst_PdfCalendar::yearSheetsLeadToTheirMonths() {
    const QString pdf = m_folder.filePath("years.pdf");
    CRunRequest request = PdfRequest(pdf, "de", 2025, 11, 2026, 2);
    request.yearPages = true;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "Pages"), QString("6"));
    QCOMPARE(Bookmarks(pdf), QStringList({"2025@1", "  November 2025@2", "  Dezember 2025@3",
                                          "2026@4", "  Januar 2026@5", "  Februar 2026@6"}));
    const QByteArray bytes = Bytes(pdf);
    const auto targets = [&bytes](int sheet) { return LinkTargets(bytes, sheet); };
    QCOMPARE(targets(1), QList<int>({2, 3}));
    QCOMPARE(targets(4), QList<int>({5, 6}));
    QCOMPARE(targets(2), QList<int>());
}

// The sheets of other calendars' months against ICU's own: one sheet a month from the
// month's first day for its length, the heading and bookmark of CLDR's year-and-month pattern
// for that calendar, the day numbers in the language's digits (Qt's as the oracle), and the
// second calendar's day under each number with its month's name where that month begins and
// on the sheet's first day. The first days and some names are checked by hand as well:
// 1 Farvardin 1403 was 20 March 2024, 1 Tishri 5784 16 September 2023, and Ramadan 1445 began
// on 11 March 2024 in the Umm al-Qura calendar.
void tst_PdfCalendar::otherCalendarSheets_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("Persian 1403 in Persian: twelve sheets from Farvardin, in Persian digits")
        << "fa"
        << "persian"
        << "" << 1403 << 1 << 12 << 12 << QDate(2024, 3, 20) << QStringList{"فروردین", "اسفند"};
    QTest::newRow("Hebrew 5784, a leap year: thirteen sheets with Adar I and Adar II")
        << "en"
        << "hebrew"
        << "" << 5784 << 1 << 13 << 13 << QDate(2023, 9, 16)
        << QStringList{"Tishri 5784", "Adar I 5784", "Adar II 5784", "Elul 5784"};
    QTest::newRow("a Gregorian sheet with the Umm al-Qura date under each day")
        << "en"
        << "gregorian"
        << "islamic-umalqura" << 2024 << 3 << 3 << 1 << QDate(2024, 3, 1)
        << QStringList{"March", "1 Ramadan"};
    QTest::newRow("a Persian sheet with the Gregorian date under each day")
        << "en"
        << "persian"
        << "gregorian" << 1403 << 1 << 1 << 1 << QDate(2024, 3, 20)
        << QStringList{"Farvardin", "20 March", "1 April"};
}

void tst_PdfCalendar::otherCalendarSheets() {
    QFETCH(QString, language);
    QFETCH(QString, calendar);
    QFETCH(QString, second);
    QFETCH(int, year);
    QFETCH(int, fromMonth);
    QFETCH(int, toMonth);
    QFETCH(int, sheets);
    QFETCH(QDate, firstDay);
    QFETCH(QStringList, named);
    const QList<CIcuMonth> months = IcuMonths(language, calendar, year, fromMonth, toMonth);
    QCOMPARE(months.size(), sheets);
    QCOMPARE(months.front().first, firstDay);

    const QString pdf = m_folder.filePath("calendar.pdf");
    const std::string tag = language.toStdString();
    CRunRequest request = PdfRequest(pdf, tag.c_str(), year, fromMonth, year, toMonth);
    request.calendar = calendar.toStdString();
    request.secondCalendar = second.toStdString();
    quarnel::test::CFakeScheme scheme;
    CRunAssembly assembly(request, scheme);
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    QVERIFY(assembly.Warnings().empty());
    quarnel::CDiskFileSystem disk;
    QCOMPARE(assembly.Write(request.outputPath, disk).result, CGenerationOutcome::Result::Written);

    QCOMPARE(Info(pdf, "Pages"), QString::number(sheets));
    QStringList expected;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        expected << months[sheet - 1].heading + "@" + QString::number(sheet);
    }
    const QStringList bookmarks = Bookmarks(pdf);
    QCOMPARE(bookmarks, expected);
    QString all = PlainText(pdf).simplified();
    for (const QString& bookmark : bookmarks) {
        all += " " + bookmark.left(bookmark.lastIndexOf('@'));
    }
    for (const QString& name : named) {
        QVERIFY2(HasWord(all, name), qPrintable(name));
    }
    const QLocale digits(language);
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        const CIcuMonth& month = months[sheet - 1];
        const QString text = PlainText(pdf, sheet).simplified();
        QVERIFY2(HasWord(text, digits.toString(month.days)), qPrintable(text));
        if (second.isEmpty() && month.days < 31) {
            QVERIFY2(!HasWord(text, digits.toString(month.days + 1)), qPrintable(text));
        }
        if (second.isEmpty()) {
            continue;
        }
        for (int day = 0; day < month.days; ++day) {
            const QDate date = month.first.addDays(day);
            const auto [number, name] = IcuDay(language, second, date);
            if (number == 1 || day == 0) {
                const QString shown = digits.toString(number) + " " + name;
                QVERIFY2(HasWord(text, shown), qPrintable(shown + " in " + text));
            }
        }
    }
}

// A Persian year's 6th and 7th months, Shahrivar (22 August to 21 September 2024) and Mehr
// (22 September to 21 October), with week numbers and an event on each side of the months'
// border: each event lands on its Gregorian day, and each week row of Mehr, from Sunday as in
// English, names the ISO weeks of its own days (Qt's as the oracle).
void tst_PdfCalendar::otherCalendarWeeksAndEventsByGregorianDays() {
    const QString events = m_folder.filePath("persian.ics");
    QFile file(events);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel tests//EN\r\n"
        "BEGIN:VEVENT\r\nUID:late@example.org\r\nDTSTART;VALUE=DATE:20240921\r\n"
        "SUMMARY:Summerend\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:early@example.org\r\nDTSTART;VALUE=DATE:20240922\r\n"
        "SUMMARY:Autumnstart\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    file.close();
    const QString pdf = m_folder.filePath("persian-weeks.pdf");
    CRunRequest request = PdfRequest(pdf, "en", 1403, 6, 1403, 7);
    request.calendar = "persian";
    request.weekNumbers = true;
    request.eventFiles = {{events.toStdString(), false}};
    request.timeZone = "UTC";
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "Pages"), QString("2"));
    const QString shahrivar = PlainText(pdf, 1).simplified();
    const QString mehr = PlainText(pdf, 2).simplified();
    QVERIFY2(shahrivar.contains("Summerend") && !shahrivar.contains("Autumnstart"),
             qPrintable(shahrivar));
    QVERIFY2(mehr.contains("Autumnstart") && !mehr.contains("Summerend"), qPrintable(mehr));

    // Each row names the weeks of its own days, Qt's as the oracle.
    const QDate first(2024, 9, 22);
    const QDate last(2024, 10, 21);
    QStringList expected;
    for (QDate rowStart = first.addDays(-(first.dayOfWeek() % 7)); rowStart <= last;
         rowStart = rowStart.addDays(7)) {
        const int firstWeek = std::max(rowStart, first).weekNumber();
        const int lastWeek = std::min(rowStart.addDays(6), last).weekNumber();
        expected << (firstWeek == lastWeek ? QString::number(firstWeek)
                                           : QString("%1/%2").arg(firstWeek).arg(lastWeek));
    }
    QCOMPARE(expected.front(), QString("38/39"));
    QCOMPARE(WeekColumn(pdf, 2, false), expected);
}

// With year sheets, the months group by their own calendar's years: the Hebrew leap year's
// thirteen months on one year sheet, a Persian range turning its year at Farvardin rather
// than at January. Each year's bookmark holds its months' and leads to its sheet, each month
// of a year sheet links to the month's own sheet; names as ICU gives them.
void tst_PdfCalendar::otherCalendarYearSheets_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("sheets");
    QTest::newRow("a Hebrew leap year: thirteen months on its year sheet")
        << "hebrew" << 5784 << 1 << 5784 << 13 << 14;
    QTest::newRow("Persian months over the year's end: a year sheet at Farvardin")
        << "persian" << 1403 << 7 << 1404 << 2 << 10;
}

void tst_PdfCalendar::otherCalendarYearSheets() {
    QFETCH(QString, calendar);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(int, sheets);
    const QString pdf = m_folder.filePath("calendar-years.pdf");
    CRunRequest request = PdfRequest(pdf, "en", fromYear, fromMonth, toYear, toMonth);
    request.calendar = calendar.toStdString();
    request.yearPages = true;
    QCOMPARE(Write(request).result, CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "Pages"), QString::number(sheets));

    QStringList expected;
    QList<QList<int>> links;  // of each year sheet
    QList<int> yearSheets;
    int sheet = 1;
    for (int year = fromYear; year <= toYear; ++year) {
        const QList<CIcuMonth> months = IcuMonths(
            "en", calendar, year, year == fromYear ? fromMonth : 1, year == toYear ? toMonth : 99);
        QVERIFY(!months.isEmpty());
        yearSheets << sheet;
        expected << IcuText("en", calendar, u"y", months.front().first, true) + "@" +
                        QString::number(sheet++);
        const QString yearText = PlainText(pdf, yearSheets.back()).simplified();
        QList<int> leads;
        for (const CIcuMonth& month : months) {
            QVERIFY2(yearText.contains(month.heading),
                     qPrintable(month.heading + " in " + yearText));
            leads << sheet;
            expected << "  " + month.heading + "@" + QString::number(sheet++);
        }
        links << leads;
    }
    QCOMPARE(sheet - 1, sheets);
    QCOMPARE(Bookmarks(pdf), expected);
    const QByteArray bytes = Bytes(pdf);
    // Every month of a year sheet on the sheet, its link where it is drawn.
    const QStringList size = Info(pdf, "Page size").split(' ');
    const QRectF paper(0, 0, size.value(0).toDouble(), size.value(2).toDouble());
    QVERIFY(!paper.isEmpty());
    for (int at = 0; at < yearSheets.size(); ++at) {
        QCOMPARE(LinkTargets(bytes, yearSheets[at]), links[at]);
        for (const QRectF& month : LinkRectangles(bytes, yearSheets[at])) {
            QVERIFY2(!month.isEmpty() && paper.contains(month),
                     qPrintable(QString("%1 %2 %3 %4")
                                    .arg(month.left())
                                    .arg(month.top())
                                    .arg(month.right())
                                    .arg(month.bottom())));
        }
    }
}

// The title as the modern pages have it, the months capitalised as headings; the language in the
// catalog that the update wrote last, which is the one a reader takes.
void tst_PdfCalendar::titleAndLanguage() {
    const QString pdf = m_folder.filePath("title.pdf");
    QCOMPARE(Write(PdfRequest(pdf, "pt-BR", 2026, 1, 2026, 3)).result,
             CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "Title"), QString("Janeiro de 2026 – Março de 2026"));
    const QByteArray bytes = Bytes(pdf);
    const qsizetype catalog = bytes.lastIndexOf("/Type /Catalog");
    const qsizetype end = bytes.indexOf("endobj", catalog);
    QVERIFY(catalog > 0 && end > catalog);
    const QByteArray dictionary = bytes.mid(catalog, end - catalog);
    QVERIFY2(dictionary.contains("/Lang (pt-BR)"), dictionary.constData());
    QVERIFY2(dictionary.contains("/Outlines "), dictionary.constData());
}

void tst_PdfCalendar::sameBytesEachRun() {
    const QString first = m_folder.filePath("first.pdf");
    const QString second = m_folder.filePath("second.pdf");
    QCOMPARE(Write(PdfRequest(first, "ja", 2026, 1, 2026, 12)).result,
             CGenerationOutcome::Result::Written);
    // Past a second, so that a clock's time would show.
    QTest::qWait(1100);
    QCOMPARE(Write(PdfRequest(second, "ja", 2026, 1, 2026, 12)).result,
             CGenerationOutcome::Result::Written);
    QVERIFY(!Bytes(first).isEmpty());
    QVERIFY(Bytes(first) == Bytes(second));
    QCOMPARE(Info(first, "CreationDate"), QString());
}

void tst_PdfCalendar::creationTimeFromSourceDateEpoch() {
    const QString pdf = m_folder.filePath("dated.pdf");
    qputenv("SOURCE_DATE_EPOCH", "1767225600");  // 1 January 2026, 00:00 UTC
    const CGenerationOutcome outcome = Write(PdfRequest(pdf, "de", 2026, 1, 2026, 1));
    qunsetenv("SOURCE_DATE_EPOCH");
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(Info(pdf, "CreationDate"), QString("2026-01-01T00:00:00Z"));
}

void tst_PdfCalendar::identicalRerunLeavesFileAlone() {
    const QString pdf = m_folder.filePath("rerun.pdf");
    QCOMPARE(Write(PdfRequest(pdf, "de", 2026, 1, 2026, 12)).filesUnchanged, 0);
    const QFileInfo before(pdf);
    const QDateTime modified = before.lastModified();
    const QByteArray inode = Tool("stat", {"-c", "%i", pdf}).toUtf8();
    QTest::qWait(1100);
    const CGenerationOutcome again = Write(PdfRequest(pdf, "de", 2026, 1, 2026, 12));
    QCOMPARE(again.result, CGenerationOutcome::Result::Written);
    QCOMPARE(again.filesUnchanged, 1);
    QCOMPARE(QFileInfo(pdf).lastModified(), modified);
    QCOMPARE(Tool("stat", {"-c", "%i", pdf}).toUtf8(), inode);
}

void tst_PdfCalendar::cancelledRunLeavesFormerFile() {
    class CStopAfterTwo : public quarnel::IRunObserver {
    public:
        bool MonthWritten(quarnel::CMonth, long done, long) override { return done < 2; }
    };
    const QString pdf = m_folder.filePath("cancelled.pdf");
    QFile former(pdf);
    QVERIFY(former.open(QIODevice::WriteOnly));
    former.write("the former file\n");
    former.close();
    const CRunRequest request = PdfRequest(pdf, "de", 2026, 1, 2026, 12);
    quarnel::test::CFakeScheme scheme;
    CRunAssembly assembly(request, scheme);
    quarnel::CDiskFileSystem disk;
    CStopAfterTwo observer;
    QCOMPARE(assembly.Write(request.outputPath, disk, &observer).result,
             CGenerationOutcome::Result::Cancelled);
    QCOMPARE(Bytes(pdf), QByteArray("the former file\n"));
}

// Worked out by hand: 1767225600 s are 20454 days; 253402300799 s end 9999.
void tst_PdfCalendar::creationDateText_data() {
    QTest::addColumn<QByteArray>("epoch");
    QTest::addColumn<QString>("date");
    QTest::newRow("the epoch itself") << QByteArray("0") << "D:19700101000000Z";
    QTest::newRow("new year 2026") << QByteArray("1767225600") << "D:20260101000000Z";
    QTest::newRow("a time of day") << QByteArray("1767268805") << "D:20260101120005Z";
    QTest::newRow("the last second of 9999") << QByteArray("253402300799") << "D:99991231235959Z";
    QTest::newRow("past 9999: none") << QByteArray("253402300800") << "";
    QTest::newRow("negative: none") << QByteArray("-1") << "";
    QTest::newRow("not a number: none") << QByteArray("1767225600x") << "";
    QTest::newRow("empty: none") << QByteArray("") << "";
}

void tst_PdfCalendar::creationDateText() {
    QFETCH(QByteArray, epoch);
    QFETCH(QString, date);
    QCOMPARE(QString::fromStdString(quarnel::CPdfCalendar::CreationDate(epoch.constData())), date);
}

// Run as its own process: a process reads its font configuration once. With DejaVu alone,
// which has no Han characters, Japanese has no font.
void tst_PdfCalendar::uncoveredScriptWarnsOnce() {
    const QString fonts = "/usr/share/fonts/truetype/dejavu";
    if (!QFileInfo(fonts).isDir()) {
        QSKIP("fonts-dejavu-core not installed; run tools/install-deps");
    }
    const QString config = m_folder.filePath("fonts.conf");
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                              "\"urn:fontconfig:fonts.dtd\">\n<fontconfig><dir>%1</dir>"
                              "<cachedir>%2</cachedir></fontconfig>\n")
                   .arg(fonts, m_folder.filePath("font-cache"))
                   .toUtf8());
    file.close();
    const QString pdf = m_folder.filePath("uncovered.pdf");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config);
    environment.insert("XDG_RUNTIME_DIR", m_folder.path());
    process.setProcessEnvironment(environment);
    process.start(QUARNEL_GEN, {"--format", "pdf", "--language", "ja", "--from", "2026-06", "--to",
                                "2026-07", pdf});
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(errors.count("warning"), 1);
    QVERIFY2(errors.contains("Japanese script") && errors.contains("fonts-noto-cjk"),
             qPrintable(errors));
    QCOMPARE(Info(pdf, "Pages"), QString("2"));
}

// The three months from 1 January 2026 in a calendar of 30-day months (days 0 to 89 of 2026)
// or in the Gregorian one, a second calendar of 29-day months beside them: its months 0 to 3
// (the fourth from day 87) fall within the range, its fifth (from day 116) after it.
void tst_PdfCalendar::fontWarningLooksAtWhatTheSheetsDraw_data() {
    QTest::addColumn<bool>("gregorian");
    QTest::addColumn<QByteArray>("between");
    QTest::addColumn<int>("markedMonth");
    QTest::addColumn<int>("markedSecondMonth");
    QTest::addColumn<bool>("warns");

    QTest::newRow("Gregorian names, all in the fonts") << true << QByteArray() << -1 << -1 << false;
    QTest::newRow("a word of the Gregorian heading between its fields")
        << true << QByteArray(kNoFontHas) << -1 << -1 << true;
    QTest::newRow("another calendar's names, all in the fonts")
        << false << QByteArray() << -1 << -1 << false;
    QTest::newRow("the heading of the range's first month")
        << false << QByteArray() << 0 << -1 << true;
    QTest::newRow("the heading of the range's last month, an era begun there")
        << false << QByteArray() << 2 << -1 << true;
    QTest::newRow("a heading after the range is not drawn")
        << false << QByteArray() << 3 << -1 << false;
    QTest::newRow("the second calendar's first month name")
        << false << QByteArray() << -1 << 0 << true;
    QTest::newRow("a second month beginning in the range's last days")
        << false << QByteArray() << -1 << 3 << true;
    QTest::newRow("a second month after the range is not drawn")
        << false << QByteArray() << -1 << 4 << false;
    QTest::newRow("a second date beside Gregorian months")
        << true << QByteArray() << -1 << 1 << true;
}

void tst_PdfCalendar::fontWarningLooksAtWhatTheSheetsDraw() {
    QFETCH(bool, gregorian);
    QFETCH(QByteArray, between);
    QFETCH(int, markedMonth);
    QFETCH(int, markedSecondMonth);
    QFETCH(bool, warns);

    const quarnel::CLocaleNames names = PlainNames(between.toStdString());
    quarnel::CGenerationOptions options;
    options.m_style = quarnel::PageStyle::Modern;
    quarnel::CPdfCalendar pdf(options, names, quarnel::CColorSet{}, nullptr, {});
    const CMarkedMonths second(29, markedSecondMonth, true);
    if (markedSecondMonth >= 0) {
        pdf.SetSecondCalendar(&second);
    }
    const CMarkedMonths months(30, markedMonth, false);
    const long long first = quarnel::DaysFromCivil(2026, 1, 1);
    const std::optional<std::string> warning =
        gregorian ? pdf.FontWarning(quarnel::CMonth(2026, 1), quarnel::CMonth(2026, 3))
                  : pdf.FontWarning(months, first + 10, first + 61);
    QCOMPARE(warning.has_value(), warns);
    if (warning) {
        QCOMPARE(QString::fromStdString(*warning),
                 QString("no installed font has the Latin script of the language en; the PDF "
                         "shows what the installed fonts have, and the package fonts-noto-core "
                         "would cover it"));
    }
}

// Qt hands its bytes over in pieces of its own choosing; the catalog, the pages and the
// trailer are found however they are cut, and the bytes pass on unchanged but for the date.
void tst_PdfCalendar::streamFindsWhatAnyChunkingSplits_data() {
    QTest::addColumn<int>("chunk");
    QTest::newRow("a byte at a time") << 1;
    QTest::newRow("seven bytes, across every pattern's edges") << 7;
    QTest::newRow("as a disk's blocks") << 4096;
}

void tst_PdfCalendar::streamFindsWhatAnyChunkingSplits() {
    QFETCH(int, chunk);
    const QString pdf = m_folder.filePath("chunks.pdf");
    QCOMPARE(Write(PdfRequest(pdf, "de", 2026, 1, 2026, 5)).result,
             CGenerationOutcome::Result::Written);
    const QByteArray whole = Bytes(pdf);
    // Qt's own part: what comes before the update's first object.
    const qsizetype update = whole.indexOf("%%EOF\n");
    QVERIFY(update > 0);
    const QByteArray qts = whole.left(update + 6);
    quarnel::test::CMemoryFileContents contents;
    quarnel::COutputFile out;
    out.Attach(std::make_unique<quarnel::test::CMemoryFile>(contents, std::nullopt, false));
    quarnel::CPdfStream stream(out, {});
    QVERIFY(stream.open(QIODevice::WriteOnly));
    for (qsizetype at = 0; at < qts.size(); at += chunk) {
        QCOMPARE(stream.write(qts.mid(at, chunk)), qMin<qint64>(chunk, qts.size() - at));
    }
    QVERIFY(stream.Finish());
    QVERIFY(out.Close());
    QCOMPARE(QByteArray::fromStdString(contents.bytes), qts);
    const quarnel::CPdfStream::CDocument& document = stream.Document();
    QCOMPARE(document.pages.size(), std::size_t(5));
    QVERIFY(qts.contains(QByteArray::number(document.catalog) + " 0 obj\n<<\n/Type /Catalog"));
    for (const int page : document.pages) {
        QVERIFY(qts.contains("\n" + QByteArray::number(page) + " 0 obj\n<<\n/Type /Page\n"));
    }
    QVERIFY(document.catalogBody.starts_with("/Type /Catalog\n/Pages "));
    QCOMPARE(document.xref, qts.lastIndexOf("\nxref\n") + 1);
}

// The document is whole or not there: a disk that takes only part of it leaves no file, and
// the failure names the document.
void tst_PdfCalendar::fullDiskNamesTheDocument() {
    quarnel::test::CMemoryFileSystem files;
    files.writeLimits["/out/year.pdf"] = 10000;
    const CRunRequest request = PdfRequest("/out/year.pdf", "de", 2026, 1, 2026, 12);
    quarnel::test::CFakeScheme scheme;
    CRunAssembly assembly(request, scheme);
    const CGenerationOutcome outcome = assembly.Write(request.outputPath, files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::CannotWrite);
    QCOMPARE(outcome.file, std::string("/out/year.pdf"));
    QCOMPARE(outcome.reason, std::string("No space left on device"));
    QCOMPARE(files.files.count("/out/year.pdf"), std::size_t(0));
}

QTEST_MAIN(tst_PdfCalendar)
#include "tst_pdfcalendar.moc"
