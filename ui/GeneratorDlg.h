#pragma once

#include "calendar/GenerationOutcome.h"
#include "run/RunRequest.h"
#include "ui/ColorsDlg.h"

#include <QDialog>
#include <QMenu>

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace Ui {
class CGeneratorDlg;
}

namespace quarnel {

class CCalendarMonths;
class CHelpLauncher;
class CRunAssembly;
class CSettingsStore;
class CYearEdit;
class IPrompts;

// The program's one main window: the range of months and the options of a run, the colour
// scheme dialog, the page options, and Generate. The range is given in the months and years
// of the calendar the page options chose: the month lists name that calendar's months of the
// year in the box beside them, in the interface's language, and a change of calendar turns
// the range into the new calendar's months that hold the same days. Its run request is copied into
// the controls once, when it opens, and taken back on each click of "Display day of week" or "One
// file per month", before the page options open and at the start of each Generate; it is never
// written back into the controls and never stored.
class CGeneratorDlg : public QDialog {
    Q_OBJECT

public:
    CGeneratorDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent = nullptr);
    ~CGeneratorDlg() override;

    const CRunRequest& Request() const { return m_request; }

    // Takes the controls into the request in their binding order. A year box that holds no
    // whole number says "Please enter an integer.", gets the focus with its text selected
    // and stops the exchange: the fields before it are taken, it and those after it kept.
    bool ControlsToData();

    void OnGenerate();
    void OnColors();
    void OnEvents();
    void OnPageOptions();
    void OnOneFilePerMonth();
    void OnDayOfWeek();
    void OnLanguage(int item);
    void OnLanguageTyped();
    void OnPageStyle();
    void OnHelp();
    void OnAbout();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // .ics files dropped onto the window join the stored Events list, as if added there.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // At the pointer when the mouse asked for it, else at the window's corner, where the
    // system menu opened.
    void ShowWindowMenu(std::optional<QPoint> pointer);
    void DataToControls();
    // The request's calendar shown in the range's controls, the range turned into its months
    // where the calendar changed.
    void ShowRequestCalendar();
    // The month list beside `box` filled with the months of its year, the month chosen kept.
    void FillMonths(QComboBox& list, const CYearEdit& box);
    std::string LanguageOfControls() const;
    bool TakeYear(CYearEdit& box, int& field);
    void AddStoredEventFiles(const QStringList& paths);
    bool ListKey(const QKeyEvent& key);
    void OpenPage(const std::string& page);
    void Say(const QString& text);
    // Says what stops the run, if anything, and the calendar files' warnings but those in
    // `said`; false when the run cannot go on.
    bool SayWhatStops(const CRunAssembly& assembly, const std::vector<std::string>& said = {});
    void SayOutcome(const CGenerationOutcome& outcome);

    std::unique_ptr<Ui::CGeneratorDlg> m_ui;
    CSettingsStore& m_store;
    IPrompts& m_prompts;
    CRunRequest m_request;
    bool m_languagesListed = false;
    CColorsDlg m_colorsDlg;
    // Stands in for the window manager's menu, which Qt cannot add items to.
    QMenu m_windowMenu;
    std::unique_ptr<CHelpLauncher> m_help;
    // The calendar whose months the range's controls show; its months are made when the
    // calendar first changes, so that the Gregorian lists cost ICU nothing at start-up.
    std::string m_shownCalendar = "gregorian";
    std::unique_ptr<CCalendarMonths> m_shownMonths;
    QStringList m_gregorianMonths;  // the form's own names, in the interface's language
};

}  // namespace quarnel
