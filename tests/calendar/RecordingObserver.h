#pragma once

#include "calendar/RunObserver.h"

#include <vector>

namespace quarnel::test {

// Records every month the run reports and stops the run after a given number of them.
class CRecordingObserver : public IRunObserver {
public:
    struct CReport {
        int year;
        int month;
        long done;
        long total;
    };

    explicit CRecordingObserver(long stopAfter = -1) : m_stopAfter(stopAfter) {}

    bool MonthWritten(CMonth month, long done, long total) override {
        reports.push_back({month.Year(), month.Number(), done, total});
        return static_cast<long>(reports.size()) != m_stopAfter;
    }

    std::vector<CReport> reports;

private:
    long m_stopAfter;
};

}  // namespace quarnel::test
