/*
 * Checks a year, month and day before turning them into a place on the line of days, and turns a
 * valid place back.
 */
#include "Date.h"

#include "CivilDays.h"

namespace quarnel {

CDate::Status CDate::SetDate(int year, int month, int day) {
    if (year >= 0 && year <= 99) {
        year += 1900;
    }
    // The month is tested first, so DaysInCivilMonth is only asked about months 1 to 12.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInCivilMonth(year, month)) {
        m_status = Status::Invalid;
        return m_status;
    }
    m_place = DaysFromCivil(year, month, day);
    m_status = Status::Valid;
    return m_status;
}

CCivilDate CDate::GetCivilDate() const {
    return IsValid() ? CivilFromDays(m_place) : CCivilDate{-1, -1, -1};
}

}  // namespace quarnel
