#include "ContrastRatio.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

// An sRGB channel (0 to 255) made linear; the threshold and the curve are the ones WCAG 2
// gives for relative luminance. No library at hand (Qt's included) computes it.
double Linear(COLORREF channel) {
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// 0 for black to 1 for white.
double RelativeLuminance(COLORREF color) {
    return 0.2126 * Linear(color) + 0.7152 * Linear(color >> 8) + 0.0722 * Linear(color >> 16);
}

}  // namespace

double ContrastRatio(COLORREF first, COLORREF second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace quarnel
