#pragma once

#include "calendar/RunObserver.h"

#include <QProgressDialog>

namespace quarnel {

// Shows how far a long run has come. Qt shows the dialog only once the run looks like taking
// more than half a second; its Cancel ends the run after the page being written.
class CProgressObserver : public IRunObserver {
public:
    CProgressObserver(QWidget* parent, CMonth firstMonth, long total);

    bool MonthWritten(CMonth month, long done, long total) override;

    QString Label() const { return m_dialog.labelText(); }

private:
    void ShowMonth(CMonth month);

    QProgressDialog m_dialog;
};

}  // namespace quarnel
