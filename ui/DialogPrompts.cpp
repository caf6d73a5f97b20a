/*
 * Asks the user for paths, colours and confirmations through modal Qt dialogs, and hands pages and
 * help to the desktop. Cancelling comes back as an empty optional, an empty list or false, so
 * callers need no other sign of it. The save prompt and the calendar prompt each remember a folder
 * of their own, updated only after a successful choice.
 */
#include "DialogPrompts.h"

#include "PackedColor.h"
#include "ProgramText.h"
#include "texts/StringTable.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace quarnel {

namespace {

// Not every save dialog refuses a folder that is not there, so the prompt refuses it itself
// and asks again.
const char* const kFolderMissing = QT_TRANSLATE_NOOP(
    "quarnel::CDialogPrompts", "%1\nThe folder does not exist.\nCheck the path and try again.");

// The prompts are no QObject of their own, so their texts name their context themselves.
QString Tr(const char* text) {
    return QCoreApplication::translate("quarnel::CDialogPrompts", text);
}

}  // namespace

void CDialogPrompts::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, ProgramText(strings::kAppTitle), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

// Asks until the user cancels or names a file in an existing folder. One dialog object serves all
// rounds, so the chosen filter and its suffix survive a refused path.
std::optional<QString> CDialogPrompts::AskSavePath(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString pdfFilter =
        Tr(QT_TRANSLATE_NOOP("quarnel::CDialogPrompts", "PDF documents (*.pdf)"));
    dialog.setNameFilters(
        {Tr(QT_TRANSLATE_NOOP("quarnel::CDialogPrompts", "HTML files (*.html *.htm)")), pdfFilter,
         Tr(QT_TRANSLATE_NOOP("quarnel::CDialogPrompts", "All Files (*)"))});
    // Matches the first filter, which is the one in force until the user picks another.
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // A name typed without an extension takes the chosen kind's, which decides the format.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, pdfFilter](const QString& filter) {
                         // The suffix is added only to a name without one: "plan" becomes
                         // "plan.pdf" under the PDF filter, while "plan.txt" stays as typed. Going
                         // to "All Files" brings back "html".
                         dialog.setDefaultSuffix(filter == pdfFilter ? QStringLiteral("pdf")
                                                                     : QStringLiteral("html"));
                     });
    QString folder = m_lastFolder;
    for (;;) {
        // Before the first accepted save there is no remembered folder, and the dialog keeps its
        // own starting place.
        if (!folder.isEmpty()) {
            dialog.setDirectory(folder);
        }
        dialog.selectFile(QStringLiteral("calendar.html"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QString path = dialog.selectedFiles().constFirst();
        const QFileInfo chosen(path);
        if (chosen.absoluteDir().exists()) {
            m_lastFolder = chosen.absolutePath();
            return QDir::toNativeSeparators(path);
        }
        ShowMessage(parent, Tr(kFolderMissing).arg(QDir::toNativeSeparators(path)));
        // The next round goes back to the last folder that worked, not to the missing one; an
        // empty value leaves the dialog where it is.
        folder = m_lastFolder;
    }
}

bool CDialogPrompts::OfferToOpen(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, ProgramText(strings::kAppTitle), text, QMessageBox::Ok,
                    parent);
    const QAbstractButton* open = box.addButton(
        Tr(QT_TRANSLATE_NOOP("quarnel::CDialogPrompts", "Open")), QMessageBox::AcceptRole);
    // Enter, Escape and the close box all count as OK, so the file opens only when the user picks
    // Open deliberately.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == open;
}

bool CDialogPrompts::OpenPage(const QUrl& page) {
    return QDesktopServices::openUrl(page);
}

std::optional<COLORREF> CDialogPrompts::ChooseColor(QWidget* parent, COLORREF initial) {
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    // A cancelled colour dialog returns an invalid QColor, which must not be packed as if it were
    // a choice.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return FromQColor(chosen);
}

QStringList CDialogPrompts::AskCalendarFiles(QWidget* parent) {
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, QString(), m_lastCalendarFolder,
        Tr(QT_TRANSLATE_NOOP("quarnel::CDialogPrompts", "iCalendar files (*.ics);;All Files (*)")));
    // Cancelling gives an empty list, which has no first entry to read; the remembered folder then
    // stays.
    if (!chosen.isEmpty()) {
        m_lastCalendarFolder = QFileInfo(chosen.constFirst()).absolutePath();
    }
    return chosen;
}

bool CDialogPrompts::OpenHelp(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace quarnel
