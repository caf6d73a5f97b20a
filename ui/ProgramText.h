#pragma once

#include <QString>

#include <string_view>

namespace quarnel {

// The string table and the engine's outcomes hold UTF-8 (the table itself is plain ASCII).
inline QString ProgramText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quarnel
