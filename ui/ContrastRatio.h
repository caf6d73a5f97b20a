#pragma once

#include "settings/ColorRef.h"

namespace quarnel {

// How far apart two colours lie in brightness, by the contrast ratio of WCAG 2: from 1 (the
// same colour) to 21 (black and white), the same whichever of the two is the text. Text below
// 4.5 is hard to read for many people.
double ContrastRatio(COLORREF first, COLORREF second);

inline constexpr double kReadableContrast = 4.5;

}  // namespace quarnel
