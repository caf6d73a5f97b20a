#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CAboutDlg;
}

namespace quarnel {

// The program's name, version and date beside its icon, with its licence, authors, the Qt it
// runs on and the project's home below. Enter and Escape close it.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::CAboutDlg> m_ui;
};

}  // namespace quarnel
