/*
 * Checks what a screen reader would be told about the colors dialog by querying Qt's accessible
 * interfaces directly, with no reader running. Before each test, init() makes a new settings
 * folder, store and dialog and waits until the dialog is on screen; cleanup() takes them down
 * again. The tests choose colours through the pickers, by index or by key, and read back names and
 * values; the last one also listens to the ContrastWarned signal.
 */
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "ui/ColorCombo.h"
#include "ui/ColorsDlg.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using quarnel::CColorCombo;
using quarnel::CColorsDlg;
using quarnel::COLORREF;
using quarnel::CSettingsStore;
using quarnel::test::CScriptedPrompts;

namespace {

// Qt owns the interface and drops it with its object, so callers must neither delete it nor keep
// it longer than the widget.
QAccessibleInterface& Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr) {
        // A function that returns a reference has nothing to return here, and QVERIFY's plain
        // return would not compile in it, so the whole run is stopped.
        qFatal("no accessible interface for %s", object->metaObject()->className());
    }
    return *iface;
}

}  // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() by name around each test function, and around each row of
    // one with data. If a check in here fails, that test is not run.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = std::make_unique<CSettingsStore>(m_dir->filePath(QStringLiteral("q.conf")));
        // The prompts are assigned anew, so nothing from an earlier test carries over into the new
        // dialog.
        m_prompts = CScriptedPrompts();
        m_dialog = std::make_unique<CColorsDlg>(*m_store, m_prompts);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup() {
        // The reverse of the order in init(): the dialog was given the store, and the store's file
        // lies in the folder, which QTemporaryDir deletes from disk.
        m_dialog.reset();
        m_store.reset();
        m_dir.reset();
    }

    // Each picker is a list box named after its role whose value is its colour's name.
    void aPickerSaysItsRoleAndColour_data() {
        // The picker column is the widget's object name and item an index into its list, where 0
        // to 15 are swatches and 16 is the custom colour.
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("colour");
        QTest::newRow("the first swatch") << "pageBackground" << 0 << "Page background"
                                          << "black";
        QTest::newRow("a dark swatch") << "monthForeground" << 1 << "Month foreground"
                                       << "dark red";
        QTest::newRow("the last swatch") << "monthBackground" << 15 << "Month background"
                                         << "white";
        // 0x00BBGGRR: red 0x56, green 0x34, blue 0x12.
        QTest::newRow("the custom colour by its digits")
            << "dayForeground" << 16 << "Day foreground"
            << "Custom 563412";
    }

    void aPickerSaysItsRoleAndColour() {
        QFETCH(QString, picker);
        QFETCH(int, item);
        QFETCH(QString, role);
        QFETCH(QString, colour);
        auto* combo = m_dialog->findChild<CColorCombo*>(picker);
        QVERIFY(combo != nullptr);
        // The custom colour is set before the item is chosen, so the row's item is the current one
        // when the value is read, whatever this call does to the choice.
        combo->SetCustomColor(0x00123456);
        combo->setCurrentIndex(item);
        QAccessibleInterface& iface = Accessible(combo);
        QCOMPARE(iface.role(), QAccessible::ComboBox);
        QCOMPARE(iface.text(QAccessible::Name), role);
        QCOMPARE(iface.text(QAccessible::Value), colour);
        // The dropped list is its child, and names the colour of the same item.
        QCOMPARE(iface.childCount(), 1);
        QAccessibleInterface* list = iface.child(0);
        QVERIFY(list != nullptr && list->object() == combo->view());
        QCOMPARE(iface.indexOfChild(list), 0);
        // Without this action a reader could tell the value but would have no way to open the list
        // for the user.
        QVERIFY(iface.actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
    }

    // Choosing by keyboard changes what the reader reads as the picker's value.
    void aColourChosenByKeyboardIsRead() {
        auto* combo = m_dialog->findChild<CColorCombo*>(QStringLiteral("monthForeground"));
        combo->setCurrentIndex(0);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(Accessible(combo).text(QAccessible::Value), QStringLiteral("dark red"));
        // End goes to the last item, which is the custom colour. This test sets none, so FFFFFF is
        // what the picker holds in a dialog on a new store.
        QTest::keyClick(combo, Qt::Key_End);
        QCOMPARE(Accessible(combo).text(QAccessible::Value), QStringLiteral("Custom FFFFFF"));
    }

    void thePreviewHasAName() {
        QWidget* preview = m_dialog->findChild<QWidget*>(QStringLiteral("preview"));
        QVERIFY(preview != nullptr);
        QCOMPARE(Accessible(preview).text(QAccessible::Name),
                 QStringLiteral("Preview of a month heading and weekday row in these colors"));
    }

    // A pair that turns hard to read raises an alert that reads the warnings; the same pair
    // staying hard to read does not raise it again. The alert itself reaches assistive
    // technology only where the platform has it, which the offscreen one has not.
    void aNewContrastWarningIsAnnounced() {
        const auto pick = [this](const char* name, int item) {
            m_dialog->findChild<CColorCombo*>(QLatin1String(name))->setCurrentIndex(item);
        };
        constexpr int kBlack = 0, kYellow = 11, kWhite = 15;
        // Black text on white has the highest contrast there is, so the test starts with no
        // warning shown. The spy is made only afterwards, so that signals raised on the way here
        // are not counted.
        for (const char* background : {"pageBackground", "monthBackground", "dayBackground"}) {
            pick(background, kWhite);
        }
        pick("monthForeground", kBlack);
        pick("dayForeground", kBlack);
        auto* warning = m_dialog->findChild<QLabel*>(QStringLiteral("warning"));
        QVERIFY(warning->text().isEmpty());

        QSignalSpy spy(m_dialog.get(), &CColorsDlg::ContrastWarned);
        // What the reader reads on an alert is the label's accessible name: the warnings shown.
        const auto alerts = [&spy, warning] {
            QStringList heard;
            for (const QList<QVariant>& arguments : spy) {
                heard << arguments.constFirst().toString();
            }
            if (!heard.isEmpty()) {
                heard << Accessible(warning).text(QAccessible::Name);
            }
            spy.clear();
            return heard;
        };
        const QString monthWarning =
            QStringLiteral("Hard to read: month text on month background (1.0:1)");
        // White on white has equal luminance on both sides, hence the ratio of 1.0:1.
        pick("monthForeground", kWhite);
        QCOMPARE(alerts(), QStringList({monthWarning, monthWarning}));
        // Yellow on white is hard to read as well, so the pair has not been readable in between
        // and nothing new is announced.
        pick("monthForeground", kYellow);
        QCOMPARE(alerts(), QStringList());
        // A second pair turning bad raises one alert that reads both warnings, the month's first,
        // and not only the new one.
        pick("dayForeground", kWhite);
        const QString both = monthWarning + QLatin1Char('\n') +
                             QStringLiteral("Hard to read: day text on day background (1.0:1)");
        QCOMPARE(alerts(), QStringList({both, both}));
        // A pair becoming readable is silent, although the day's warning still stands. It also
        // makes the month pair count as new when it turns white again below.
        pick("monthForeground", kBlack);
        QCOMPARE(alerts(), QStringList());
        pick("monthForeground", kWhite);
        QCOMPARE(alerts(), QStringList({both, both}));
    }

private:
    // Members are destroyed in reverse order, so keep the dialog last: it then goes before the
    // prompts and the store it was given.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CSettingsStore> m_store;
    CScriptedPrompts m_prompts;
    std::unique_ptr<CColorsDlg> m_dialog;
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
