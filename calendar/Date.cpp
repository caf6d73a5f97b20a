#include "Date.h"

#include "CivilDays.h"

namespace quarnel {

CDate::Status CDate::SetDate(int year, int month, int day) {
    if (year >= 0 && year <= 99) {
        year += 1900;
    }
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

int CDate::GetYear() const {
    return IsValid() ? CivilFromDays(m_place).year : -1;
}

int CDate::GetMonth() const {
    return IsValid() ? CivilFromDays(m_place).month : -1;
}

int CDate::GetDay() const {
    return IsValid() ? CivilFromDays(m_place).day : -1;
}

int CDate::GetDayOfWeek() const {
    if (!IsValid()) {
        return -1;
    }
    return WeekdayIndex(WeekdayOfPlace(m_place));
}

CDate CDate::operator+(CDaySpan span) const {
    CDate result;
    if (!IsValid()) {
        result.m_status = Status::Invalid;
        return result;
    }
    result.m_place = m_place + span.m_days;
    const bool inRange = result.m_place >= FirstPlace() && result.m_place <= LastPlace();
    result.m_status = inRange ? Status::Valid : Status::Invalid;
    return result;
}

CDate CDate::operator-(CDaySpan span) const {
    return *this + CDaySpan(-span.m_days);
}

}  // namespace quarnel
