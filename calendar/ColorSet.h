#pragma once

#include "ColorSource.h"

#include <array>
#include <cstddef>
#include <string>

namespace quarnel {

// The five colour texts of one run, taken from the scheme once, before a page is written: the
// writers read this value and never ask the scheme again.
struct CColorSet {
    // In the order of ColorRole.
    std::array<std::string, kColorRoleCount> texts;

    const std::string& operator[](ColorRole role) const {
        return texts[static_cast<std::size_t>(role)];
    }

    static CColorSet From(const IColorSource& source) {
        CColorSet set;
        for (std::size_t role = 0; role < set.texts.size(); ++role) {
            set.texts[role] = source.ColorText(static_cast<ColorRole>(role));
        }
        return set;
    }

    friend bool operator==(const CColorSet&, const CColorSet&) = default;
};

}  // namespace quarnel
