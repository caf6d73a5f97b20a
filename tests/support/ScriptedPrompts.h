#pragma once

#include "ui/Prompts.h"

#include <QStringList>

#include <deque>

namespace quarnel::test {

// Answers the program's modal questions from a script and records the messages shown, so
// that widget tests never open a real modal dialog.
class CScriptedPrompts : public IPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }

    std::optional<QString> AskSavePath(QWidget*) override {
        ++savePromptsShown;
        if (savePaths.empty()) {
            return std::nullopt;
        }
        // Swapped out rather than copied: GCC 12 takes a copy of an optional QString here
        // for a read of uninitialised memory.
        std::optional<QString> answer;
        answer.swap(savePaths.front());
        savePaths.pop_front();
        return answer;
    }

    // The closing message counts among the messages shown, whichever way it is offered.
    bool OfferToOpen(QWidget*, const QString& text) override {
        messages.append(text);
        openOffers.append(text);
        return chooseOpen;
    }

    bool OpenPage(const QUrl& page) override {
        openedPages.append(page);
        return pageOpens;
    }

    std::optional<COLORREF> ChooseColor(QWidget*, COLORREF initial) override {
        chooserStarts.push_back(initial);
        if (colorAnswers.empty()) {
            return std::nullopt;
        }
        std::optional<COLORREF> answer = colorAnswers.front();
        colorAnswers.pop_front();
        return answer;
    }

    QStringList AskCalendarFiles(QWidget*) override {
        if (calendarFiles.empty()) {
            return {};
        }
        QStringList answer = calendarFiles.front();
        calendarFiles.pop_front();
        return answer;
    }

    bool OpenHelp(const QUrl& url) override {
        helpUrls.append(url);
        return helpOpens;
    }

    // Answers in order; std::nullopt stands for Cancel. An empty script cancels.
    std::deque<std::optional<QString>> savePaths;
    std::deque<std::optional<COLORREF>> colorAnswers;
    std::deque<QStringList> calendarFiles;  // an empty list stands for Cancel

    QStringList messages;
    int savePromptsShown = 0;
    std::deque<COLORREF> chooserStarts;
    QList<QUrl> helpUrls;
    bool helpOpens = true;  // what the browser answers
    QStringList openOffers;
    bool chooseOpen = false;  // the answer to every offer: "Open" rather than OK
    QList<QUrl> openedPages;
    bool pageOpens = true;  // what the browser answers
};

}  // namespace quarnel::test
