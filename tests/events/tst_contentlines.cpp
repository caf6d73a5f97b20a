#include "events/ContentLines.h"

#include <QTest>

#include <sstream>

Q_DECLARE_METATYPE(std::string)

// The logical lines of a stream, where the buffer's edges and the bound fall inside lines.
class TestContentLines : public QObject {
    Q_OBJECT

private slots:
    void linesAsWritten_data();
    void linesAsWritten();
    void theBoundIsExact();
};

namespace {

// Lines as "NUMBER:TEXT", a too long one as "NUMBER:long:LENGTH".
QStringList Read(const std::string& text) {
    std::istringstream in(text);
    quarnel::CContentLines lines(in);
    QStringList result;
    while (lines.Next()) {
        result << (lines.TooLong()
                       ? QStringLiteral("%1:long:%2").arg(lines.Number()).arg(lines.Text().size())
                       : QStringLiteral("%1:%2")
                             .arg(lines.Number())
                             .arg(QString::fromStdString(lines.Text())));
    }
    return result;
}

// The reader's buffer holds 64 KiB: a line of this many bytes ends at its last byte.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

void TestContentLines::linesAsWritten_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF, LF alone and CR alone end lines")
        << std::string("A\r\nB\nC\rD") << QStringList{"1:A", "2:B", "3:C", "4:D"};
    QTest::newRow("a space or a tab folds, and is dropped")
        << std::string("AB\r\n C\r\n\tD\r\nE") << QStringList{"1:ABCD", "4:E"};
    QTest::newRow("blank lines are passed over but counted")
        << std::string("A\r\n\r\n  \r\nB\r\n") << QStringList{"1:A", "4:B"};
    QTest::newRow("a byte-order mark before the first line is dropped")
        << std::string("\xEF\xBB\xBFGO\r\n") << QStringList{"1:GO"};
    QTest::newRow("a byte-order mark alone") << std::string("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("a mark elsewhere stays")
        << std::string("A\r\nB\xEF\xBB\xBF") << QStringList{"1:A", "2:B\uFEFF"};
    QTest::newRow("CR LF across the buffer's end")
        << std::string(kChunk - 1, 'x') + "\r\nB"
        << QStringList{"1:" + QString(kChunk - 1, u'x'), "2:B"};
    QTest::newRow("a fold across the buffer's end")
        << std::string(kChunk - 2, 'x') + "\r\n yz\r\nB"
        << QStringList{"1:" + QString(kChunk - 2, u'x') + "yz", "3:B"};
}

void TestContentLines::linesAsWritten() {
    QFETCH(std::string, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Read(text), lines);
}

// A line of exactly kMaxLine bytes is whole; one byte more, even in a continuation line,
// makes it too long, and its rest (the continuation lines too) is passed over and counted.
void TestContentLines::theBoundIsExact() {
    const std::size_t bound = quarnel::CContentLines::kMaxLine;
    QCOMPARE(Read(std::string(bound, 'x') + "\r\nB"),
             (QStringList{"1:" + QString(static_cast<qsizetype>(bound), u'x'), "2:B"}));
    QCOMPARE(Read(std::string(bound, 'x') + "y\r\nB"),
             (QStringList{QStringLiteral("1:long:%1").arg(bound), "2:B"}));
    QCOMPARE(Read(std::string(bound - 1, 'x') + "\r\n yz\r\n more\r\nB"),
             (QStringList{QStringLiteral("1:long:%1").arg(bound), "4:B"}));
}

QTEST_APPLESS_MAIN(TestContentLines)
#include "tst_contentlines.moc"
