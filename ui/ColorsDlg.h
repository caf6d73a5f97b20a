#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ColorsDlg;
}

namespace quarnel {

class CSettingsStore;
class IPrompts;

// The colour scheme dialog: one colour picker per colour role, a preview of a page's heading
// and weekday row in the chosen colours, and a warning for text that would be hard to read.
// Closing it through the window's close command saves all five roles; Enter and Escape leave
// the store as it was. One object serves the whole program: each showing loads the store
// again, while the custom colours chosen in a showing carry over into the next.
class CColorsDlg : public QDialog {
    Q_OBJECT

public:
    CColorsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent = nullptr);
    ~CColorsDlg() override;

    // Shows the dialog modally and returns when it closes, with QDialog's result.
    int DoModal();

signals:
    // A pair of colours has turned hard to read; `warnings` is every warning now shown. A
    // screen reader is alerted to it, and not again while the pair stays so.
    void ContrastWarned(const QString& warnings);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadChoices();
    void OnColorChanged();
    void OnClose();
    void AnnounceWarning();
    void ReportSaveFailure();

    CSettingsStore& m_store;
    IPrompts& m_prompts;
    std::unique_ptr<Ui::ColorsDlg> m_ui;
    bool m_saveFailed = false;
    unsigned m_warnedPairs = 0;  // one bit per readable pair whose warning is shown
};

}  // namespace quarnel
