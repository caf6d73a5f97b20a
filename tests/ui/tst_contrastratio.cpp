/*
 * Checks the contrast figure for pairs of colours against a table, and checks that the readable
 * limit falls where the table says. Each row is unpacked by QFETCH, packed into store order by
 * Rgb() and measured in both directions.
 */
#include "ui/ContrastRatio.h"

#include <QTest>

using quarnel::COLORREF;
using quarnel::ContrastRatio;

namespace {

// The table speaks RRGGBB, as people write colours; the store packs them as 0x00BBGGRR.
COLORREF Rgb(unsigned rgb) {
    // Swaps the outer bytes and leaves green in place: 0x123456 becomes 0x12 | 0x3400 | 0x560000,
    // which is 0x563412.
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

}  // namespace

class TestContrastRatio : public QObject {
    Q_OBJECT

private slots:
    void ratio_data() {
        QTest::addColumn<unsigned>("text");
        QTest::addColumn<unsigned>("background");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("readable");
        // Known figures of the WCAG 2 formula, worked out by hand to two decimals.
        QTest::newRow("black on white is the most there is")
            << 0x000000u << 0xFFFFFFu << 21.0 << true;
        QTest::newRow("white on black is the same pair") << 0xFFFFFFu << 0x000000u << 21.0 << true;
        QTest::newRow("white on white is 1") << 0xFFFFFFu << 0xFFFFFFu << 1.0 << false;
        QTest::newRow("black on black is 1") << 0x000000u << 0x000000u << 1.0 << false;
        QTest::newRow("a colour on itself is 1") << 0x123456u << 0x123456u << 1.0 << false;
        // This row and the next bracket kReadableContrast: one step of grey takes the ratio from
        // passing to failing.
        QTest::newRow("grey 76 on white just passes") << 0x767676u << 0xFFFFFFu << 4.54 << true;
        QTest::newRow("grey 77 on white just fails") << 0x777777u << 0xFFFFFFu << 4.48 << false;
        QTest::newRow("red on white falls short") << 0xFF0000u << 0xFFFFFFu << 4.00 << false;
        QTest::newRow("blue weighs least: blue on white passes")
            << 0x0000FFu << 0xFFFFFFu << 8.59 << true;
        QTest::newRow("yellow on grey") << 0xFFFF00u << 0x808080u << 3.68 << false;
        QTest::newRow("a browser's link blue on navy") << 0x0000EEu << 0x000080u << 1.70 << false;
    }

    void ratio() {
        QFETCH(unsigned, text);
        QFETCH(unsigned, background);
        QFETCH(double, ratio);
        QFETCH(bool, readable);
        const double actual = ContrastRatio(Rgb(text), Rgb(background));
        // Half a unit of the second decimal, since the expected figures are rounded to two places.
        QVERIFY2(qAbs(actual - ratio) < 0.005, qPrintable(QString::number(actual)));
        // The unrounded ratio is compared with the limit, not the table's figure.
        QCOMPARE(actual >= quarnel::kReadableContrast, readable);
        QCOMPARE(ContrastRatio(Rgb(background), Rgb(text)), actual);
    }
};

QTEST_APPLESS_MAIN(TestContrastRatio)
#include "tst_contrastratio.moc"
