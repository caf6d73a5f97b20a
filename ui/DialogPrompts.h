#pragma once

#include "Prompts.h"

namespace quarnel {

// The program's answers to the prompt seam: real message boxes, save and colour dialogs, and
// the user's browser for help. One lives for the whole run of the program, so the save prompt
// opens in the folder chosen last.
class CDialogPrompts : public IPrompts {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> AskSavePath(QWidget* parent) override;
    QStringList AskCalendarFiles(QWidget* parent) override;
    bool OfferToOpen(QWidget* parent, const QString& text) override;
    bool OpenPage(const QUrl& page) override;
    std::optional<COLORREF> ChooseColor(QWidget* parent, COLORREF initial) override;
    bool OpenHelp(const QUrl& url) override;

private:
    QString m_lastFolder;
    QString m_lastCalendarFolder;
};

}  // namespace quarnel
