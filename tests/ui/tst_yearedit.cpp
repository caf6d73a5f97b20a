/*
 * Drives the year box with simulated keys and arrow clicks and checks the text it then shows. One
 * table of rows feeds both stepping tests, so keyboard and arrows are held to the same results.
 * Each test function builds its own box, so no row depends on the one before.
 */
#include "ui/YearEdit.h"

#include <QTest>
#include <QToolButton>

using quarnel::CYearEdit;

class TestYearEdit : public QObject {
    Q_OBJECT

private slots:
    void stepByKey_data();
    void stepByKey();
    void stepByArrow_data() { stepByKey_data(); }
    void stepByArrow();
    void takesAnyText();
    void arrowsTakeNoFocus();
};

void TestYearEdit::stepByKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("up by one") << "1998" << 1 << "1999";
    QTest::newRow("down by one") << "2000" << -1 << "1999";
    QTest::newRow("up stays at 2100") << "2100" << 1 << "2100";
    QTest::newRow("down stays at 1900") << "1900" << -1 << "1900";
    QTest::newRow("up to the last year") << "2099" << 1 << "2100";
    // Three steps tell a stop from a wrap: wrapping to 1900 would end at 1902.
    QTest::newRow("no wrap past 2100") << "2100" << 3 << "2100";
    QTest::newRow("blanks dropped, plain digits written") << " 2001 " << 1 << "2002";
    // One step down gives 2100, not 2099: bringing the number into range must not also cost a
    // year.
    QTest::newRow("above the range comes to 2100") << "2500" << -1 << "2100";
    QTest::newRow("below the range comes to 1900") << "1000" << 1 << "1900";
    // Too large for a 32-bit int; if it were treated as no number, the step would start from 1998
    // and give 1999.
    QTest::newRow("clamped huge number comes to 2100") << "99999999999" << 1 << "2100";
    // The box was given 1998 before the text was typed.
    QTest::newRow("no number steps from the last year") << "abc" << 1 << "1999";
    QTest::newRow("empty box steps from the last year") << "" << -1 << "1997";
}

void TestYearEdit::stepByKey() {
    QFETCH(QString, text);
    QFETCH(int, steps);
    QFETCH(QString, stepped);
    CYearEdit box;
    box.SetYear(1998);
    box.setText(text);
    for (int i = 0; i < std::abs(steps); ++i) {
        QTest::keyClick(&box, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(box.text(), stepped);
}

void TestYearEdit::stepByArrow() {
    QFETCH(QString, text);
    QFETCH(int, steps);
    QFETCH(QString, stepped);
    CYearEdit box;
    box.resize(80, 24);
    box.SetYear(1998);
    box.setText(text);
    // The arrows are found by object name, so renaming them in the box breaks this test.
    auto* arrow =
        box.findChild<QToolButton*>(steps > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    QVERIFY(arrow != nullptr);
    for (int i = 0; i < std::abs(steps); ++i) {
        arrow->click();
    }
    QCOMPARE(box.text(), stepped);
}

void TestYearEdit::takesAnyText() {
    CYearEdit box;
    box.SetYear(1998);
    // With the old text selected, the first key replaces it instead of adding to 1998.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("x9 -"));
    QCOMPARE(box.text(), QStringLiteral("x9 -"));
    QVERIFY(!box.Year().has_value());
}

void TestYearEdit::arrowsTakeNoFocus() {
    CYearEdit box;
    for (QToolButton* arrow : box.findChildren<QToolButton*>()) {
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    }
    // Without this count the loop above would pass on a box that has no arrows.
    QCOMPARE(box.findChildren<QToolButton*>().size(), 2);
}

QTEST_MAIN(TestYearEdit)
#include "tst_yearedit.moc"
