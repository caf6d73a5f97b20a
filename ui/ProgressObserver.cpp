#include "ProgressObserver.h"

#include "InputGate.h"
#include "ProgramText.h"
#include "calendar/NameTables.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace quarnel {

namespace {

constexpr int kShowAfterMilliseconds = 500;
// About 20 repaints a second: smooth to the eye, and Cancel answers within 50 ms.
constexpr int kUpdateEveryMilliseconds = 50;

// The bar counts in int; a longer run than that is shown in proportion.
int BarValue(long done, long total) {
    constexpr long kMost = std::numeric_limits<int>::max();
    if (total <= kMost) {
        return static_cast<int>(done);
    }
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) *
                            static_cast<double>(kMost));
}

void Prepare(QProgressDialog& dialog) {
    dialog.setWindowTitle(ProgramText(strings::kAppTitle));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShowAfterMilliseconds);
}

}  // namespace

CProgressObserver::CProgressObserver(QWidget* parent, CMonth firstMonth, long total, Clock clock)
    : m_dialog(parent), m_clock(std::move(clock)), m_nextUpdate(kShowAfterMilliseconds) {
    if (!m_clock) {
        m_started.start();
        m_clock = [this] { return m_started.elapsed(); };
    }
    Prepare(m_dialog);
    // Reaching the end would clear a Cancel pressed while the last page was being written.
    m_dialog.setAutoReset(false);
    m_dialog.setRange(0, BarValue(total, total));
    ShowMonth(firstMonth);
    m_dialog.setValue(0);
}

bool CProgressObserver::MonthWritten(CMonth month, long done, long total) {
    if (m_dialog.wasCanceled()) {
        return false;
    }
    const qint64 now = m_clock();
    if (now < m_nextUpdate) {
        return true;
    }
    m_nextUpdate = now + kUpdateEveryMilliseconds;
    if (done < total) {
        ShowMonth(month.Next());
    }
    // Being modal, the dialog handles its events here, the click on Cancel among them.
    m_dialog.setValue(BarValue(done, total));
    return !m_dialog.wasCanceled();
}

void CProgressObserver::ShowMonth(CMonth month) {
    // The month in the words of the main form's month lists, which are these English names
    // in the user's language.
    const std::string_view name = EnglishNames().m_monthNames[month.Number() - 1];
    m_dialog.setLabelText(
        QCoreApplication::translate("quarnel::CProgressObserver", "Writing %1 %2...")
            .arg(QCoreApplication::translate("CGeneratorDlg", name.data()))
            .arg(month.Year()));
}

void CProgressObserver::ReadOffThread(
    QWidget* parent, const std::function<void(const std::atomic<bool>& cancel)>& work) {
    QProgressDialog dialog(parent);
    Prepare(dialog);
    dialog.setLabelText(
        QCoreApplication::translate("quarnel::CProgressObserver", "Reading the calendar files..."));
    // A reading has no count to show, only that it goes on.
    dialog.setRange(0, 0);
    std::atomic<bool> cancel{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&cancel] { cancel.store(true); });
    const CInputGate gate(dialog);
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&work, &cancel] { work(cancel); }));
    // Queued into this thread's loop, so that a work done before the loop runs still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    thread->start();
    // The dialog's clock for showing itself starts here.
    dialog.setValue(0);
    loop.exec();
    thread->wait();
}

}  // namespace quarnel
