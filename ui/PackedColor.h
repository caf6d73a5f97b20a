#pragma once

#include "settings/ColorRef.h"

#include <QColor>
#include <QString>

namespace quarnel {

// The packed 0x00BBGGRR colour of the settings store to and from Qt's colour and its text.
inline int RedOf(COLORREF color) {
    return static_cast<int>(color & 0xFFu);
}
inline int GreenOf(COLORREF color) {
    return static_cast<int>((color >> 8) & 0xFFu);
}
inline int BlueOf(COLORREF color) {
    return static_cast<int>((color >> 16) & 0xFFu);
}

inline QColor ToQColor(COLORREF color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

inline COLORREF FromQColor(const QColor& color) {
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}

// "RRGGBB", capital hexadecimal digits, as the settings store and the pages keep a colour.
inline QString HexText(COLORREF color) {
    return QString::asprintf("%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace quarnel
