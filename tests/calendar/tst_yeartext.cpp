/*
 * Checks the parser that reads a year typed as text into an int. Surrounding blanks and tabs are
 * skipped, one sign may stand directly before the digits, values outside int are clamped to its
 * limits, and whatever follows the first 31 characters is ignored. The parse_data table gives the
 * text and the expected outcome, and parse runs once for each row.
 */
#include "calendar/YearText.h"

#include <QTest>

#include <limits>
#include <optional>
#include <string>

class TestYearText : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestYearText::parse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("year");

    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Four digits and these 27 blanks make 31 characters, so whatever is appended starts at the
    // 32nd.
    const QByteArray blanks27(27, ' ');

    QTest::newRow("plain year") << QByteArray("1998") << true << 1998;
    QTest::newRow("blanks before and after") << QByteArray(" 2001 ") << true << 2001;
    QTest::newRow("tabs before and after") << QByteArray("\t7\t") << true << 7;
    QTest::newRow("a lone zero") << QByteArray("0") << true << 0;
    QTest::newRow("zeros before the digits") << QByteArray("007") << true << 7;
    QTest::newRow("plus sign") << QByteArray("+5") << true << 5;
    QTest::newRow("minus sign") << QByteArray("-5") << true << -5;
    // The sign is what gets this refused: a lone 0 is accepted above, and -5 is too.
    QTest::newRow("zero must begin with the digit 0, not a sign") << QByteArray("-0") << false << 0;
    QTest::newRow("zero after a plus sign is refused as well") << QByteArray("+0") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
    QTest::newRow("a sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("digits then a letter") << QByteArray("12a") << false << 0;
    QTest::newRow("letters") << QByteArray("abcd") << false << 0;
    QTest::newRow("a blank inside the number") << QByteArray("19 98") << false << 0;
    QTest::newRow("a blank between sign and digits") << QByteArray("- 5") << false << 0;
    QTest::newRow("a decimal point") << QByteArray("1998.5") << false << 0;
    QTest::newRow("largest int") << QByteArray("2147483647") << true << kMax;
    // 2147483648 is 2^31, one more than a 32-bit int holds; the result is the limit, not a refusal
    // or a wrapped negative.
    QTest::newRow("one past the largest int clamps") << QByteArray("2147483648") << true << kMax;
    QTest::newRow("far past the largest int clamps") << QByteArray("99999999999") << true << kMax;
    QTest::newRow("smallest int") << QByteArray("-2147483648") << true << kMin;
    QTest::newRow("far below the smallest int clamps")
        << QByteArray("-99999999999") << true << kMin;
    QTest::newRow("junk beyond character 31 is never read")
        << QByteArray("1999" + blanks27 + "x") << true << 1999;
    // One blank fewer than the row above: 4 + 26 = 30, so the x is the 31st character, still
    // inside the part that is read.
    QTest::newRow("junk at character 31 is read")
        << QByteArray("1999" + QByteArray(26, ' ') + "x") << false << 0;
    // 1 + 30 = 31 characters come first, so 2345 is cut off and does not count as a second number
    // after blanks.
    QTest::newRow("digits beyond character 31 are never read")
        << QByteArray("1" + QByteArray(30, ' ') + "2345") << true << 1;
    // The cut leaves 31 ones, still far beyond int, so the junk goes unseen and the value clamps.
    QTest::newRow("a long number is cut at character 31 and clamps")
        << QByteArray(31, '1') + "junk" << true << kMax;
}

void TestYearText::parse() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(int, year);

    const std::optional<int> parsed = quarnel::ParseYearText(text.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted) {
        // The year is compared for accepted rows alone; the 0 in refused rows is a filler.
        QCOMPARE(*parsed, year);
    }
}

QTEST_APPLESS_MAIN(TestYearText)
#include "tst_yeartext.moc"
