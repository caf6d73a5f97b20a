#pragma once

namespace quarnel {

// A whole number of days; the generation only ever steps by whole days.
struct CDaySpan {
    explicit constexpr CDaySpan(long long days) : m_days(days) {}
    long long m_days;
};

}  // namespace quarnel
