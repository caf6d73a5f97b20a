#include "Fixtures.h"
#include "MemoryFileSystem.h"
#include "calendar/GenerationRun.h"
#include "tests/support/FakeColorSource.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using quarnel::CGenerationOptions;
using quarnel::CGenerationOutcome;
using quarnel::CGenerationRun;
using quarnel::test::Bytes;
using quarnel::test::CFakeColorSource;
using quarnel::test::CMemoryFileSystem;
using quarnel::test::FirstDifference;

using Result = CGenerationOutcome::Result;

// The two ways of writing a range are checked against each other, and the month pages' links
// against the set of pages the run wrote, over random ranges, options and chosen names. A
// failure names the seed, the case and the shortest range from the same month that still fails.
namespace {

constexpr int kCasesPerRow = 60;
constexpr int kLongestRange = 40;
constexpr int kFirstMonth = quarnel::CDate::kFirstYear * 12;
constexpr int kLastMonth = quarnel::CDate::kLastYear * 12 + 11;

// Folders, base names and extensions to build chosen names from. Most base names hold a
// character that a link target must escape, or a literal escape that must not be decoded
// twice.
const std::array<std::string, 4> kFolders = {"/web/", "/web/sub dir/", "", "/web/caf\xC3\xA9 #2/"};
const std::array<std::string, 12> kBaseNames = {"year",
                                                "my calendar",
                                                "it's #1",
                                                "100%",
                                                "100%41",
                                                "caf\xC3\xA9",
                                                "\xE6\x97\xA5\xE6\x9C\xAC",
                                                "a&b<c>",
                                                "\"quoted\"",
                                                "what?",
                                                "notes.v2",
                                                ""};
const std::array<std::string, 3> kExtensions = {".htm", ".html", ""};

// The range's first month counts months as year * 12 + month - 1 of the real calendar; the
// two-digit flags say how a year of the 1900s is given to the run.
struct CCase {
    int first = 0;
    int length = 1;
    bool twoDigitFrom = false;
    bool twoDigitTo = false;
    bool showDayOfWeek = true;
    int firstDayOfWeek = 1;  // 0 Sunday to 6 Saturday
    bool french = true;
    std::string chosen;
    std::array<std::string, quarnel::kColorRoleCount> colors;
};

// A year of the 1900s may be given as its last two digits, which must mean the same year.
int GivenYear(int year, bool twoDigit) {
    return twoDigit && year >= 1900 && year <= 1999 ? year - 1900 : year;
}

CGenerationOptions Options(const CCase& c, bool oneFilePerMonth, bool addLinks) {
    const int last = c.first + c.length - 1;
    CGenerationOptions options;
    options.m_fromYear = GivenYear(c.first / 12, c.twoDigitFrom);
    options.m_fromMonth = c.first % 12 + 1;
    options.m_toYear = GivenYear(last / 12, c.twoDigitTo);
    options.m_toMonth = last % 12 + 1;
    options.m_showDayOfWeek = c.showDayOfWeek;
    options.m_firstDayOfWeek = static_cast<quarnel::Weekday>(c.firstDayOfWeek);
    options.m_language = c.french ? quarnel::Language::French : quarnel::Language::English;
    options.m_layout = oneFilePerMonth ? quarnel::Layout::FilePerMonth : quarnel::Layout::OneFile;
    options.m_addLinks = addLinks;
    return options;
}

CCase RandomCase(std::mt19937& random, int firstLow, int firstHigh) {
    const auto coin = [&random] { return std::uniform_int_distribution<int>(0, 1)(random); };
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    CCase c;
    c.first = std::uniform_int_distribution<int>(firstLow, firstHigh)(random);
    c.length = std::min(std::uniform_int_distribution<int>(1, kLongestRange)(random),
                        kLastMonth - c.first + 1);
    c.twoDigitFrom = coin() != 0;
    c.twoDigitTo = coin() != 0;
    c.showDayOfWeek = coin() != 0;
    c.firstDayOfWeek = std::uniform_int_distribution<int>(0, 6)(random);
    c.french = coin() != 0;
    c.chosen = kFolders[pick(kFolders.size())] + kBaseNames[pick(kBaseNames.size())] +
               kExtensions[pick(kExtensions.size())];
    if (c.chosen.empty() || c.chosen.back() == '/') {
        c.chosen += "year";
    }
    for (std::string& color : c.colors) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (int digit = 0; digit < 6; ++digit) {
            color += kHex[pick(16)];
        }
    }
    return c;
}

QString Describe(const CCase& c) {
    const CGenerationOptions options = Options(c, true, true);
    return QStringLiteral("%1/%2 to %3/%4 (length %5), weekday row %6, %7 first, %8, chosen '%9'")
        .arg(options.m_fromMonth)
        .arg(options.m_fromYear)
        .arg(options.m_toMonth)
        .arg(options.m_toYear)
        .arg(c.length)
        .arg(c.showDayOfWeek ? QStringLiteral("on") : QStringLiteral("off"),
             QStringLiteral("weekday %1").arg(c.firstDayOfWeek),
             c.french ? QStringLiteral("French") : QStringLiteral("English"),
             QString::fromStdString(c.chosen));
}

struct CRunResult {
    CGenerationOutcome outcome;
    CMemoryFileSystem files;
};

CRunResult Run(const CCase& c, bool oneFilePerMonth, bool addLinks) {
    CFakeColorSource colors;
    colors.texts = c.colors;
    CRunResult result;
    CGenerationRun run(Options(c, oneFilePerMonth, addLinks), colors);
    result.outcome = run.Write(c.chosen, result.files);
    return result;
}

// A page is its head line, the month tables, and its end line.
struct CPageParts {
    std::string head;
    std::string body;
    std::string end;
};

std::optional<CPageParts> SplitPage(const std::string& page) {
    const std::size_t headEnd = page.find("\r\n");
    if (headEnd == std::string::npos || page.size() < 4 ||
        page.compare(page.size() - 2, 2, "\r\n") != 0) {
        return std::nullopt;
    }
    const std::size_t endStart = page.rfind("\r\n", page.size() - 3);
    if (endStart == std::string::npos || endStart < headEnd + 2) {
        return std::nullopt;
    }
    CPageParts parts;
    parts.head = page.substr(0, headEnd + 2);
    parts.body = page.substr(headEnd + 2, endStart + 2 - (headEnd + 2));
    parts.end = page.substr(endStart + 2);
    return parts;
}

// Bytes as they stand, with line ends and bytes outside printable ASCII shown as \xNN, so
// that a '%' in a message is the page's own.
QString Text(const std::string& bytes) {
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += QLatin1Char(c);
        } else {
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        }
    }
    return text;
}

QString FileList(const std::vector<std::string>& files) {
    QStringList names;
    for (const std::string& file : files) {
        names << QString::fromStdString(file);
    }
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// What every run of a passing range must show: all its pages written and closed, each by its
// own name.
QString CheckPerMonthPages(const CCase& c, const CRunResult& run) {
    if (run.outcome.result != Result::Written) {
        return QStringLiteral("the month pages were not written: result %1, file '%2', %3")
            .arg(static_cast<int>(run.outcome.result))
            .arg(QString::fromStdString(run.outcome.file),
                 QString::fromStdString(run.outcome.reason));
    }
    const std::vector<std::string>& pages = run.files.createCalls;
    if (run.outcome.filesWritten != c.length ||
        pages.size() != static_cast<std::size_t>(c.length)) {
        return QStringLiteral("%1 months, but %2 pages reported and %3 created")
            .arg(c.length)
            .arg(run.outcome.filesWritten)
            .arg(pages.size());
    }
    if (std::set<std::string>(pages.begin(), pages.end()).size() != pages.size()) {
        return QStringLiteral("two months were written to the same page");
    }
    for (const std::string& page : pages) {
        if (page == c.chosen) {
            return QStringLiteral("the chosen file itself was written as a month page");
        }
        if (!run.files.files.at(page).closed) {
            return QStringLiteral("page '%1' was left open").arg(QString::fromStdString(page));
        }
    }
    return {};
}

// The pages without links, each without its head and end, add up to the one file's months.
// The run writes its pages in month order, so creation order is month order; the links
// property holds that order against the pages' own links.
QString CheckMonthPagesMatchOneFile(const CCase& c) {
    const CRunResult one = Run(c, false, false);
    if (one.outcome.result != Result::Written || one.outcome.filesWritten != 1 ||
        one.files.createCalls != std::vector<std::string>{c.chosen}) {
        return QStringLiteral(
                   "the one file was not written as the chosen file alone: result %1, "
                   "created %2")
            .arg(static_cast<int>(one.outcome.result))
            .arg(FileList(one.files.createCalls));
    }
    const std::optional<CPageParts> whole = SplitPage(one.files.files.at(c.chosen).bytes);
    if (!whole) {
        return QStringLiteral("the one file has no head line and end line");
    }

    const CRunResult perMonth = Run(c, true, false);
    if (const QString failure = CheckPerMonthPages(c, perMonth); !failure.isEmpty()) {
        return failure;
    }
    std::size_t offset = 0;
    for (std::size_t i = 0; i < perMonth.files.createCalls.size(); ++i) {
        const std::string& name = perMonth.files.createCalls[i];
        const std::optional<CPageParts> page = SplitPage(perMonth.files.files.at(name).bytes);
        const QString where =
            QStringLiteral("page %1 '%2'").arg(i + 1).arg(QString::fromStdString(name));
        if (!page) {
            return where + QStringLiteral(" has no head line and end line");
        }
        if (page->head != whole->head || page->end != whole->end) {
            return where +
                   QStringLiteral(
                       " begins with \"%1\" and ends with \"%2\"; the one file with \"%3\" and "
                       "\"%4\"")
                       .arg(Text(page->head), Text(page->end), Text(whole->head), Text(whole->end));
        }
        const std::string part =
            whole->body.substr(std::min(offset, whole->body.size()), page->body.size());
        if (part != page->body) {
            return where + QStringLiteral(" differs from its month in the one file: ") +
                   FirstDifference(Bytes(page->body), Bytes(part));
        }
        offset += page->body.size();
    }
    if (offset != whole->body.size()) {
        return QStringLiteral("the one file holds %1 more bytes after the last month: \"%2\"")
            .arg(whole->body.size() - offset)
            .arg(Text(whole->body.substr(offset, 200)));
    }
    return {};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The target as a file name, or nothing when it holds a byte that could end the attribute,
// start markup or change the link's meaning, or a '%' that does not begin an escape.
std::optional<std::string> DecodedTarget(const std::string& target) {
    std::string name;
    for (std::size_t i = 0; i < target.size(); ++i) {
        const auto byte = static_cast<unsigned char>(target[i]);
        if (byte < 0x20 || byte >= 0x7F ||
            std::string_view("'\"&<>#?").find(target[i]) != std::string_view::npos) {
            return std::nullopt;
        }
        if (target[i] != '%') {
            name += target[i];
            continue;
        }
        if (i + 2 >= target.size()) {
            return std::nullopt;
        }
        const int high = HexValue(target[i + 1]);
        const int low = HexValue(target[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Where a page's links stand in the same page written without links, as offsets into that
// page, or nothing when the page with links is not the page without them plus one inserted
// piece of text around each link. `hrefs` are the offsets of its one or two links, if any, in
// the page with links.
std::optional<std::vector<std::size_t>> LinkInsertions(const std::string& with,
                                                       const std::string& without,
                                                       const std::vector<std::size_t>& hrefs) {
    if (hrefs.empty()) {
        if (with != without) {
            return std::nullopt;
        }
        return std::vector<std::size_t>();
    }
    std::size_t prefix = 0;
    while (prefix < with.size() && prefix < without.size() && with[prefix] == without[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < without.size() - prefix && suffix < with.size() - prefix &&
           with[with.size() - 1 - suffix] == without[without.size() - 1 - suffix]) {
        ++suffix;
    }
    if (prefix > hrefs.front() || with.size() - suffix <= hrefs.back()) {
        return std::nullopt;
    }
    if (hrefs.size() == 1) {
        if (prefix + suffix != without.size()) {
            return std::nullopt;
        }
        return std::vector<std::size_t>{prefix};
    }
    // Between the two links lies the rest of the heading, unchanged.
    const std::string between = without.substr(prefix, without.size() - suffix - prefix);
    const std::size_t found = with.find(between, hrefs.front());
    if (found == std::string::npos || found + between.size() > hrefs.back() ||
        found + between.size() > with.size() - suffix) {
        return std::nullopt;
    }
    return std::vector<std::size_t>{prefix, prefix + between.size()};
}

// Each page links to the previous month's page and then the next month's, where the range
// has them, and nowhere else; apart from its links it is the page written without links.
// Nothing of the month's own comes before the previous link, so that link is inserted at the
// same place of every page, and the next link after it: a lone link must keep its side.
QString CheckLinksJoinNeighbours(const CCase& c) {
    const CRunResult run = Run(c, true, true);
    if (const QString failure = CheckPerMonthPages(c, run); !failure.isEmpty()) {
        return failure;
    }
    const CRunResult plain = Run(c, true, false);
    if (const QString failure = CheckPerMonthPages(c, plain); !failure.isEmpty()) {
        return QStringLiteral("without links: ") + failure;
    }
    const std::vector<std::string>& pages = run.files.createCalls;
    if (plain.files.createCalls != pages) {
        return QStringLiteral("with links the run wrote %1, without links %2")
            .arg(FileList(pages), FileList(plain.files.createCalls));
    }
    const std::set<std::string> written(pages.begin(), pages.end());
    std::optional<std::size_t> previousAt;
    std::vector<std::size_t> nextAt;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& bytes = run.files.files.at(pages[i]).bytes;
        const QString where =
            QStringLiteral("page %1 '%2'").arg(i + 1).arg(QString::fromStdString(pages[i]));
        std::vector<std::string> linked;
        std::vector<std::size_t> hrefs;
        for (std::size_t at = bytes.find("href="); at != std::string::npos;
             at = bytes.find("href=", at + 1)) {
            const std::size_t open = at + 5;
            const std::size_t close = bytes.find('\'', open + 1);
            if (open >= bytes.size() || bytes[open] != '\'' || close == std::string::npos ||
                close + 1 >= bytes.size() || bytes[close + 1] != '>') {
                return where +
                       QStringLiteral(" has a link not of the form <a href='TARGET'>: \"%1\"")
                           .arg(Text(bytes.substr(at, 80)));
            }
            const std::string target = bytes.substr(open + 1, close - open - 1);
            const std::optional<std::string> name = DecodedTarget(target);
            if (!name || name->find('/') != std::string::npos) {
                return where + QStringLiteral(
                                   " links to \"%1\", which is not escaped as a name in its folder")
                                   .arg(Text(target));
            }
            const std::string file = FolderOf(pages[i]) + *name;
            if (written.count(file) == 0) {
                return where +
                       QStringLiteral(
                           " links to \"%1\", which names '%2', a page this run did not write")
                           .arg(Text(target), QString::fromStdString(file));
            }
            linked.push_back(file);
            hrefs.push_back(at);
        }
        std::vector<std::string> neighbours;
        if (i > 0) {
            neighbours.push_back(pages[i - 1]);
        }
        if (i + 1 < pages.size()) {
            neighbours.push_back(pages[i + 1]);
        }
        if (linked != neighbours) {
            return where + QStringLiteral(" links to %1, its neighbours are %2")
                               .arg(FileList(linked), FileList(neighbours));
        }

        const std::string& without = plain.files.files.at(pages[i]).bytes;
        const std::optional<std::vector<std::size_t>> inserted =
            LinkInsertions(bytes, without, hrefs);
        if (!inserted) {
            return where + QStringLiteral(" is more than its page without links and its links: ") +
                   FirstDifference(Bytes(bytes), Bytes(without));
        }
        std::size_t link = 0;
        if (i > 0) {
            const std::size_t at = (*inserted)[link++];
            if (previousAt && *previousAt != at) {
                return where + QStringLiteral(" has its previous link at byte %1, page %2 at %3")
                                   .arg(at)
                                   .arg(i)
                                   .arg(*previousAt);
            }
            previousAt = at;
        }
        if (i + 1 < pages.size()) {
            nextAt.push_back((*inserted)[link]);
        }
    }
    for (std::size_t i = 0; i < nextAt.size() && previousAt; ++i) {
        if (nextAt[i] <= *previousAt) {
            return QStringLiteral(
                       "page %1 has its next link at byte %2, where a previous link "
                       "stands, at %3")
                .arg(i + 1)
                .arg(nextAt[i])
                .arg(*previousAt);
        }
    }
    return {};
}

using Check = QString (*)(const CCase&);

// The first failure among the row's cases, with the shortest range from the same month and
// with the same options that still fails.
QString FirstFailure(Check check, std::uint32_t seed, int firstLow, int firstHigh) {
    std::mt19937 random(seed);
    for (int index = 0; index < kCasesPerRow; ++index) {
        const CCase c = RandomCase(random, firstLow, firstHigh);
        const QString failure = check(c);
        if (failure.isEmpty()) {
            continue;
        }
        CCase smallest = c;
        QString smallestFailure = failure;
        for (int length = 1; length < c.length; ++length) {
            CCase shorter = c;
            shorter.length = length;
            if (const QString shorterFailure = check(shorter); !shorterFailure.isEmpty()) {
                smallest = shorter;
                smallestFailure = shorterFailure;
                break;
            }
        }
        return QStringLiteral("seed %1, case %2: %3\n   %4\n   smallest failing: %5\n   %6")
            .arg(seed)
            .arg(index)
            .arg(Describe(c), failure, Describe(smallest), smallestFailure);
    }
    return {};
}

}  // namespace

class TestRunProperty : public QObject {
    Q_OBJECT

private slots:
    void monthPagesMatchOneFile_data();
    void monthPagesMatchOneFile();
    void linksJoinNeighbours_data();
    void linksJoinNeighbours();

private:
    static void RangeRows();
    static void CheckRow(Check check);
};

// Where the random ranges begin, each row with its own fixed seed.
void TestRunProperty::RangeRows() {
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("firstLow");
    QTest::addColumn<int>("firstHigh");

    QTest::newRow("the first years, from January 100") << 1001u << kFirstMonth << 110 * 12;
    QTest::newRow("years below 1000") << 1002u << kFirstMonth << 999 * 12 + 11;
    QTest::newRow("the 1900s, also as two-digit years") << 1003u << 1897 * 12 << 1999 * 12 + 11;
    QTest::newRow("the last years, to December 9999") << 1004u << 9995 * 12 << kLastMonth;
    QTest::newRow("anywhere on the calendar") << 1005u << kFirstMonth << kLastMonth;
}

void TestRunProperty::CheckRow(Check check) {
    QFETCH(uint, seed);
    QFETCH(int, firstLow);
    QFETCH(int, firstHigh);

    const QString failure = FirstFailure(check, seed, firstLow, firstHigh);
    if (!failure.isEmpty()) {
        QFAIL(qPrintable(failure));
    }
}

void TestRunProperty::monthPagesMatchOneFile_data() {
    RangeRows();
}

void TestRunProperty::monthPagesMatchOneFile() {
    CheckRow(CheckMonthPagesMatchOneFile);
}

void TestRunProperty::linksJoinNeighbours_data() {
    RangeRows();
}

void TestRunProperty::linksJoinNeighbours() {
    CheckRow(CheckLinksJoinNeighbours);
}

QTEST_APPLESS_MAIN(TestRunProperty)
#include "tst_runproperty.moc"
