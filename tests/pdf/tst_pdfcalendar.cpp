#include "calendar/DiskFileSystem.h"
#include "pdf/PdfCalendar.h"
#include "run/RunAssembly.h"
#include "run/RunRequest.h"

#include "../calendar/MemoryFile.h"
#include "../calendar/MemoryFileSystem.h"
#include "../support/FakeColorSource.h"
#include "pdf/PdfStream.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
    void notesShown();
    void bookmarks_data();
    void bookmarks();
    void titleAndLanguage();
    void otherCalendarsWarnAndDrawGregorianMonths();
    void yearSheetsLeadToTheirMonths();
    void sameBytesEachRun();
    void creationTimeFromSourceDateEpoch();
    void identicalRerunLeavesFileAlone();
    void cancelledRunLeavesFormerFile();
    void creationDateText_data();
    void creationDateText();
    void uncoveredScriptWarnsOnce();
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
    static const QRegularExpression pagesObject(
        QStringLiteral("\\n(\\d+) 0 obj\\n<<\\n/Type /Pages\\n"));
    const int pages = pagesObject.match(QString::fromLatin1(bytes)).captured(1).toInt();
    const QList<int> kids = References(bytes, pages, "/Kids \n[");
    QCOMPARE(kids.size(), 6);
    // Which sheet each link of a page leads to, counted from 1.
    const auto targets = [&](int sheet) {
        const QByteArray page =
            bytes.mid(bytes.indexOf("\n" + QByteArray::number(kids[sheet - 1]) + " 0 obj\n"), 200);
        QList<int> leads;
        for (const int link : References(bytes, NumberAfter(page, "/Annots"), "[")) {
            const QByteArray annotation =
                bytes.mid(bytes.lastIndexOf("\n" + QByteArray::number(link) + " 0 obj\n"), 300);
            // Anything but a link leads nowhere.
            leads << (annotation.contains("/Subtype /Link")
                          ? static_cast<int>(kids.indexOf(NumberAfter(annotation, "/Dest ["))) + 1
                          : 0);
        }
        return leads;
    };
    QCOMPARE(targets(1), QList<int>({2, 3}));
    QCOMPARE(targets(4), QList<int>({5, 6}));
    QCOMPARE(targets(2), QList<int>());
}

void tst_PdfCalendar::otherCalendarsWarnAndDrawGregorianMonths() {
    const QString pdf = m_folder.filePath("persian.pdf");
    CRunRequest request = PdfRequest(pdf, "de", 2026, 3, 2026, 3);
    request.style = quarnel::PageStyle::Modern;
    request.calendar = "persian";
    quarnel::test::CFakeScheme scheme;
    CRunAssembly assembly(request, scheme);
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    QCOMPARE(assembly.Warnings().size(), std::size_t(1));
    QVERIFY(assembly.Warnings().front().find("Gregorian") != std::string::npos);
    quarnel::CDiskFileSystem disk;
    QCOMPARE(assembly.Write(request.outputPath, disk).result, CGenerationOutcome::Result::Written);
    QVERIFY(PlainText(pdf).contains("März 2026"));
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
