#pragma once

#include "settings/EventFiles.h"

#include <QDialog>

#include <QList>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace Ui {
class CEventsDlg;
}

namespace quarnel {

class CSettingsStore;
class IPrompts;

// The iCalendar files whose events the pages show, each marked or not as holidays. OK keeps
// the list in the settings store for the next runs; Cancel and Escape leave it as it was.
// The choice of what the pages show of private events is kept with the list.
// Files are added through the open prompt or dropped onto the dialog. In the list, Space
// marks the current file as holidays or not and Delete removes the files acted on: the
// selected ones, or the current one when none is selected.
class CEventsDlg : public QDialog {
    Q_OBJECT

public:
    CEventsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent = nullptr);
    ~CEventsDlg() override;

    // Shows the list as the store holds it and returns when the dialog closes, with
    // QDialog's result; an accepted list that cannot be saved is reported.
    int DoModal();

    // The list as the dialog shows it now.
    std::vector<CEventFile> Files() const;
    // The private-events choice as the dialog shows it now.
    PrivateEvents PrivateChoice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowFiles(const std::vector<CEventFile>& files);
    void AddFile(const CEventFile& file);
    void AddFiles(const QStringList& paths);
    QList<QTreeWidgetItem*> ActedOn() const;
    void OnAdd();
    void OnRemove();
    void OnToggleHolidays();
    void OnSelectionChanged();

    std::unique_ptr<Ui::CEventsDlg> m_ui;
    CSettingsStore& m_store;
    IPrompts& m_prompts;
};

}  // namespace quarnel
