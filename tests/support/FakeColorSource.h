#pragma once

#include "calendar/ColorSet.h"

#include <string>
#include <utility>

namespace quarnel::test {

// A run's colours as a test sets them, so that the pages' colours can be traced to their
// roles. It starts with the pages' defaults of an empty settings store: in the order of
// ColorRole, page background, month foreground, month background, day foreground, day
// background.
class CFakeColorSource : public CColorSet {
public:
    CFakeColorSource() : CColorSet{{"FFFFFF", "000000", "FFFFFF", "000000", "FFFFFF"}} {}

    void Set(ColorRole role, std::string text) {
        texts[static_cast<std::size_t>(role)] = std::move(text);
    }
};

// The same colours handed out role by role, as a settings store hands out its scheme.
class CFakeScheme : public IColorSource {
public:
    std::string ColorText(ColorRole role) const override { return colors[role]; }

    CFakeColorSource colors;
};

}  // namespace quarnel::test
