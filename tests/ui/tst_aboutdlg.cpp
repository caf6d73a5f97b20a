/*
 * Checks the about box from outside, through its child labels: what they say, where they stand and
 * which keys close the box. Labels are found by object name, so those names are part of what the
 * tests rely on. The version shown is read from the application, which all the tests share, so it
 * is set once before them and put back by the test that changes it.
 */
#include "ui/AboutDlg.h"

#include <QLabel>
#include <QTest>

using quarnel::CAboutDlg;

namespace {

// The label that holds the icon has a pixmap and no text, so it is left out. Sorting makes the
// result independent of the order in which the labels were created.
QStringList Texts(const CAboutDlg& about) {
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    texts.sort();
    return texts;
}

}  // namespace

class TestAboutDlg : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void content();
    void versionComesFromTheApplication();
    void placement();
    void closingKeys_data();
    void closingKeys();
};

void TestAboutDlg::initTestCase() {
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
}

void TestAboutDlg::content() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Quarnel"));
    // The list is complete: a label with text that is not named here fails the comparison, just as
    // a missing one does.
    QStringList expected = {
        QStringLiteral("Quarnel"),
        QStringLiteral("October 1999"),
        QStringLiteral("Version 1.1"),
        QStringLiteral("Free software under the GNU General Public License, version 3 or later"),
        QStringLiteral("Written by Pelmora"),
        QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
        QStringLiteral("https://pelmora.invalid/quarnel/"),
    };
    expected.sort();
    QCOMPARE(Texts(about), expected);
    auto* icon = about.findChild<QLabel*>(QStringLiteral("icon"));
    QVERIFY(icon != nullptr);
    QVERIFY(!icon->pixmap().isNull());
    QVERIFY(icon->pixmap().width() == 32 || icon->pixmap().width() == 48);
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    // With no child taking the focus, key presses go to the dialog itself, which is where
    // closingKeys sends them.
    for (const QWidget* child : about.findChildren<QWidget*>()) {
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    }
}

void TestAboutDlg::versionComesFromTheApplication() {
    QCoreApplication::setApplicationVersion(QStringLiteral("12.0.3"));
    const CAboutDlg about;
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once and
    // would leave 12.0.3 to the tests that follow.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("version"))->text(),
             QStringLiteral("Version 12.0.3"));
}

void TestAboutDlg::placement() {
    CAboutDlg about;
    about.show();
    // The labels get their final geometry from the layout when the box is shown, so positions are
    // read only after this.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const auto geometry = [&about](const char* name) {
        return about.findChild<QLabel*>(QLatin1String(name))->geometry();
    };
    // The icon on the left; name above date; the version at the right end of the first line.
    QVERIFY(geometry("icon").right() < geometry("name").left());
    QCOMPARE(geometry("name").left(), geometry("date").left());
    QVERIFY(geometry("name").bottom() < geometry("date").top());
    QVERIFY(geometry("version").left() > geometry("name").right());
    QCOMPARE(geometry("version").top(), geometry("name").top());
    // Licence, authors, Qt and home one below the other under the date, aligned with it, and
    // each whole inside the box.
    QRect above = geometry("date");
    // Each line is compared with the one before it, so the order in this list is the order
    // expected on screen. The width check catches a text that is cut off.
    for (const char* line : {"licence", "authors", "qtVersion", "home"}) {
        QCOMPARE(geometry(line).left(), above.left());
        QVERIFY2(geometry(line).top() > above.bottom(), line);
        QVERIFY2(about.rect().contains(geometry(line)), line);
        QVERIFY2(geometry(line).width() >=
                     about.findChild<QLabel*>(QLatin1String(line))->sizeHint().width(),
                 line);
        above = geometry(line);
    }
}

void TestAboutDlg::closingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("enter accepts") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad enter accepts") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("escape rejects") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestAboutDlg::closingKeys() {
    QFETCH(int, key);
    QFETCH(int, result);
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
    // The result can still be read once the dialog is hidden, and tells accepting from rejecting,
    // which look the same on screen.
    QCOMPARE(about.result(), result);
}

QTEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
