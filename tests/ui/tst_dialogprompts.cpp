/*
 * Runs the real modal prompts and answers them from inside, because each call on CDialogPrompts
 * blocks until its window closes. A test first arms WhenModal() with an answer, then makes the
 * blocking call; the answer copies what it needs out of the window and closes it, and the
 * comparisons follow once the call has returned. Prompts that lead to further windows are handled
 * by arming the next answer before the step that opens that window. The file tests share one
 * temporary folder and use different names in it.
 */
#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using quarnel::CDialogPrompts;
using quarnel::COLORREF;

namespace {

// Calls `answer` with the modal window that opens next, from inside that window's own loop.
void WhenModal(std::function<void(QWidget*)> answer) {
    // The zero timer fires once an event loop runs, which here is the loop of the modal window. It
    // must therefore be armed before the blocking call; armed afterwards, nothing would close the
    // window. The answer gets null if no modal window is active, so the answers test the pointer
    // with qobject_cast, which passes null through.
    QTimer::singleShot(0, qApp, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        answer(modal);
    });
}

// Types a name into the save prompt and presses its Save button.
void SaveAs(QWidget* modal, const QString& name) {
    auto* prompt = qobject_cast<QFileDialog*>(modal);
    if (prompt == nullptr) {
        return;
    }
    // This is the object name of the name field inside Qt's own file dialog. If the field is not
    // found, the prompt is rejected so that the blocking call returns and the test fails on its
    // comparison instead of hanging.
    auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
        prompt->reject();
        return;
    }
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

void Cancel(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    }
}

}  // namespace

class TestDialogPrompts : public QObject {
    Q_OBJECT

private slots:
    void messageBox();
    void closingMessageOffersToOpen_data();
    void closingMessageOffersToOpen();
    void savePromptOffersTheDefaults();
    void savePromptAppendsTheExtension();
    void savePromptAppendsThePdfExtensionOfItsFilter();
    void savePromptReopensInTheLastFolder();
    void savePromptRefusesMissingFolder();
    void savePromptAsksBeforeReplacing();
    void colourChooserSpeaksColorRef();

private:
    QTemporaryDir m_dir;
};

void TestDialogPrompts::messageBox() {
    CDialogPrompts prompts;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Capturing locals by reference is sound here because ShowMessage() does not return before the
    // box is closed. The values are copied out now, while the box still exists.
    WhenModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->accept();
        }
    });
    prompts.ShowMessage(nullptr, QStringLiteral("first line\nsecond line"));
    QCOMPARE(title, QStringLiteral("Quarnel"));
    QCOMPARE(text, QStringLiteral("first line\nsecond line"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, 1);
}

void TestDialogPrompts::closingMessageOffersToOpen_data() {
    QTest::addColumn<int>("key");  // 0: a click on "Open"
    QTest::addColumn<bool>("open");
    QTest::newRow("Enter presses OK, the default") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape is OK too") << int(Qt::Key_Escape) << false;
    QTest::newRow("a click on Open opens") << 0 << true;
}

void TestDialogPrompts::closingMessageOffersToOpen() {
    QFETCH(int, key);
    QFETCH(bool, open);
    CDialogPrompts prompts;
    QString title, text;
    QStringList buttons;
    bool okIsDefault = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            return;
        }
        title = box->windowTitle();
        text = box->text();
        // OK is named by the platform's theme, "Open" by the program.
        for (QAbstractButton* button : box->buttons()) {
            buttons << (button == box->button(QMessageBox::Ok) ? QStringLiteral("(OK)")
                                                               : button->text());
        }
        // Sorting takes the platform's button order out of the comparison. An opening bracket
        // sorts before a letter, so the expected list is "(OK)" and then "Open".
        buttons.sort();
        okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        QPushButton* openButton = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Open")) {
                openButton = qobject_cast<QPushButton*>(button);
            }
        }
        if (key == 0 && openButton != nullptr) {
            openButton->click();
        } else {
            QTest::keyClick(box, Qt::Key(key));
        }
        // If the key or click did not close the box, it is rejected here so that OfferToOpen() can
        // return and the comparisons can report the failure.
        if (box->isVisible()) {
            box->reject();
        }
    });
    // This comparison has to come first: it runs the box, and the locals checked below are filled
    // in during that call.
    QCOMPARE(prompts.OfferToOpen(nullptr, QStringLiteral("written")), open);
    QCOMPARE(title, QStringLiteral("Quarnel"));
    QCOMPARE(text, QStringLiteral("written"));
    QCOMPARE(buttons, QStringList({QStringLiteral("(OK)"), QStringLiteral("Open")}));
    QVERIFY(okIsDefault);
}

void TestDialogPrompts::savePromptOffersTheDefaults() {
    CDialogPrompts prompts;
    QStringList filters;
    QString name;
    bool saving = false;
    WhenModal([&](QWidget* modal) {
        if (auto* prompt = qobject_cast<QFileDialog*>(modal)) {
            filters = prompt->nameFilters();
            saving = prompt->acceptMode() == QFileDialog::AcceptSave;
            if (auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name = edit->text();
            }
        }
        // Cancelling stands outside the cast so that a dialog of another kind is closed as well.
        Cancel(modal);
    });
    QCOMPARE(prompts.AskSavePath(nullptr), std::optional<QString>());
    QVERIFY(saving);
    QCOMPARE(name, QStringLiteral("calendar.html"));
    QCOMPARE(filters, QStringList({QStringLiteral("HTML files (*.html *.htm)"),
                                   QStringLiteral("PDF documents (*.pdf)"),
                                   QStringLiteral("All Files (*)")}));
}

void TestDialogPrompts::savePromptAppendsTheExtension() {
    CDialogPrompts prompts;
    // The typed path is absolute, so the folder the prompt opens in has no effect on the result.
    // "year" has no suffix and the HTML filter is preselected, which gives "year.html".
    WhenModal([&](QWidget* modal) { SaveAs(modal, m_dir.filePath(QStringLiteral("year"))); });
    QCOMPARE(prompts.AskSavePath(nullptr),
             std::optional<QString>(m_dir.filePath(QStringLiteral("year.html"))));
}

// The user picks the PDF filter from the list of kinds, as with the keyboard.
void TestDialogPrompts::savePromptAppendsThePdfExtensionOfItsFilter() {
    CDialogPrompts prompts;
    QString chosenFilter;
    WhenModal([&](QWidget* modal) {
        if (auto* prompt = qobject_cast<QFileDialog*>(modal)) {
            if (auto* kinds = prompt->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                // One step down goes from the HTML entry to the PDF entry, so this relies on the
                // filter order checked in savePromptOffersTheDefaults().
                QTest::keyClick(kinds, Qt::Key_Down);
            }
            chosenFilter = prompt->selectedNameFilter();
        }
        SaveAs(modal, m_dir.filePath(QStringLiteral("year")));
    });
    QCOMPARE(prompts.AskSavePath(nullptr),
             std::optional<QString>(m_dir.filePath(QStringLiteral("year.pdf"))));
    QCOMPARE(chosenFilter, QStringLiteral("PDF documents (*.pdf)"));
}

void TestDialogPrompts::savePromptReopensInTheLastFolder() {
    CDialogPrompts prompts;
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pages")));
    const QString folder = m_dir.filePath(QStringLiteral("pages"));
    // The name already has a suffix that the HTML filter lists, so it must come back as "a.htm"
    // and not as "a.htm.html". The same CDialogPrompts is then asked again to see which folder it
    // opens in.
    WhenModal([&](QWidget* modal) { SaveAs(modal, folder + QStringLiteral("/a.htm")); });
    QCOMPARE(prompts.AskSavePath(nullptr), std::optional<QString>(folder + "/a.htm"));
    QString opened;
    WhenModal([&](QWidget* modal) {
        if (auto* prompt = qobject_cast<QFileDialog*>(modal)) {
            opened = prompt->directory().absolutePath();
        }
        Cancel(modal);
    });
    QCOMPARE(prompts.AskSavePath(nullptr), std::optional<QString>());
    QCOMPARE(opened, folder);
}

void TestDialogPrompts::savePromptRefusesMissingFolder() {
    CDialogPrompts prompts;
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/x.html"));
    QString said;
    bool askedAgain = false;
    // Three windows follow one another: the prompt, the message about the folder, and the prompt
    // again. Each answer arms the next one before it acts, since the act itself brings up the next
    // window. The last prompt is cancelled, so the whole call yields no path.
    WhenModal([&](QWidget* first) {
        WhenModal([&](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                said = message->text();
            }
            WhenModal([&](QWidget* second) {
                askedAgain = qobject_cast<QFileDialog*>(second) != nullptr;
                Cancel(second);
            });
            Cancel(box);
        });
        SaveAs(first, missing);
    });
    QCOMPARE(prompts.AskSavePath(nullptr), std::optional<QString>());
    // Just the start of the message is pinned down: the full path on a line of its own. The
    // wording after it is free to change.
    QVERIFY(said.startsWith(missing + "\n"));
    QVERIFY(askedAgain);
    QVERIFY(!QFile::exists(missing));
}

void TestDialogPrompts::savePromptAsksBeforeReplacing() {
    CDialogPrompts prompts;
    const QString existing = m_dir.filePath(QStringLiteral("old.html"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    bool asked = false;
    // The inner answer is armed before SaveAs() so that it is waiting when the question about
    // replacing appears. Yes must let the path through unchanged.
    WhenModal([&](QWidget* prompt) {
        WhenModal([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            asked = box != nullptr;
            if (box != nullptr) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        SaveAs(prompt, existing);
    });
    QCOMPARE(prompts.AskSavePath(nullptr), std::optional<QString>(existing));
    QVERIFY(asked);
}

void TestDialogPrompts::colourChooserSpeaksColorRef() {
    CDialogPrompts prompts;
    QColor offered;
    WhenModal([&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QColorDialog*>(modal)) {
            offered = chooser->currentColor();
            chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            chooser->accept();
        }
    });
    // The low byte of a COLORREF is red, so 0x0000FF has to be offered as pure red. The colour
    // picked, 0x12, 0x34, 0x56, comes back with its bytes the other way round, as 0x563412.
    const std::optional<COLORREF> chosen = prompts.ChooseColor(nullptr, 0x0000FFu);
    QCOMPARE(offered, QColor(0xFF, 0x00, 0x00));
    QCOMPARE(chosen, std::optional<COLORREF>(0x563412u));

    // A cancelled chooser must give an empty optional, not the colour it was opened with.
    WhenModal(Cancel);
    QCOMPARE(prompts.ChooseColor(nullptr, 0x0000FFu), std::optional<COLORREF>());
}

// The prompts are widgets and WhenModal() posts to qApp, so this test needs the full application
// object that this macro creates.
QTEST_MAIN(TestDialogPrompts)
#include "tst_dialogprompts.moc"
