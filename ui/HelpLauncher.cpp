#include "HelpLauncher.h"

#include "ProgramText.h"
#include "Prompts.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include <array>

namespace quarnel {

namespace {

struct CHelpSection {
    const char* className;
    const char* anchor;
};

constexpr std::array kSections = {
    CHelpSection{"quarnel::CGeneratorDlg", "main-dialog"},
    CHelpSection{"quarnel::CColorsDlg", "colors-dialog"},
    CHelpSection{"quarnel::CAboutDlg", "about-box"},
};

}  // namespace

CHelpLauncher::CHelpLauncher(IPrompts& prompts, QStringList pages, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_pages(std::move(pages)) {
    QCoreApplication::instance()->installEventFilter(this);
}

QStringList CHelpLauncher::InstalledPages() {
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + QStringLiteral("/quarnel.html"),
            folder + QStringLiteral("/../share/quarnel/quarnel.html")};
}

QString CHelpLauncher::AnchorFor(const QWidget* window) {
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
        QUrl url = QUrl::fromLocalFile(info.canonicalFilePath());
        url.setFragment(AnchorFor(window));
        if (!m_prompts.OpenHelp(url)) {
            break;
        }
        return;
    }
    m_prompts.ShowMessage(window, ProgramText(strings::Translated(strings::kHelpFailed)));
}

bool CHelpLauncher::eventFilter(QObject* watched, QEvent* event) {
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
