#pragma once

#include "calendar/GenerationOptions.h"
#include "calendar/LocaleNames.h"
#include "ui/ColorsDlg.h"

#include <QDialog>
#include <QMenu>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class CGeneratorDlg;
}

namespace quarnel {

class CHelpLauncher;
class CSettingsStore;
class CYearEdit;
class IPrompts;

// The program's one main window: the range of months and the options of a run, the colour
// scheme dialog, and Generate. Its fields are copied into the controls once, when it opens,
// and taken back on each click of "Display day of week" or "One file per month" and at the
// start of each Generate; they are never written back and never stored.
class CGeneratorDlg : public QDialog {
    Q_OBJECT

public:
    CGeneratorDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent = nullptr);
    ~CGeneratorDlg() override;

    const CGenerationOptions& Options() const { return m_options; }

    // Takes the controls into the fields in their binding order. A year box that holds no
    // whole number says "Please enter an integer.", gets the focus with its text selected
    // and stops the exchange: the fields before it are taken, it and those after it kept.
    bool ControlsToData();

    void OnGenerate();
    void OnColors();
    void OnEvents();
    void OnOneFilePerMonth();
    void OnDayOfWeek();
    void OnLanguage(int item);
    void OnPageStyle();
    void OnAbout();

    // The chosen language as the modern pages' lang attribute: "en", "fr" or a list item's.
    const std::string& LanguageTag() const { return m_languageTag; }
    // The modern style's week begins on the language's own first day.
    bool LocaleWeekStart() const { return m_localeWeekStart; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // At the pointer when the mouse asked for it, else at the window's corner, where the
    // system menu opened.
    void ShowWindowMenu(std::optional<QPoint> pointer);
    void DataToControls();
    bool TakeYear(CYearEdit& box, int& field);
    void OpenPage(const std::string& page);
    void Say(const QString& text);
    // The options of the run, with the modern style's names when it is chosen.
    CGenerationOptions RunOptions(std::optional<CLocaleNames>& names) const;

    std::unique_ptr<Ui::CGeneratorDlg> m_ui;
    CSettingsStore& m_store;
    IPrompts& m_prompts;
    CGenerationOptions m_options;
    std::string m_languageTag = "fr";
    bool m_localeWeekStart = true;
    bool m_languagesListed = false;
    CColorsDlg m_colorsDlg;
    // Stands in for the window manager's menu, which Qt cannot add items to.
    QMenu m_windowMenu;
    std::unique_ptr<CHelpLauncher> m_help;
};

}  // namespace quarnel
