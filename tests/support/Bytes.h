#pragma once

#include <QByteArray>

#include <string_view>

namespace quarnel::test {

// The engine's texts as Qt's byte arrays, every byte kept, for comparison with fixtures.
inline QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quarnel::test
