#include "AboutDlg.h"

#include "DialogUnits.h"
#include "ProgramIcon.h"
#include "ui_AboutDlg.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quarnel {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutDlg>()) {
    m_ui->setupUi(this);
    // The version is the build's, which the program gives the application at start-up.
    m_ui->version->setText(tr("Version %1").arg(QCoreApplication::applicationVersion()));
    // The Qt the program runs on, which a shared library may make newer than the one it was
    // built with; a bug report needs the running one.
    m_ui->qtVersion->setText(tr("Qt %1").arg(QString::fromLatin1(qVersion())));
    m_ui->home->setText(QStringLiteral(QUARNEL_HOMEPAGE));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const QIcon icon = ProgramIcon();
    setWindowIcon(icon);
    const int side = fontMetrics().height() >= 16 ? 48 : 32;
    m_ui->icon->setPixmap(icon.pixmap(side, side));
    setFixedSize(sizeHint().expandedTo(DialogUnitsToPixels(*this, 188, 42)));
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::keyPressEvent(QKeyEvent* event) {
    // With no button in the box, Enter has no default button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quarnel
