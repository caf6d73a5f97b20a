/*
 * Drives the colour dialog through real modal showings and checks what it displays, what it leaves
 * in an INI file and which prompts it raises. A typical test seeds the file with WriteFile, builds
 * a store and a dialog on the same path, lets RunShowing act on the open dialog and end it, and
 * then compares the file, read back through ReadFile and Normalised, with the expected contents.
 * The settings location and the scripted prompts are shared members that init() renews, so no test
 * depends on what another left behind. Work on the open dialog belongs in the function passed to
 * RunShowing, because DoModal blocks until the showing has ended.
 */
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/ColorCombo.h"
#include "ui/ColorsDlg.h"

#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using quarnel::CColorCombo;
using quarnel::CColorsDlg;
using quarnel::COLORREF;
using quarnel::CSettingsStore;
using quarnel::test::CScriptedPrompts;
using quarnel::test::CTemporarySettings;

namespace {

const QStringList kSections = {QStringLiteral("Page background"),
                               QStringLiteral("Month foreground"),
                               QStringLiteral("Month background"), QStringLiteral("Day foreground"),
                               QStringLiteral("Day background")};

// One role as it lies in the store; an empty field is a missing value.
struct CStoredRole {
    // Item number in the role's picker: 0 to 15 are the standard colours, 16 is the custom one.
    QVariant index;
    // Custom colour as a number with red in the lowest byte, so 0x00123456 has red 0x56, green
    // 0x34 and blue 0x12. It may be present beside a standard index, where it only remembers an
    // earlier custom colour.
    QVariant custom;
    // The chosen colour as six hex digits in the order red, green, blue, which is the reverse of
    // the byte order in the custom number.
    QVariant color;

    // Compares the three fields as variants, so a missing value differs from a stored 0. Numbers
    // read from an INI file may arrive as text, which is why file contents go through Normalised
    // before they are compared.
    bool operator==(const CStoredRole&) const = default;
};

using StoreContents = std::map<QString, CStoredRole>;

// What the settings file holds, read apart from the program's store.
StoreContents ReadFile(const QString& path) {
    // A separate QSettings object keeps the check independent of the store: an error the store
    // made both in writing and in reading would still show here.
    QSettings file(path, QSettings::IniFormat);
    StoreContents contents;
    for (const QString& section : file.childGroups()) {
        file.beginGroup(section);
        // A key that is not in the section gives an invalid QVariant, which is how an empty field
        // comes about.
        contents[section] = {file.value(QStringLiteral("index")),
                             file.value(QStringLiteral("custom")),
                             file.value(QStringLiteral("color"))};
        // Groups nest in QSettings, so without this the next section would be looked up inside the
        // current one.
        file.endGroup();
    }
    return contents;
}

// The contents as the store reads them back: integers as numbers, texts as texts.
StoreContents Normalised(const StoreContents& contents) {
    StoreContents result;
    for (const auto& [section, role] : contents) {
        // Missing values stay missing instead of turning into 0 or an empty text; otherwise a test
        // could not tell an absent custom colour from black.
        result[section] = {role.index.isValid() ? QVariant(role.index.toInt()) : QVariant(),
                           role.custom.isValid() ? QVariant(role.custom.toInt()) : QVariant(),
                           role.color.isValid() ? QVariant(role.color.toString()) : QVariant()};
    }
    return result;
}

// Adds to what the file already holds: keys of an empty field are skipped, not removed. A failing
// check in here marks the test as failed but returns only from this function, so the caller runs
// on.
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
    // Forces the values onto the disk before a store reads them, and makes status() below reflect
    // a failed write.
    file.sync();
    QCOMPARE(file.status(), QSettings::NoError);
}

// A role with a standard colour and no custom number. A test that expects a remembered custom
// colour beside a standard index spells the three fields out instead.
CStoredRole Saved(int index, const char* color) {
    return {index, QVariant(), QString::fromLatin1(color)};
}

// A role set to the custom item, number 16. The text must match the number with its bytes
// reversed: 0x00ABCDEF goes with "EFCDAB".
CStoredRole SavedCustom(int custom, const char* color) {
    return {16, custom, QString::fromLatin1(color)};
}

// How many pixels of each colour an image holds.
std::map<QRgb, qsizetype> Histogram(const QImage& image) {
    std::map<QRgb, qsizetype> counts;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            // Sets the alpha byte so that the keys equal values made by qRgb(), which are fully
            // opaque; the tests look colours up that way.
            ++counts[rgb.pixel(x, y) | 0xFF000000u];
        }
    }
    return counts;
}

// Text is smoothed at its edges; the middle of a stroke comes within a few steps of its colour.
bool NearlyPresent(const QImage& image, QRgb colour) {
    for (const auto& [pixel, count] : Histogram(image)) {
        // Adds up the differences of the three channels. For navy 000080, a pixel 080888 is 8 + 8
        // + 8 = 24 away and still counts. Black is 128 away from navy, so the two text colours of
        // the preview test cannot be taken for each other.
        if (qAbs(qRed(pixel) - qRed(colour)) + qAbs(qGreen(pixel) - qGreen(colour)) +
                qAbs(qBlue(pixel) - qBlue(colour)) <=
            24) {
            return true;
        }
    }
    return false;
}

// The name must be the object name of one of the dialog's pickers: findChild returns null for an
// unknown name, and the callers use the result directly.
CColorCombo* Picker(CColorsDlg& dialog, const char* name) {
    return dialog.findChild<CColorCombo*>(QString::fromLatin1(name));
}

// How the user leaves the dialog.
enum class Leave { CloseCommand, CloseEvent, Escape, Return, KeypadEnter };

void LeaveBy(CColorsDlg& dialog, Leave how) {
    // Keys go to the focused child, as when a user types, so a picker gets the key first and the
    // dialog sees it only if the picker passes it on. Without a focused child the dialog gets the
    // key itself.
    QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    switch (how) {
        case Leave::CloseCommand:
            // QWidget::close() sends a close event and hides the window if the event is accepted.
            dialog.close();
            break;
        case Leave::CloseEvent: {
            // Sent bare, the event does not hide the window by itself as close() does, so the
            // dialog's own handling has to end the showing.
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
            // The keypad's Enter is a different key code from Return, so a dialog that handles
            // only one of them would pass one row and fail the other.
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            break;
    }
}

// Runs one showing: `during` acts on the live dialog, then `how` ends it. Returns whether
// that ended it; a showing that stays open is ended so that the test goes on.
bool RunShowing(CColorsDlg& dialog, Leave how, const std::function<void()>& during = {}) {
    bool endedByLeaving = false;
    // Has to be queued before DoModal, which does not return while the dialog is open; the timer
    // then fires inside the dialog's event loop. Capturing by reference works because these locals
    // live until DoModal returns.
    QTimer::singleShot(0, &dialog, [&] {
        if (during) {
            during();
        }
        LeaveBy(dialog, how);
        // Read straight after leaving, before the fallback below can hide the dialog and make a
        // refused way of leaving look like a success.
        endedByLeaving = !dialog.isVisible();
        if (!endedByLeaving) {
            // Without this DoModal would never return, and the test run would hang instead of
            // reporting a failure.
            dialog.reject();
        }
    });
    dialog.DoModal();
    return endedByLeaving;
}

}  // namespace

// Makes the enum known to Qt's meta-type system for addColumn<Leave> and QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class TestColorsDlg : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Resetting the
    // prompts drops recorded messages and unused answers, and a failed check here keeps the test
    // itself from running.
    void init() {
        QVERIFY(m_settings.Renew());
        m_prompts = CScriptedPrompts();
    }

    // The dialog shows what the pages of an empty store look like, black text on white, so
    // that a close without changes saves what the user saw.
    void anEmptyStoreOpensInThePagesColoursAndClosesIntoThem() {
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        // Results are collected in locals and compared after the showing. A failing check inside
        // the lambda would return only from the lambda, not from the test.
        QStringList shown;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand, [&] {
            for (CColorCombo* picker : dialog.findChildren<CColorCombo*>()) {
                shown << picker->objectName() + QLatin1Char(':') +
                             QString::number(picker->currentIndex());
            }
        }));
        // Sorting by name frees the comparison from the order in which the dialog creates its
        // pickers.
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
        // Compares the whole file, so an additional section or a custom number written for a
        // standard colour would fail as well.
        QCOMPARE(Normalised(ReadFile(m_settings.Path())), expected);
        QVERIFY(m_prompts.messages.isEmpty());
    }

    // The seeded role has no colour text, so the close must derive it from the number: 0x00123456
    // is 1193046 in decimal and gives the text "563412".
    void aCustomRoleIsSavedBackUnchanged() {
        WriteFile(m_settings.Path(),
                  {{QStringLiteral("Month background"), {16, 0x00123456, QVariant()}}});
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        int shownIndex = -1;
        COLORREF shownColor = 0;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand, [&] {
            shownIndex = Picker(dialog, "monthBackground")->currentIndex();
            shownColor = Picker(dialog, "monthBackground")->GetColor();
        }));
        QCOMPARE(shownIndex, 16);
        QCOMPARE(shownColor, 0x00123456u);
        const StoreContents saved = Normalised(ReadFile(m_settings.Path()));
        QCOMPARE(saved.at(QStringLiteral("Month background")), SavedCustom(1193046, "563412"));
        QCOMPARE(saved.at(QStringLiteral("Page background")), Saved(15, "FFFFFF"));
        // Loading a stored custom colour selects item 16 without asking the user for a colour.
        QVERIFY(m_prompts.chooserStarts.empty());
    }

    // A missing custom number is read as 0, and the close then writes that 0 out, so the role is
    // complete afterwards.
    void aCustomIndexWithoutCustomColourIsBlack() {
        WriteFile(m_settings.Path(),
                  {{QStringLiteral("Day foreground"), {16, QVariant(), QVariant()}}});
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QVERIFY(RunShowing(dialog, Leave::CloseCommand));
        QCOMPARE(Normalised(ReadFile(m_settings.Path())).at(QStringLiteral("Day foreground")),
                 SavedCustom(0, "000000"));
    }

    // Valid items run from 0 to 16, so 17 and -1 are the nearest numbers outside on either side.
    void anIndexTheListDoesNotHoldShowsWhite_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("one past the custom item") << 17;
        QTest::newRow("negative") << -1;
        QTest::newRow("far out") << 100000;
    }

    void anIndexTheListDoesNotHoldShowsWhite() {
        QFETCH(int, stored);
        WriteFile(m_settings.Path(),
                  {{QStringLiteral("Page background"), {stored, 0x00123456, QVariant()}}});
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        // Starts at -2 because a combo box without a selection reports -1; the value left over
        // from a lambda that never ran stays distinguishable from that.
        int shown = -2;
        QVERIFY(RunShowing(dialog, Leave::CloseCommand,
                           [&] { shown = Picker(dialog, "pageBackground")->currentIndex(); }));
        QCOMPARE(shown, 15);
        // The custom colour stays in the store, untouched, as after any standard colour.
        QCOMPARE(Normalised(ReadFile(m_settings.Path())).at(QStringLiteral("Page background")),
                 CStoredRole({15, 0x00123456, QStringLiteral("FFFFFF")}));
    }

    // Only month foreground is changed, from 12 to 2, yet the other four sections must lose their
    // stale text too. Day foreground also shows that a custom number beside a standard index
    // survives the rewrite.
    void closingRewritesEveryRole() {
        // Stale colour texts show which sections the close wrote.
        WriteFile(m_settings.Path(),
                  {
                      {QStringLiteral("Page background"), {9, QVariant(), "stale"}},
                      {QStringLiteral("Month foreground"), {12, QVariant(), "stale"}},
                      {QStringLiteral("Month background"), {16, 0x00ABCDEF, "stale"}},
                      {QStringLiteral("Day foreground"), {3, 0x00010203, "stale"}},
                      {QStringLiteral("Day background"), {0, QVariant(), "stale"}},
                  });
        CSettingsStore store(m_settings.Path());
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
        QCOMPARE(Normalised(ReadFile(m_settings.Path())), expected);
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

    // The same dialog object is shown twice: the first showing changes a role and leaves in the
    // way under test, the second shows whether the change was kept.
    void waysOfLeaving() {
        QFETCH(Leave, how);
        QFETCH(bool, saves);
        // Two sections out of five are seeded on purpose: a save fills the file up to five, while
        // leaving without saving must keep exactly these two.
        const StoreContents before = {
            {QStringLiteral("Page background"), Saved(9, "FF0000")},
            {QStringLiteral("Month foreground"), Saved(12, "0000FF")},
        };
        WriteFile(m_settings.Path(), before);
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QVERIFY(RunShowing(dialog, how,
                           [&] { Picker(dialog, "monthForeground")->setCurrentIndex(10); }));

        const StoreContents after = Normalised(ReadFile(m_settings.Path()));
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
        // Without a save the picker has to fall back from 10 to the stored 12, although it is the
        // same widget that was set to 10 a moment ago.
        QCOMPARE(reopened, saves ? 10 : 12);
        QVERIFY(m_prompts.messages.isEmpty());
    }

    void aCustomColourOutlivesAnUnsavedShowing() {
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        // Queued before the showing, because the key press below opens the scripted chooser at
        // once and takes its answer from here.
        m_prompts.colorAnswers = {0x00ABCDEF};
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            // The empty store opens this picker on white, item 15, so one step down lands on the
            // custom item 16 and asks for a colour.
            QTest::keyClick(Picker(dialog, "dayBackground"), Qt::Key_Down);
        }));
        // Comparing the whole list also proves that the chooser was opened just once, with white
        // as its starting colour.
        QCOMPARE(m_prompts.chooserStarts, std::deque<COLORREF>{0x00FFFFFF});

        int reopened = -1;
        COLORREF custom = 0;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            CColorCombo* picker = Picker(dialog, "dayBackground");
            reopened = picker->currentIndex();
            // The picker opens on 15 because Escape saved nothing, so item 16 is selected by code
            // to read the custom colour the picker still remembers.
            picker->setCurrentIndex(16);
            custom = picker->GetColor();
        }));
        QCOMPARE(reopened, 15);
        QCOMPARE(custom, 0x00ABCDEFu);

        // Up to a showing whose store says the role is custom: the stored colour wins.
        WriteFile(m_settings.Path(),
                  {{QStringLiteral("Day background"), {16, 0x00010203, QVariant()}}});
        // The file was changed while the store and the dialog already existed, so this passes only
        // if a showing reads the stored values afresh.
        QVERIFY(RunShowing(dialog, Leave::Escape,
                           [&] { custom = Picker(dialog, "dayBackground")->GetColor(); }));
        QCOMPARE(custom, 0x00010203u);
        const StoreContents unsaved = {
            {QStringLiteral("Day background"), {16, 0x00010203, QVariant()}}};
        // Escape must not complete the section either: the missing colour text stays missing.
        QCOMPARE(Normalised(ReadFile(m_settings.Path())), unsaved);
    }

    // A user's picks reach the preview at once, in the colours of the page's five roles.
    void thePreviewFollowsThePickers() {
        WriteFile(m_settings.Path(), {
                                         {QStringLiteral("Page background"), Saved(14, "00FFFF")},
                                         {QStringLiteral("Month foreground"), Saved(0, "000000")},
                                         {QStringLiteral("Month background"), Saved(7, "C0C0C0")},
                                         {QStringLiteral("Day foreground"), Saved(4, "000080")},
                                         {QStringLiteral("Day background"), Saved(15, "FFFFFF")},
                                     });
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QImage before, after;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            QWidget* preview = dialog.findChild<QWidget*>(QStringLiteral("preview"));
            // Grabbed during the showing, once before and once after the pick, so both images come
            // from the same live widget.
            before = preview->grab().toImage();
            // Light grey to dark grey, the next item down.
            QTest::keyClick(Picker(dialog, "monthBackground"), Qt::Key_Down);
            after = preview->grab().toImage();
        }));
        const std::map<QRgb, qsizetype> shown = Histogram(before);
        // Backgrounds are filled areas and must occur exactly. The two text colours are checked
        // with a tolerance further down, since smoothing may leave no pixel of the pure colour.
        for (const QRgb colour :
             {qRgb(0x00, 0xFF, 0xFF), qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0xFF, 0xFF)}) {
            QVERIFY2(shown.contains(colour), qPrintable(QString::number(colour, 16)));
        }
        QVERIFY(NearlyPresent(before, qRgb(0x00, 0x00, 0x00)));
        QVERIFY(NearlyPresent(before, qRgb(0x00, 0x00, 0x80)));
        // Shows that dark grey was absent at first, without which finding it after the pick would
        // prove nothing.
        QVERIFY(!shown.contains(qRgb(0x80, 0x80, 0x80)));
        const std::map<QRgb, qsizetype> picked = Histogram(after);
        QVERIFY(picked.contains(qRgb(0x80, 0x80, 0x80)));
        // The old month background must be gone entirely; a single light grey pixel would mean
        // that part of the preview was not repainted.
        QVERIFY(!picked.contains(qRgb(0xC0, 0xC0, 0xC0)));
    }

    void aWarningNamesTheHardToReadPair_data() {
        QTest::addColumn<int>("monthText");  // items of the pickers
        QTest::addColumn<int>("monthBackground");
        QTest::addColumn<int>("dayText");
        QTest::addColumn<int>("dayBackground");
        QTest::addColumn<QString>("warning");
        // Black 0, dark blue 4, light grey 7, dark grey 8, yellow 11, white 15; the links are
        // a browser's blue, 0000EE. The ratios are worked out by hand and cut to one decimal.
        QTest::newRow("black on white warns of nothing") << 0 << 15 << 0 << 15 << "";
        // The blue links pass on light grey too, at about 5.1:1, so no line is expected for them.
        QTest::newRow("black on light grey is readable") << 0 << 7 << 0 << 7 << "";
        // The expected numbers agree with the WCAG formula, (lighter + 0.05) / (darker + 0.05) on
        // relative luminance. Yellow on dark grey gives 0.978 / 0.266, about 3.68, which appears
        // as 3.6 because it is cut and not rounded.
        QTest::newRow("yellow on grey: the text and the links")
            << 11 << 8 << 0 << 15
            << "Hard to read: month text on month background (3.6:1)\n"
               "Hard to read: links on month background (2.3:1)";
        // White text on navy reaches about 16:1, so the month text gets no line while the links on
        // the same background do.
        QTest::newRow("white on navy: only the links") << 15 << 4 << 0 << 15
                                                       << "Hard to read: links on month "
                                                          "background (1.7:1)";
        // Links are judged against the month background only. On this black day background they
        // would reach about 2.2:1, yet no line for them is expected.
        QTest::newRow("navy on black in the weekday row")
            << 0 << 15 << 4 << 0 << "Hard to read: day text on day background (1.3:1)";
        QTest::newRow("equal colours are 1:1") << 0 << 15 << 15 << 15
                                               << "Hard to read: day text on day background "
                                                  "(1.0:1)";
    }

    void aWarningNamesTheHardToReadPair() {
        QFETCH(int, monthText);
        QFETCH(int, monthBackground);
        QFETCH(int, dayText);
        QFETCH(int, dayBackground);
        QFETCH(QString, warning);
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QString shown;
        QSize before, after;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            // Taken while the empty store's black on white gives no warning, so comparing it with
            // the later size shows that the dialog does not grow when warning lines appear.
            before = dialog.size();
            Picker(dialog, "monthForeground")->setCurrentIndex(monthText);
            Picker(dialog, "monthBackground")->setCurrentIndex(monthBackground);
            Picker(dialog, "dayForeground")->setCurrentIndex(dayText);
            Picker(dialog, "dayBackground")->setCurrentIndex(dayBackground);
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("warning"));
            shown = label->text();
            after = dialog.size();
            // Each line is measured by itself, because the label's width limits the longest line
            // and not the whole text. An empty warning yields one empty line of width 0 and
            // passes.
            for (const QString& line : shown.split(QLatin1Char('\n'))) {
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(),
                         qPrintable(line));
            }
        }));
        QCOMPARE(shown, warning);
        QCOMPARE(after, before);
    }

    void wideEnoughForItsTitleAndSaysHowToLeave() {
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QString hint;
        int titleWidth = 0, width = 0;
        bool hintBelowPreview = false;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            // The window system draws the caption, so the layout does not account for it; the
            // needed width is estimated from the system's title font.
            const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
            // The caption and, beside it, at least the close box and the window's icon.
            titleWidth = title.horizontalAdvance(dialog.windowTitle()) + 2 * title.height();
            width = dialog.width();
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("closeHint"));
            hint = label->text();
            // Strictly greater is right here, because QRect::bottom() is the last row still inside
            // the preview. The comparison relies on both widgets sharing one parent's coordinates.
            hintBelowPreview =
                label->geometry().top() >
                dialog.findChild<QWidget*>(QStringLiteral("preview"))->geometry().bottom();
        }));
        QVERIFY2(width >= titleWidth,
                 qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleWidth)));
        QCOMPARE(hint, QStringLiteral("The close box keeps these colors; Escape discards them."));
        QVERIFY(hintBelowPreview);
    }

    // Ties each picker's object name to the headings of its grid row and column and to its
    // accessible name, so swapping two pickers in the form fails even if the form looks complete.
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
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QString rowLabel, columnLabel, accessibleName, caption;
        bool fixedSize = false;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
            CColorCombo* combo = dialog.findChild<CColorCombo*>(picker);
            int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
            // Starts from where the picker really sits and looks up the headings from there, so
            // the test does not fix the cell numbers themselves.
            grid->getItemPosition(grid->indexOf(combo), &r, &c, &rowSpan, &columnSpan);
            // Gives an empty text for an empty cell or a widget that is not a label, so a missing
            // heading ends in a failed comparison with a readable message.
            const auto text = [&](int atRow, int atColumn) {
                QLayoutItem* item = grid->itemAtPosition(atRow, atColumn);
                auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                return label != nullptr ? label->text() : QString();
            };
            rowLabel = text(r, 0);
            columnLabel = text(0, c);
            accessibleName = combo->accessibleName();
            caption = dialog.windowTitle();
            // Equal minimum and maximum sizes mean that the user cannot resize the window.
            fixedSize = dialog.minimumSize() == dialog.maximumSize();
        }));
        QCOMPARE(rowLabel, row);
        QCOMPARE(columnLabel, column);
        QCOMPARE(accessibleName, role);
        QCOMPARE(caption, QStringLiteral("Choose a set of colors"));
        QVERIFY(fixedSize);
    }

    void thePageRowHasNoForeground() {
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QStringList pageRow;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
            int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(Picker(dialog, "pageBackground")), &r, &c, &rowSpan,
                                  &columnSpan);
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(r, column);
                // Class names are recorded for the whole row, with an empty text for an empty
                // cell, so the expected list also fixes the number of columns at three.
                pageRow << (item != nullptr && item->widget() != nullptr
                                ? item->widget()->metaObject()->className()
                                : "");
            }
        }));
        QCOMPARE(pageRow, QStringList({"QLabel", "", "quarnel::CColorCombo"}));
    }

    void focusStartsInPageBackgroundAndTabsDownTheColumns() {
        CSettingsStore store(m_settings.Path());
        CColorsDlg dialog(store, m_prompts);
        QStringList visited;
        QVERIFY(RunShowing(dialog, Leave::Escape, [&] {
            // Six steps for five pickers: the last one shows that Tab wraps round to the first.
            // The background column comes before the foreground column, although it lies to the
            // right of it.
            for (int step = 0; step < 6; ++step) {
                QWidget* focus = dialog.focusWidget();
                // The name is noted before Tab is pressed, so the first entry is the picker that
                // has the focus when the dialog opens.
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
        QString path = m_settings.Path();
        if (!writable) {
            // A folder that is a regular file cannot be written into, even by root.
            const QString blocker = m_settings.FilePath(QStringLiteral("afile"));
            // Opening for writing creates the file that blocks the path; leaving this block closes
            // it, and it stays on disk for the rest of the test.
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            path = blocker + QStringLiteral("/quarnel.conf");
        }
        CSettingsStore store(path);
        CColorsDlg dialog(store, m_prompts);
        bool messageWhileOpen = false;
        // Looks for messages before the dialog is left, so a report raised by opening or loading
        // from the unwritable path would be told apart from one raised by the save.
        QVERIFY(RunShowing(dialog, how, [&] { messageWhileOpen = !m_prompts.messages.isEmpty(); }));
        QVERIFY(!messageWhileOpen);
        // The message has to name the full path. Comparing the whole list also rules out a second
        // report of the same failure.
        const QStringList expected =
            reported ? QStringList{QStringLiteral("The colors could NOT be saved to ") + path +
                                   QLatin1Char('.')}
                     : QStringList{};
        QCOMPARE(m_prompts.messages, expected);
    }

private:
    CTemporarySettings m_settings;
    // Handed to the dialogs as their source of prompts: colorAnswers supplies the replies of the
    // colour chooser, while chooserStarts and messages record what was asked and reported.
    CScriptedPrompts m_prompts;
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestColorsDlg)
#include "tst_colorsdlg.moc"
