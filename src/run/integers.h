#pragma once

#include <cstdint>

namespace kinweave {

// The widths of the table columns and run values: 16-bit where an overflow is checked and
// fails like the classic tables, 32-bit elsewhere.
using Integer = std::int16_t;
using Long = std::int32_t;

}  // namespace kinweave
