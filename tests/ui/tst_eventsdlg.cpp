/*
 * Drives the calendar files dialog as a user would, by buttons, keys, drops and the private-events
 * list, and then checks what reached the settings file. RunShowing() shows the dialog modally,
 * runs a test's actions inside its loop and leaves it by OK, Cancel or Escape. Results are mostly
 * read back through a new CSettingsStore on the same path, so that they come from what was saved
 * and not from the dialog's memory. File choices come from scripted prompts, which also record the
 * messages shown. init() renews the settings and the prompts before each test and each data row.
 */
#include "settings/EventFiles.h"
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/EventsDlg.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using quarnel::CEventFile;
using quarnel::CEventsDlg;
using quarnel::CSettingsStore;
using quarnel::test::CScriptedPrompts;
using quarnel::test::CTemporarySettings;
using Files = std::vector<CEventFile>;

namespace {

enum class Leave { Ok, Cancel, Escape };

// Runs one showing: `during` acts on the live dialog, then `how` ends it.
int RunShowing(CEventsDlg& dialog, Leave how, const std::function<void()>& during = {}) {
    // The timer fires inside the loop that DoModal() starts, so it is set before that call.
    // Capturing by reference is sound because DoModal() blocks until the dialog has closed. With
    // the dialog as context object, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        if (during) {
            during();
        }
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
        switch (how) {
            case Leave::Ok:
                buttons->button(QDialogButtonBox::Ok)->click();
                break;
            case Leave::Cancel:
                buttons->button(QDialogButtonBox::Cancel)->click();
                break;
            case Leave::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
        }
        // Still being visible means the chosen way out did not work. Rejecting lets DoModal()
        // return, so the test fails on a comparison instead of hanging.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    return dialog.DoModal();
}

// Finds the list by its object name. The pointer is not tested, so the dialog must have a
// QTreeWidget called "files"; the reference lasts no longer than the dialog.
QTreeWidget& List(CEventsDlg& dialog) {
    return *dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
}

QPushButton& Button(CEventsDlg& dialog, const char* name) {
    return *dialog.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// QFETCH and addColumn need these types known to Qt's meta-type system. The macro has to stand at
// global scope, which is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(quarnel::PrivateEvents)

namespace {

// The flag is the Holidays mark. Just the middle file has it, so a mark that moves to another row
// shows up in a comparison.
const Files kThree = {{QStringLiteral("/a.ics"), false},
                      {QStringLiteral("/b.ics"), true},
                      {QStringLiteral("/c.ics"), false}};

}  // namespace

class TestEventsDlg : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // QTest calls init() before each test function and each data row, so no saved list,
        // scripted answer or recorded message carries over.
        QVERIFY(m_settings.Renew());
        m_prompts = CScriptedPrompts();
    }

    // The list a user built is there at the next start of the program.
    void addedFilesAreKeptForTheNextRun() {
        {
            // The inner block ends the first store and dialog before the file is read again, as
            // the end of a program run would.
            CSettingsStore store(m_settings.Path());
            CEventsDlg dialog(store, m_prompts);
            // Each inner list answers one press of Add. The second answer repeats work.ics, which
            // is already listed, so three paths chosen must leave two rows.
            m_prompts.calendarFiles = {
                {QStringLiteral("/cal/work.ics")},
                {QStringLiteral("/cal/holidays.ics"), QStringLiteral("/cal/work.ics")}};
            QCOMPARE(RunShowing(dialog, Leave::Ok,
                                [&] {
                                    Button(dialog, "add").click();
                                    Button(dialog, "add").click();
                                    // Column 1 holds the Holidays check box, and row 1 is
                                    // holidays.ics, the second file added.
                                    List(dialog).topLevelItem(1)->setCheckState(1, Qt::Checked);
                                }),
                     int(QDialog::Accepted));
        }
        const Files expected = {{QStringLiteral("/cal/work.ics"), false},
                                {QStringLiteral("/cal/holidays.ics"), true}};
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
        QVERIFY(m_prompts.messages.isEmpty());

        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
        Files shown;
        // The list is read while the dialog is showing, and Cancel then leaves the stored files as
        // they were.
        RunShowing(dialog, Leave::Cancel, [&] { shown = dialog.Files(); });
        QCOMPARE(shown, expected);
    }

    void removeTakesTheSelectedFiles() {
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, kThree);
        CEventsDlg dialog(store, m_prompts);
        RunShowing(dialog, Leave::Ok, [&] {
            List(dialog).topLevelItem(0)->setSelected(true);
            List(dialog).topLevelItem(2)->setSelected(true);
            // QVERIFY returns from the function it stands in, which here is the lambda. On a
            // failure RunShowing() therefore still goes on to close the dialog.
            QVERIFY(Button(dialog, "remove").isEnabled());
            Button(dialog, "remove").click();
        });
        const Files expected = {{QStringLiteral("/b.ics"), true}};
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
    }

    // The focused row counts as selected: Remove is there as soon as the list has a file, and
    // goes when the last one does.
    void removeNeedsAFile() {
        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
        m_prompts.calendarFiles = {{QStringLiteral("/cal/work.ics")}};
        QList<bool> enabled;
        RunShowing(dialog, Leave::Ok, [&] {
            enabled << Button(dialog, "remove").isEnabled();
            Button(dialog, "add").click();
            // NoUpdate makes the row current without selecting it. This sets up the case under
            // test, where Remove must be enabled by focus alone and must act on that row.
            List(dialog).setCurrentItem(List(dialog).topLevelItem(0), 0,
                                        QItemSelectionModel::NoUpdate);
            enabled << Button(dialog, "remove").isEnabled();
            Button(dialog, "remove").click();
            enabled << Button(dialog, "remove").isEnabled();
        });
        QCOMPARE(enabled, QList<bool>({false, true, false}));
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), Files());
    }

    void keyboard_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<Files>("expected");
        const CEventFile a = {QStringLiteral("/a.ics"), false};
        const CEventFile b = {QStringLiteral("/b.ics"), true};
        const CEventFile c = {QStringLiteral("/c.ics"), false};
        // The same path with the mark turned over, for the rows in which Space changes one file.
        const CEventFile aHolidays = {a.path, true};
        const CEventFile bEvents = {b.path, false};
        QTest::newRow("space marks the first file, current from the start")
            << QKeySequence(Qt::Key_Space) << Files{aHolidays, b, c};
        QTest::newRow("space again takes the mark back")
            << QKeySequence(Qt::Key_Space, Qt::Key_Space) << kThree;
        QTest::newRow("space unmarks the current file")
            << QKeySequence(Qt::Key_Down, Qt::Key_Space) << Files{a, bEvents, c};
        // Down goes to b, then Shift+Up extends the selection to a and b and makes a current.
        // Space must mark a and leave the mark on b alone.
        QTest::newRow("space acts on the current file, not the whole selection")
            << QKeySequence(QKeyCombination(Qt::Key_Down), Qt::SHIFT | Qt::Key_Up,
                            QKeyCombination(Qt::Key_Space))
            << Files{aHolidays, b, c};
        QTest::newRow("delete removes the focused file without a selection")
            << QKeySequence(Qt::Key_Delete) << Files{b, c};
        // Down goes to b and Shift+Down adds c to the selection, so Delete leaves a.
        QTest::newRow("delete removes the selected files")
            << QKeySequence(QKeyCombination(Qt::Key_Down), Qt::SHIFT | Qt::Key_Down,
                            QKeyCombination(Qt::Key_Delete))
            << Files{a};
        // After a is removed, b must become the current row without an arrow key, so that the
        // second Delete takes it and c remains.
        QTest::newRow("delete twice removes the next file as well")
            << QKeySequence(Qt::Key_Delete, Qt::Key_Delete) << Files{c};
    }

    void keyboard() {
        QFETCH(QKeySequence, keys);
        QFETCH(Files, expected);
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, kThree);
        CEventsDlg dialog(store, m_prompts);
        RunShowing(dialog, Leave::Ok, [&] {
            for (uint i = 0; i < uint(keys.count()); ++i) {
                // The key sequence serves as a list of separate presses, each sent to the list
                // with its own modifiers. QKeySequence holds at most four keys, which limits how
                // long a row can be.
                QTest::keyClick(&List(dialog), keys[i].key(), keys[i].keyboardModifiers());
            }
        });
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
    }

    void droppedFiles_data() {
        QTest::addColumn<QStringList>("dropped");  // names in the test folder, or whole URLs
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("a calendar file is added")
            << QStringList{"work.ics"} << true << QStringList{"work.ics"};
        QTest::newRow("the suffix in capitals is a calendar file")
            << QStringList{"WORK.ICS"} << true << QStringList{"WORK.ICS"};
        QTest::newRow("only the calendar files of a mixed drop")
            << QStringList{"notes.txt", "work.ics", "holidays.ics"} << true
            << QStringList{"work.ics", "holidays.ics"};
        QTest::newRow("a listed file is not added twice")
            << QStringList{"listed.ics", "work.ics"} << true << QStringList{"work.ics"};
        QTest::newRow("another kind of file is refused")
            << QStringList{"notes.txt"} << false << QStringList{};
        QTest::newRow("a folder named like a calendar is refused")
            << QStringList{"folder.ics"} << false << QStringList{};
        QTest::newRow("a missing file is refused")
            << QStringList{"gone.ics"} << false << QStringList{};
        QTest::newRow("a remote calendar is refused")
            << QStringList{"https://example.org/work.ics"} << false << QStringList{};
    }

    void droppedFiles() {
        QFETCH(QStringList, dropped);
        QFETCH(bool, accepted);
        QFETCH(QStringList, added);
        for (const char* name :
             {"work.ics", "WORK.ICS", "holidays.ics", "listed.ics", "notes.txt"}) {
            // Opening for writing creates an empty file. The files have to exist because a missing
            // one is refused; gone.ics is left out here for that very case.
            QFile file(m_settings.FilePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // mkdir() fails if the folder is already there, so each data row depends on init() having
        // renewed the settings folder.
        QVERIFY(QDir(m_settings.Folder()).mkdir(QStringLiteral("folder.ics")));
        const QString listed = m_settings.FilePath(QStringLiteral("listed.ics"));
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, {{listed, true}});

        QList<QUrl> urls;
        for (const QString& item : dropped) {
            // A colon marks an item as a whole URL. The other items are plain names, which become
            // local file URLs in the test folder.
            urls << (item.contains(QLatin1Char(':'))
                         ? QUrl(item)
                         : QUrl::fromLocalFile(m_settings.FilePath(item)));
        }
        QMimeData data;
        data.setUrls(urls);
        CEventsDlg dialog(store, m_prompts);
        // Both results start as the opposite of what is expected, so a showing in which the events
        // were not sent cannot pass.
        bool enterAccepted = !accepted;
        bool dropAccepted = !accepted;
        RunShowing(dialog, Leave::Ok, [&] {
            const QPoint centre = dialog.rect().center();
            QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &enter);
            enterAccepted = enter.isAccepted();
            // The drop is sent even when the enter event was refused. The drop handler must thus
            // make the same decision by itself.
            QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &drop);
            dropAccepted = drop.isAccepted();
        });
        QCOMPARE(enterAccepted, accepted);
        QCOMPARE(dropAccepted, accepted);
        Files expected = {{listed, true}};
        // New files go after the listed one, in the order of the drop and without the mark. The
        // mixed drop gives listed.ics, work.ics, holidays.ics, and listed.ics keeps its mark when
        // dropped again.
        for (const QString& name : added) {
            expected.push_back({m_settings.FilePath(name), false});
        }
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
    }

    // What a screen reader is told of the list and of each file's check box.
    void accessibleNames() {
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, kThree);
        CEventsDlg dialog(store, m_prompts);
        QString listName;
        QStringList boxes;
        RunShowing(dialog, Leave::Cancel, [&] {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List(dialog));
            QVERIFY(list != nullptr && list->tableInterface() != nullptr);
            listName = list->text(QAccessible::Name);
            for (int row = 0; row < 3; ++row) {
                // The check boxes are cells of column 1, not widgets of their own, so they are
                // reached through the table interface.
                QAccessibleInterface* box = list->tableInterface()->cellAt(row, 1);
                QVERIFY(box != nullptr);
                QVERIFY(box->state().checkable);
                // Name and state are joined into one string to compare both at once: the second
                // row gives "Holidays: b.ics [x]". The name has the file's name without its
                // folder.
                boxes << box->text(QAccessible::Name) + (box->state().checked
                                                             ? QStringLiteral(" [x]")
                                                             : QStringLiteral(" [ ]"));
            }
        });
        QCOMPARE(listName, QStringLiteral("Calendar files"));
        QCOMPARE(boxes, QStringList({QStringLiteral("Holidays: a.ics [ ]"),
                                     QStringLiteral("Holidays: b.ics [x]"),
                                     QStringLiteral("Holidays: c.ics [ ]")}));
    }

    // The private-events choice is shown as stored and kept with the list on OK alone; the
    // list's items are named by what they do, in the order hide, busy, show.
    void privateChoiceIsKeptWithTheList_data() {
        QTest::addColumn<int>("stored");  // -1: nothing stored
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<Leave>("how");
        QTest::addColumn<quarnel::PrivateEvents>("kept");
        QTest::newRow("nothing stored shows Left out; OK keeps busy")
            << -1 << "Left out" << 1 << Leave::Ok << quarnel::PrivateEvents::Busy;
        QTest::newRow("busy stored is shown; OK keeps show")
            << 1 << "Their time only, as busy" << 2 << Leave::Ok << quarnel::PrivateEvents::Show;
        // Item 0 is chosen and then thrown away by Cancel, so Show must still be stored.
        QTest::newRow("show stored; Cancel keeps it")
            << 2 << "Shown as they are" << 0 << Leave::Cancel << quarnel::PrivateEvents::Show;
    }

    void privateChoiceIsKeptWithTheList() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, chosen);
        QFETCH(Leave, how);
        QFETCH(quarnel::PrivateEvents, kept);
        {
            CSettingsStore store(m_settings.Path());
            quarnel::SaveEventFiles(store, kThree);
            // With -1 nothing is written, so the dialog has to show its default for a missing
            // value.
            if (stored >= 0) {
                quarnel::SavePrivateEvents(store, static_cast<quarnel::PrivateEvents>(stored));
            }
            // The first store must reach the disk before the second one opens the same path, or
            // the dialog could start from older settings.
            QVERIFY(store.Sync());
        }
        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
        QString seen;
        RunShowing(dialog, how, [&] {
            auto& list = *dialog.findChild<QComboBox*>(QStringLiteral("privateEvents"));
            seen = list.currentText();
            list.setCurrentIndex(chosen);
        });
        QCOMPARE(seen, shown);
        const CSettingsStore reread(m_settings.Path());
        QCOMPARE(quarnel::LoadPrivateEvents(reread), kept);
        // The list of files was not touched, so it must survive the change of the private-events
        // choice, whether the dialog was left by OK or Cancel.
        QCOMPARE(quarnel::LoadEventFiles(reread), kThree);
    }

    void leavingWithoutOkSavesNothing_data() {
        QTest::addColumn<Leave>("how");
        QTest::newRow("Cancel") << Leave::Cancel;
        QTest::newRow("Escape") << Leave::Escape;
    }

    void leavingWithoutOkSavesNothing() {
        QFETCH(Leave, how);
        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
        // A file is added before leaving so that there is a change that could wrongly be saved.
        m_prompts.calendarFiles = {{QStringLiteral("/cal/work.ics")}};
        QCOMPARE(RunShowing(dialog, how, [&] { Button(dialog, "add").click(); }),
                 int(QDialog::Rejected));
        // Nothing was saved before the dialog opened, so the settings file must not exist at all.
        QVERIFY(!QFile::exists(m_settings.Path()));
    }

    void aCancelledPromptAddsNothing() {
        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
        // Starts at -1 so that 0 can only come from counting the rows in the showing. No files are
        // scripted after init(), which stands for a cancelled prompt.
        int rows = -1;
        RunShowing(dialog, Leave::Cancel, [&] {
            Button(dialog, "add").click();
            rows = List(dialog).topLevelItemCount();
        });
        QCOMPARE(rows, 0);
    }

    void aFailedSaveIsReported() {
        // A folder that is a regular file cannot be written into, even by root.
        const QString blocker = m_settings.FilePath(QStringLiteral("afile"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString path = blocker + QStringLiteral("/quarnel.conf");
        CSettingsStore store(path);
        CEventsDlg dialog(store, m_prompts);
        m_prompts.calendarFiles = {{QStringLiteral("/cal/work.ics")}};
        RunShowing(dialog, Leave::Ok, [&] { Button(dialog, "add").click(); });
        // Comparing the whole list also checks that the failure is reported once and that the
        // message names the path.
        QCOMPARE(m_prompts.messages,
                 QStringList{QStringLiteral("The list of calendar files could NOT be saved to ") +
                             path + QLatin1Char('.')});
    }

private:
    CTemporarySettings m_settings;
    // Tests fill calendarFiles after the dialog has been constructed, so the dialog must work on
    // this very object and not on a copy.
    CScriptedPrompts m_prompts;
};

QTEST_MAIN(TestEventsDlg)
#include "tst_eventsdlg.moc"
