#include "settings/EventFiles.h"
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/EventsDlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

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
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    return dialog.DoModal();
}

QTreeWidget& List(CEventsDlg& dialog) {
    return *dialog.findChild<QTreeWidget*>(QStringLiteral("files"));
}

QPushButton& Button(CEventsDlg& dialog, const char* name) {
    return *dialog.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

Q_DECLARE_METATYPE(Leave)

class TestEventsDlg : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_settings.Renew());
        m_prompts = CScriptedPrompts();
    }

    // The list a user built is there at the next start of the program.
    void addedFilesAreKeptForTheNextRun() {
        {
            CSettingsStore store(m_settings.Path());
            CEventsDlg dialog(store, m_prompts);
            m_prompts.calendarFiles = {
                {QStringLiteral("/cal/work.ics")},
                {QStringLiteral("/cal/holidays.ics"), QStringLiteral("/cal/work.ics")}};
            QCOMPARE(RunShowing(dialog, Leave::Ok,
                                [&] {
                                    Button(dialog, "add").click();
                                    Button(dialog, "add").click();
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
        RunShowing(dialog, Leave::Cancel, [&] { shown = dialog.Files(); });
        QCOMPARE(shown, expected);
    }

    void removeTakesTheSelectedFilesAndNeedsASelection() {
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, {{QStringLiteral("/a.ics"), false},
                                        {QStringLiteral("/b.ics"), true},
                                        {QStringLiteral("/c.ics"), false}});
        CEventsDlg dialog(store, m_prompts);
        bool enabledWithoutSelection = true;
        RunShowing(dialog, Leave::Ok, [&] {
            enabledWithoutSelection = Button(dialog, "remove").isEnabled();
            List(dialog).topLevelItem(0)->setSelected(true);
            List(dialog).topLevelItem(2)->setSelected(true);
            QVERIFY(Button(dialog, "remove").isEnabled());
            Button(dialog, "remove").click();
        });
        QVERIFY(!enabledWithoutSelection);
        const Files expected = {{QStringLiteral("/b.ics"), true}};
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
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
        m_prompts.calendarFiles = {{QStringLiteral("/cal/work.ics")}};
        QCOMPARE(RunShowing(dialog, how, [&] { Button(dialog, "add").click(); }),
                 int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_settings.Path()));
    }

    void aCancelledPromptAddsNothing() {
        CSettingsStore store(m_settings.Path());
        CEventsDlg dialog(store, m_prompts);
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
        QCOMPARE(m_prompts.messages,
                 QStringList{QStringLiteral("The list of calendar files could NOT be saved to ") +
                             path + QLatin1Char('.')});
    }

private:
    CTemporarySettings m_settings;
    CScriptedPrompts m_prompts;
};

QTEST_MAIN(TestEventsDlg)
#include "tst_eventsdlg.moc"
