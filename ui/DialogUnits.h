#pragma once

#include <QSize>

class QWidget;

namespace quarnel {

// The dialog forms were laid out in dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
QSize DialogUnitsToPixels(const QWidget& dialog, int across, int down);

}  // namespace quarnel
