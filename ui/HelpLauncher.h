#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>

class QUrl;
class QWidget;

namespace quarnel {

class IPrompts;

// F1 in any of the program's windows opens the help page in the user's browser, at the
// section of the dialog that has the focus. It watches the whole application's keys, since
// the dialogs opened from the main one (and theirs) are to answer F1 as well.
//
// Many openers pass a local page to the browser as a bare path and drop the "#section" of its
// address, so a section is reached through a small page in `redirectFolder` that sends the
// browser on to the section; it is written whole and carries no anchor itself.
class CHelpLauncher : public QObject {
    Q_OBJECT

public:
    // `pages` are the places to look for the page, best first. An empty `redirectFolder` is
    // the user's runtime folder (or, without one, the cache folder).
    CHelpLauncher(IPrompts& prompts, QStringList pages, QObject* parent = nullptr,
                  QString redirectFolder = {});

    // Beside the program in the build tree, then where it is installed; the page in the
    // language of `locale` before the English one.
    static QStringList InstalledPages(const QLocale& locale = QLocale());

    // The help pages in `folders`: those in the languages of `locale`, in its order of the
    // user's languages (quarnel_fr.html for French), then the English one (quarnel.html).
    static QStringList PagesIn(const QStringList& folders, const QLocale& locale);

    // The section for a window: its own, or that of the nearest window it was opened from.
    static QString AnchorFor(const QWidget* window);

    // Says "Failed to launch help." over `window` when the page is missing or the browser
    // does not start.
    void OpenFor(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The address to open for `page` at `anchor`: the page itself without an anchor, else the
    // page that leads to the section; the page's own address with the anchor when that page
    // cannot be written.
    QUrl AddressOf(const QString& page, const QString& anchor) const;

    IPrompts& m_prompts;
    QStringList m_pages;
    QString m_redirectFolder;
};

}  // namespace quarnel
