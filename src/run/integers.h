#pragma once

#include <cstdint>

namespace kinweave {

// The widths of the table columns and run values. Rows, counters, positions and page
// numbers can pass 32767 in large files, so both are 32-bit; the values that stay 16-bit
// (years) are stored through ToInteger, which fails like the classic cells on overflow.
using Integer = std::int32_t;
using Long = std::int32_t;

}  // namespace kinweave
