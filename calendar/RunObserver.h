#pragma once

#include "Month.h"

namespace quarnel {

// Told after each month is written; returning false ends the run after that month's page.
class IRunObserver {
public:
    virtual ~IRunObserver() = default;
    virtual bool MonthWritten(CMonth month, long done, long total) = 0;
};

}  // namespace quarnel
