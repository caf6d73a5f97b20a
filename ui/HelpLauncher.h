#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace quarnel {

class IPrompts;

// F1 in any of the program's windows opens the help page in the user's browser, at the
// section of the dialog that has the focus. It watches the whole application's keys, since
// the dialogs opened from the main one (and theirs) are to answer F1 as well.
class CHelpLauncher : public QObject {
    Q_OBJECT

public:
    // `pages` are the places to look for the page, best first.
    CHelpLauncher(IPrompts& prompts, QStringList pages, QObject* parent = nullptr);

    // Beside the program in the build tree, then where it is installed.
    static QStringList InstalledPages();

    // The section for a window: its own, or that of the nearest window it was opened from.
    static QString AnchorFor(const QWidget* window);

    // Says "Failed to launch help." over `window` when the page is missing or the browser
    // does not start.
    void OpenFor(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IPrompts& m_prompts;
    QStringList m_pages;
};

}  // namespace quarnel
