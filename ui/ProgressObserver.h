#pragma once

#include "calendar/RunObserver.h"

#include <QElapsedTimer>
#include <QProgressDialog>

#include <atomic>
#include <functional>

namespace quarnel {

// Shows how far a long run has come. A run of the whole calendar reports over a hundred
// thousand months in a fraction of a second, so the dialog is touched only after the first
// half second and then at most about 20 times a second; between those moments a month costs
// a look at the clock and at the Cancel flag. Qt shows the dialog only once the run looks
// like taking longer still; its Cancel ends the run after the page being written.
class CProgressObserver : public IRunObserver {
public:
    // The milliseconds since the run began; the dialog's own clock unless a test gives one.
    using Clock = std::function<qint64()>;

    CProgressObserver(QWidget* parent, CMonth firstMonth, long total, Clock clock = {});

    bool MonthWritten(CMonth month, long done, long total) override;

    // Runs `work` on a thread of its own behind the same kind of dialog, "Reading the
    // calendar files...", shown once the work takes longer than half a second; its Cancel
    // sets the flag the work is handed. Returns when the work has ended, the windows
    // painting all the while; until then the user's input goes to the progress dialog only.
    static void ReadOffThread(QWidget* parent,
                              const std::function<void(const std::atomic<bool>& cancel)>& work);

    QString Label() const { return m_dialog.labelText(); }

private:
    void ShowMonth(CMonth month);

    QProgressDialog m_dialog;
    QElapsedTimer m_started;
    Clock m_clock;
    qint64 m_nextUpdate;  // the time from which the dialog may be touched again
};

}  // namespace quarnel
