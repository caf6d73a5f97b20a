#include "ProgressObserver.h"

#include "ProgramText.h"
#include "calendar/NameTables.h"
#include "texts/StringTable.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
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

}  // namespace

CProgressObserver::CProgressObserver(QWidget* parent, CMonth firstMonth, long total, Clock clock)
    : m_dialog(parent), m_clock(std::move(clock)), m_nextUpdate(kShowAfterMilliseconds) {
    if (!m_clock) {
        m_started.start();
        m_clock = [this] { return m_started.elapsed(); };
    }
    m_dialog.setWindowTitle(ProgramText(strings::kAppTitle));
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(kShowAfterMilliseconds);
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

}  // namespace quarnel
