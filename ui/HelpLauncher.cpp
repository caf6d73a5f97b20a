/*
 * Turns a press of F1 into a help page opened in the browser. An event filter on the application
 * catches the key and passes on the top-level window it was pressed in. The first page that exists
 * is taken from the list given at construction, and the window's class picks the anchor. With an
 * anchor, a small redirecting page is written to disk and opened instead, and the direct address
 * serves when that fails. If nothing can be opened, the user gets a message.
 */
#include "HelpLauncher.h"

#include "ProgramText.h"
#include "Prompts.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <array>

namespace quarnel {

namespace {

struct CHelpSection {
    const char* className;
    const char* anchor;
};

// Matched through QObject::inherits against the meta-object's class name, so each string carries
// the namespace and must follow a renamed class; the compiler does not check it.
constexpr std::array kSections = {
    CHelpSection{"quarnel::CGeneratorDlg", "main-dialog"},
    CHelpSection{"quarnel::CColorsDlg", "colors-dialog"},
    CHelpSection{"quarnel::CAboutDlg", "about-box"},
    CHelpSection{"quarnel::CEventsDlg", "events-dialog"},
    CHelpSection{"quarnel::CPageOptionsDlg", "page-options"},
};

QString DefaultRedirectFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    }
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quarnel-help");
}

// A page that sends the browser on to `target` at once, and offers it as a link should the
// browser not follow.
QByteArray RedirectPage(const QUrl& target) {
    // Encoding turns a space into %20, and escaping then keeps & and quotes from breaking the
    // attribute. The single arg() fills all three places without scanning what it inserted, so
    // that %20 is not taken for a place marker.
    const QString address = QString::fromUtf8(target.toEncoded()).toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n"
               "<title>Quarnel</title>\n</head>\n"
               "<body><p><a href=\"%1\">%1</a></p></body>\n</html>\n")
        .arg(address)
        .toUtf8();
}

}  // namespace

CHelpLauncher::CHelpLauncher(IPrompts& prompts, QStringList pages, QObject* parent,
                             QString redirectFolder)
    : QObject(parent),
      m_prompts(prompts),
      m_pages(std::move(pages)),
      m_redirectFolder(std::move(redirectFolder)) {
    QCoreApplication::instance()->installEventFilter(this);
}

QStringList CHelpLauncher::InstalledPages(const QLocale& locale) {
    const QString folder = QCoreApplication::applicationDirPath();
    return PagesIn({folder, folder + QStringLiteral("/../share/quarnel")}, locale);
}

QStringList CHelpLauncher::PagesIn(const QStringList& folders, const QLocale& locale) {
    // The user's languages in their order, as the program's translation is chosen from them;
    // English is the page without a language in its name.
    QStringList names;
    for (const QString& tag : locale.uiLanguages()) {
        const QString language = tag.section(QLatin1Char('-'), 0, 0).toLower();
        const QString name = QStringLiteral("quarnel_%1.html").arg(language);
        if (language != QLatin1String("en") && language != QLatin1String("c") &&
            !language.isEmpty() && !names.contains(name)) {
            names << name;
        }
    }
    names << QStringLiteral("quarnel.html");
    QStringList pages;
    // Languages outside, folders inside: for fr-CA and two folders, the French page of both comes
    // before the English page of either.
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            pages << folder + QLatin1Char('/') + name;
        }
    }
    return pages;
}

QString CHelpLauncher::AnchorFor(const QWidget* window) {
    // A parent widget may sit deep inside the opener, so window() lifts it to the top level before
    // the next match.
    for (const QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        for (const CHelpSection& section : kSections) {
            if (w->inherits(section.className)) {
                return QString::fromLatin1(section.anchor);
            }
        }
    }
    return {};
}

void CHelpLauncher::OpenFor(QWidget* window) {
    for (const QString& page : m_pages) {
        const QFileInfo info(page);
        if (!info.isFile()) {
            continue;
        }
        if (!m_prompts.OpenHelp(AddressOf(info.canonicalFilePath(), AnchorFor(window)))) {
            // Only the first existing page is tried: if it cannot be opened, the message below
            // follows, not the next page.
            break;
        }
        return;
    }
    m_prompts.ShowMessage(window, ProgramText(strings::Translated(strings::kHelpFailed)));
}

QUrl CHelpLauncher::AddressOf(const QString& page, const QString& anchor) const {
    QUrl target = QUrl::fromLocalFile(page);
    if (anchor.isEmpty()) {
        return target;
    }
    target.setFragment(anchor);
    // One page per section, so that a browser still reading the page of one F1 is not sent
    // on to the section of the next.
    const QString folder = m_redirectFolder.isEmpty() ? DefaultRedirectFolder() : m_redirectFolder;
    const QString redirect = folder + QStringLiteral("/help-%1.html").arg(anchor);
    QSaveFile file(redirect);
    // The tests run left to right, so an empty folder name creates nothing and an unopened file is
    // not written to. QSaveFile replaces the old page only on commit.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(RedirectPage(target)) < 0 || !file.commit()) {
        return target;
    }
    return QUrl::fromLocalFile(redirect);
}

bool CHelpLauncher::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands a key to the native window object before the focus widget. Only the widget's turn
    // counts here, which also makes the cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    OpenFor(static_cast<QWidget*>(watched)->window());
    return true;
}

}  // namespace quarnel
