#pragma once

#include "calendar/ColorSource.h"

#include <array>
#include <string>

namespace quarnel::test {

// Hands out whatever texts a test puts in, so that the pages' colours can be traced to their
// roles. It starts with the pages' defaults of an empty settings store.
class CFakeColorSource : public IColorSource {
public:
    std::string ColorText(ColorRole role) const override {
        return texts[static_cast<std::size_t>(role)];
    }

    void Set(ColorRole role, std::string text) {
        texts[static_cast<std::size_t>(role)] = std::move(text);
    }

    // In the order of ColorRole: page background, month foreground, month background, day
    // foreground, day background.
    std::array<std::string, kColorRoleCount> texts = {"FFFFFF", "000000", "FFFFFF", "000000",
                                                      "FFFFFF"};
};

}  // namespace quarnel::test
