#pragma once

#include <cstdint>

namespace quarnel {

// A colour packed as 0x00BBGGRR, red in the low byte, as the settings store keeps it.
using COLORREF = std::uint32_t;

}  // namespace quarnel
