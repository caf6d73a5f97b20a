#pragma once

#include "settings/ColorRef.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QWidget;

namespace quarnel {

// Every modal question the program asks goes through this seam: the program answers it with
// real dialogs (CDialogPrompts), the tests with a script of answers.
class IPrompts {
public:
    virtual ~IPrompts() = default;

    // A box captioned "Quarnel" with the warning icon and one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;

    // The save prompt of Generate: offers "calendar.html", the HTML, PDF and All Files
    // filters, appends ".html" (".pdf" with the PDF filter) to a name without an extension,
    // asks before replacing an existing file, refuses a folder that does not exist. A name
    // ending in ".pdf" asks for a PDF document. Empty when the user cancels.
    virtual std::optional<QString> AskSavePath(QWidget* parent) = 0;

    // The closing message of a run that wrote its pages, with OK, the default button, and
    // "Open" beside it; true when the user chose "Open".
    virtual bool OfferToOpen(QWidget* parent, const QString& text) = 0;

    // Shows a written page in the user's browser; false when it could not be shown.
    virtual bool OpenPage(const QUrl& page) = 0;

    // A colour chooser starting at `initial`; empty unless the user accepts a colour.
    virtual std::optional<COLORREF> ChooseColor(QWidget* parent, COLORREF initial) = 0;

    // The open prompt of the Events dialog: one or more iCalendar files that exist. Empty when
    // the user cancels.
    virtual QStringList AskCalendarFiles(QWidget* parent) = 0;

    // Shows the help page in the user's browser; false when it could not be shown.
    virtual bool OpenHelp(const QUrl& url) = 0;
};

}  // namespace quarnel
