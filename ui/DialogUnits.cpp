/*
 * Scales a size in dialog units by the dialog's current font, so the result follows the font.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace quarnel {

QSize DialogUnitsToPixels(const QWidget& dialog, int across, int down) {
    const QFontMetrics metrics = dialog.fontMetrics();
    // Adding 3 or 7 first rounds up: 7 units across at 6 pixels a character give 45 / 4 = 11.
    return {(across * metrics.averageCharWidth() + 3) / 4, (down * metrics.height() + 7) / 8};
}

}  // namespace quarnel
