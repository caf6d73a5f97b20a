#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

// The starts a yearly rule gives in each of the 14 kinds of year (the weekday of 1 January,
// leap or not), as offsets from the year's 1 January, kept across the windows a run expands
// one after the other: a run in blocks of 400 years then asks libical for each kind once per
// rule instead of once per rule and block.
class CYearKindMemo {
public:
    static constexpr std::size_t kKinds = 14;

    struct CKinds {
        std::array<std::vector<long long>, kKinds> offsets;
        std::array<bool, kKinds> known{};
    };

    // The kinds of the rule `rule` begun at the wall time `dtstart`: they depend on nothing
    // else, the zone's skipped hours being taken out of the starts afterwards.
    CKinds& For(const std::string& rule, long long dtstart, bool isDate) {
        std::string key = rule;
        key += isDate ? "\n1\n" : "\n0\n";
        key += std::to_string(dtstart);
        return m_rules[key];
    }

private:
    std::unordered_map<std::string, CKinds> m_rules;
};

}  // namespace quarnel
