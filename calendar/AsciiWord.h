#pragma once

#include <cstddef>
#include <string_view>

namespace quarnel {

// Whether `given` is `word` in any case. `word` is in lower case; both are ASCII words, the
// names of choices, so a byte-wise fold is the whole of case-insensitivity here.
constexpr bool SameWordIgnoringCase(std::string_view given, std::string_view word) {
    if (given.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        char c = given[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

static_assert(SameWordIgnoringCase("MonDay", "monday"));
static_assert(!SameWordIgnoringCase("mondays", "monday"));

}  // namespace quarnel
