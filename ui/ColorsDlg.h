#pragma once

#include "calendar/ColorSource.h"
#include "settings/ColorRef.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

namespace Ui {
class ColorsDlg;
}

namespace quarnel {

class CColorCombo;
class CSettingsStore;
class IPrompts;

// The colour scheme dialog: one colour picker per colour role. Closing it through the
// window's close command saves all five roles; Enter and Escape leave the store as it was.
// One object serves the whole program: each showing builds fresh controls and reloads the
// store, while the custom colours chosen in a showing carry over into the next.
class CColorsDlg : public QDialog {
    Q_OBJECT

public:
    CColorsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent = nullptr);
    ~CColorsDlg() override;

    // Shows the dialog modally and returns when it closes, with QDialog's result.
    int DoModal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void DropControls();
    void OnClose();
    void ReportSaveFailure();

    CSettingsStore& m_store;
    IPrompts& m_prompts;
    std::unique_ptr<Ui::ColorsDlg> m_ui;  // only while shown
    // In the order of the colour roles; null while the dialog is not shown.
    std::array<CColorCombo*, kColorRoleCount> m_pickers{};
    // Empty until a showing has ended: a fresh picker's own custom colour serves.
    std::array<std::optional<COLORREF>, kColorRoleCount> m_customColors{};
    bool m_saveFailed = false;
};

}  // namespace quarnel
