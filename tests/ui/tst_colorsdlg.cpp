#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "ui/ColorCombo.h"
#include "ui/ColorsDlg.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using quarnel::CColorCombo;
using quarnel::CColorsDlg;
using quarnel::COLORREF;
using quarnel::CSettingsStore;
using quarnel::test::CScriptedPrompts;

namespace {

const QStringList kSections = {QStringLiteral("Page background"),
                               QStringLiteral("Month foreground"),
                               QStringLiteral("Month background"), QStringLiteral("Day foreground"),
                               QStringLiteral("Day background")};

// One role as it lies in the store; an empty field is a missing value.
struct CStoredRole {
    QVariant index;
    QVariant custom;
    QVariant color;

    bool operator==(const CStoredRole&) const = default;
};

using StoreContents = std::map<QString, CStoredRole>;

// What the settings file holds, read apart from the program's store.
StoreContents ReadFile(const QString& path) {
    QSettings file(path, QSettings::IniFormat);
    StoreContents contents;
    for (const QString& section : file.childGroups()) {
        file.beginGroup(section);
        contents[section] = {file.value(QStringLiteral("index")),
                             file.value(QStringLiteral("custom")),
                             file.value(QStringLiteral("color"))};
        file.endGroup();
    }
    return contents;
}

// The contents as the store reads them back: integers as numbers, texts as texts.
StoreContents Normalised(const StoreContents& contents) {
    StoreContents result;
    for (const auto& [section, role] : contents) {
        result[section] = {role.index.isValid() ? QVariant(role.index.toInt()) : QVariant(),
                           role.custom.isValid() ? QVariant(role.custom.toInt()) : QVariant(),
                           role.color.isValid() ? QVariant(role.color.toString()) : QVariant()};
    }
    return result;
}

void WriteFile(const QString& path, const StoreContents& contents) {
    QSettings file(path, QSettings::IniFormat);
    for (const auto& [section, role] : contents) {
        file.beginGroup(section);
        if (role.index.isValid()) {
            file.setValue(QStringLiteral("index"), role.index);
        }
        if (role.custom.isValid()) {
            file.setValue(QStringLiteral("custom"), role.custom);
        }
        if (role.color.isValid()) {
            file.setValue(QStringLiteral("color"), role.color);
        }
        file.endGroup();
    }
    file.sync();
    QCOMPARE(file.status(), QSettings::NoError);
}

CStoredRole Saved(int index, const char* color) {
    return {index, QVariant(), QString::fromLatin1(color)};
}

CStoredRole SavedCustom(int custom, const char* color) {
    return {16, custom, QString::fromLatin1(color)};
}

CColorCombo* Picker(CColorsDlg& dialog, const char* name) {
    return dialog.findChild<CColorCombo*>(QString::fromLatin1(name));
}

// How the user leaves the dialog.
enum class Leave { CloseCommand, CloseEvent, Escape, Return, KeypadEnter };

void LeaveBy(CColorsDlg& dialog, Leave how) {
    QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    switch (how) {
        case Leave::CloseCommand:
            dialog.close();
            break;
        case Leave::CloseEvent: {
            QCloseEvent event;
            QCoreApplication::sendEvent(&dialog, &event);
            break;
        }
        case Leave::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Leave::Return:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Leave::KeypadEnter:
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            break;
    }
}

// Runs one showing: `during` acts on the live dialog, then `how` ends it. Returns whether
// that ended it; a showing that stays open is ended so that the test goes on.
bool RunShowing(CColorsDlg& dialog, Leave how, const std::function<void()>& during = {}) {
    bool endedByLeaving = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (during) {
            during();
        }
        LeaveBy(dialog, how);
        endedByLeaving = !dialog.isVisible();
        if (!endedByLeaving) {
            dialog.reject();
        }
    });
    dialog.DoModal();
    return endedByLeaving;
}

}  // namespace

Q_DECLARE_METATYPE(Leave)

class TestColorsDlg : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("quarnel.conf"));
        m_prompts = CScriptedPrompts();
    }

    // The dialog shows what the pages of an empty store look like, black text on white, so
    // that a close without changes saves what the user saw.
    void anEmptyStoreOpensInThePagesColoursAndClosesIntoThem() {
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QStringList shown;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand, [&] {
            for (CColorCombo* picker : dialog.findChildren<CColorCombo*>()) {
                shown << picker->objectName() + QLatin1Char(':') +
                             QString::number(picker->currentIndex());
            }
        }));
        shown.sort();
        QCOMPARE(shown, QStringList({"dayBackground:15", "dayForeground:0", "monthBackground:15",
                                     "monthForeground:0", "pageBackground:15"}));
        const StoreContents expected = {
            {QStringLiteral("Page background"), Saved(15, "FFFFFF")},
            {QStringLiteral("Month foreground"), Saved(0, "000000")},
            {QStringLiteral("Month background"), Saved(15, "FFFFFF")},
            {QStringLiteral("Day foreground"), Saved(0, "000000")},
            {QStringLiteral("Day background"), Saved(15, "FFFFFF")},
        };
        QCOMPARE(Normalised(ReadFile(m_path)), expected);
        QVERIFY(m_prompts.messages.isEmpty());
    }

    void aCustomRoleIsSavedBackUnchanged() {
        WriteFile(m_path, {{QStringLiteral("Month background"), {16, 0x00123456, QVariant()}}});
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        int shownIndex = -1;
        COLORREF shownColor = 0;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand, [&] {
            shownIndex = Picker(dialog, "monthBackground")->currentIndex();
            shownColor = Picker(dialog, "monthBackground")->GetColor();
        }));
        QCOMPARE(shownIndex, 16);
        QCOMPARE(shownColor, 0x00123456u);
        const StoreContents saved = Normalised(ReadFile(m_path));
        QCOMPARE(saved.at(QStringLiteral("Month background")), SavedCustom(1193046, "563412"));
        QCOMPARE(saved.at(QStringLiteral("Page background")), Saved(15, "FFFFFF"));
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    void aCustomIndexWithoutCustomColourIsBlack() {
        WriteFile(m_path, {{QStringLiteral("Day foreground"), {16, QVariant(), QVariant()}}});
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QVERIFY(RunShowing(dialog, Leave::CloseCommand));
        QCOMPARE(Normalised(ReadFile(m_path)).at(QStringLiteral("Day foreground")),
                 SavedCustom(0, "000000"));
    }

    void anIndexTheListDoesNotHoldShowsWhite_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("one past the custom item") << 17;
        QTest::newRow("negative") << -1;
        QTest::newRow("far out") << 100000;
    }

    void anIndexTheListDoesNotHoldShowsWhite() {
        QFETCH(int, stored);
        WriteFile(m_path, {{QStringLiteral("Page background"), {stored, 0x00123456, QVariant()}}});
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        int shown = -2;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand,
                           [&] { shown = Picker(dialog, "pageBackground")->currentIndex(); }));
        QCOMPARE(shown, 15);
        // The custom colour stays in the store, untouched, as after any standard colour.
        QCOMPARE(Normalised(ReadFile(m_path)).at(QStringLiteral("Page background")),
                 CStoredRole({15, 0x00123456, QStringLiteral("FFFFFF")}));
    }

    void closingRewritesEveryRole() {
        // Stale colour texts show which sections the close wrote.
        WriteFile(m_path, {
                              {QStringLiteral("Page background"), {9, QVariant(), "stale"}},
                              {QStringLiteral("Month foreground"), {12, QVariant(), "stale"}},
                              {QStringLiteral("Month background"), {16, 0x00ABCDEF, "stale"}},
                              {QStringLiteral("Day foreground"), {3, 0x00010203, "stale"}},
                              {QStringLiteral("Day background"), {0, QVariant(), "stale"}},
                          });
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QVERIFY(RunShowing(dialog, Leave::CloseCommand,
                           [&] { Picker(dialog, "monthForeground")->setCurrentIndex(2); }));
        const StoreContents expected = {
            {QStringLiteral("Page background"), Saved(9, "FF0000")},
            {QStringLiteral("Month foreground"), Saved(2, "008000")},
            {QStringLiteral("Month background"), SavedCustom(0x00ABCDEF, "EFCDAB")},
            {QStringLiteral("Day foreground"), {3, 0x00010203, QStringLiteral("808000")}},
            {QStringLiteral("Day background"), Saved(0, "000000")},
        };
        QCOMPARE(Normalised(ReadFile(m_path)), expected);
    }

    void waysOfLeaving_data() {
        QTest::addColumn<Leave>("how");
        QTest::addColumn<bool>("saves");
        QTest::newRow("the close command saves") << Leave::CloseCommand << true;
        QTest::newRow("a close event saves") << Leave::CloseEvent << true;
        QTest::newRow("Escape leaves the store alone") << Leave::Escape << false;
        QTest::newRow("Return leaves the store alone") << Leave::Return << false;
        QTest::newRow("keypad Enter leaves the store alone") << Leave::KeypadEnter << false;
    }

    void waysOfLeaving() {
        QFETCH(Leave, how);
        QFETCH(bool, saves);
        const StoreContents before = {
            {QStringLiteral("Page background"), Saved(9, "FF0000")},
            {QStringLiteral("Month foreground"), Saved(12, "0000FF")},
        };
        WriteFile(m_path, before);
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QVERIFY(RunShowing(dialog, how,
                           [&] { Picker(dialog, "monthForeground")->setCurrentIndex(10); }));

        const StoreContents after = Normalised(ReadFile(m_path));
        if (saves) {
            QCOMPARE(after.size(), std::size_t{5});
            QCOMPARE(after.at(QStringLiteral("Month foreground")), Saved(10, "00FF00"));
        } else {
            QCOMPARE(after, Normalised(before));
        }

        // The next showing opens with what the store holds.
        int reopened = -1;
        QVERIFY(RunShowing(dialog, Leave::Escape,
                           [&] { reopened = Picker(dialog, "monthForeground")->currentIndex(); }));
        QCOMPARE(reopened, saves ? 10 : 12);
        QVERIFY(m_prompts.messages.isEmpty());
    }

    void aCustomColourOutlivesAnUnsavedShowing() {
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        m_prompts.colorAnswers = {0x00ABCDEF};
        QPointer<CColorCombo> first;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            first = Picker(dialog, "dayBackground");
            QTest::keyClick(first, Qt::Key_Down);
        }));
        QCOMPARE(m_prompts.chooserStarts, std::deque<COLORREF>{0x00FFFFFF});
        QVERIFY2(first.isNull(), "a showing's controls outlive it");

        int reopened = -1;
        COLORREF custom = 0;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            CColorCombo* picker = Picker(dialog, "dayBackground");
            reopened = picker->currentIndex();
            picker->setCurrentIndex(16);
            custom = picker->GetColor();
        }));
        QCOMPARE(reopened, 15);
        QCOMPARE(custom, 0x00ABCDEFu);

        // Up to a showing whose store says the role is custom: the stored colour wins.
        WriteFile(m_path, {{QStringLiteral("Day background"), {16, 0x00010203, QVariant()}}});
        QVERIFY(RunShowing(dialog, Leave::Escape,
                           [&] { custom = Picker(dialog, "dayBackground")->GetColor(); }));
        QCOMPARE(custom, 0x00010203u);
        const StoreContents unsaved = {
            {QStringLiteral("Day background"), {16, 0x00010203, QVariant()}}};
        QCOMPARE(Normalised(ReadFile(m_path)), unsaved);
    }

    void eachShowingBuildsItsOwnControls() {
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        // A window of someone else's that has the colour scheme dialog as its parent.
        QPointer<QWidget> stranger = new QWidget(&dialog, Qt::Window);
        std::vector<qsizetype> labels, pickers;
        QPointer<QLabel> firstLabel;
        for (int showing = 0; showing < 2; ++showing) {
            QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
                labels.push_back(dialog.findChildren<QLabel*>().size());
                pickers.push_back(dialog.findChildren<CColorCombo*>().size());
                if (firstLabel.isNull()) {
                    firstLabel = dialog.findChild<QLabel*>();
                }
            }));
            QVERIFY(firstLabel.isNull());
        }
        QCOMPARE(labels, std::vector<qsizetype>({5, 5}));
        QCOMPARE(pickers, std::vector<qsizetype>({5, 5}));
        QVERIFY(!stranger.isNull());
    }

    void theFormsGrid_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("role");
        QTest::newRow("page background") << "pageBackground"
                                         << "Page"
                                         << "Background"
                                         << "Page background";
        QTest::newRow("month foreground") << "monthForeground"
                                          << "Month"
                                          << "Foreground"
                                          << "Month foreground";
        QTest::newRow("month background") << "monthBackground"
                                          << "Month"
                                          << "Background"
                                          << "Month background";
        QTest::newRow("day foreground") << "dayForeground"
                                        << "Day"
                                        << "Foreground"
                                        << "Day foreground";
        QTest::newRow("day background") << "dayBackground"
                                        << "Day"
                                        << "Background"
                                        << "Day background";
    }

    void theFormsGrid() {
        QFETCH(QString, picker);
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, role);
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QString rowLabel, columnLabel, accessibleName, caption;
        bool fixedSize = false;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
            CColorCombo* combo = dialog.findChild<CColorCombo*>(picker);
            int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(combo), &r, &c, &rowSpan, &columnSpan);
            const auto text = [&](int atRow, int atColumn) {
                QLayoutItem* item = grid->itemAtPosition(atRow, atColumn);
                auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                return label != nullptr ? label->text() : QString();
            };
            rowLabel = text(r, 0);
            columnLabel = text(0, c);
            accessibleName = combo->accessibleName();
            caption = dialog.windowTitle();
            fixedSize = dialog.minimumSize() == dialog.maximumSize();
        }));
        QCOMPARE(rowLabel, row);
        QCOMPARE(columnLabel, column);
        QCOMPARE(accessibleName, role);
        QCOMPARE(caption, QStringLiteral("Choose a set of colors"));
        QVERIFY(fixedSize);
    }

    void thePageRowHasNoForeground() {
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QStringList pageRow;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
            int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(Picker(dialog, "pageBackground")), &r, &c, &rowSpan,
                                  &columnSpan);
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(r, column);
                pageRow << (item != nullptr && item->widget() != nullptr
                                ? item->widget()->metaObject()->className()
                                : "");
            }
        }));
        QCOMPARE(pageRow, QStringList({"QLabel", "", "quarnel::CColorCombo"}));
    }

    void focusStartsInPageBackgroundAndTabsDownTheColumns() {
        CSettingsStore store(m_path);
        CColorsDlg dialog(store, m_prompts);
        QStringList visited;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            for (int step = 0; step < 6; ++step) {
                QWidget* focus = dialog.focusWidget();
                visited << (focus != nullptr ? focus->objectName() : QStringLiteral("(none)"));
                QTest::keyClick(focus != nullptr ? focus : &dialog, Qt::Key_Tab);
            }
        }));
        QCOMPARE(visited, QStringList({"pageBackground", "monthBackground", "dayBackground",
                                       "monthForeground", "dayForeground", "pageBackground"}));
    }

    void aFailedSaveIsReported_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<Leave>("how");
        QTest::addColumn<bool>("reported");
        QTest::newRow("closing into an unwritable location")
            << false << Leave::CloseCommand << true;
        QTest::newRow("closing into a writable location") << true << Leave::CloseCommand << false;
        QTest::newRow("Escape saves nothing, so nothing fails") << false << Leave::Escape << false;
    }

    void aFailedSaveIsReported() {
        QFETCH(bool, writable);
        QFETCH(Leave, how);
        QFETCH(bool, reported);
        QString path = m_path;
        if (!writable) {
            // A folder that is a regular file cannot be written into, even by root.
            const QString blocker = m_dir->filePath(QStringLiteral("afile"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            path = blocker + QStringLiteral("/quarnel.conf");
        }
        CSettingsStore store(path);
        CColorsDlg dialog(store, m_prompts);
        bool messageWhileOpen = false;
        QVERIFY(RunShowing(dialog, how, [&] { messageWhileOpen = !m_prompts.messages.isEmpty(); }));
        QVERIFY(!messageWhileOpen);
        const QStringList expected =
            reported ? QStringList{QStringLiteral("The colors could NOT be saved to ") + path +
                                   QLatin1Char('.')}
                     : QStringList{};
        QCOMPARE(m_prompts.messages, expected);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    CScriptedPrompts m_prompts;
};

QTEST_MAIN(TestColorsDlg)
#include "tst_colorsdlg.moc"
