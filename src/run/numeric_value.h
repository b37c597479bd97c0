#pragma once

#include <cstdint>
#include <string_view>

namespace kinweave {

// The numeric value of a text: leading blanks and blanks between digits are skipped,
// an optional sign and one decimal point are read, reading stops at the first other
// character. A text that does not begin with a number reads 0. "12a" -> 12, "1 85" -> 185.
double NumericValue(std::string_view text);

// Rounds to a whole number the way the classic conversion does (halves to even).
// Fails with error 6 when the value does not fit.
long long WholeNumber(double value);

// Stores a value in a signed 16-bit Integer or 32-bit Long cell; fails with error 6
// (overflow) when it does not fit.
std::int16_t ToInteger(long long value);
std::int32_t ToLong(long long value);

// Adds one to a 16-bit counter, failing with error 6 on overflow.
void Increment(std::int16_t& counter);

}  // namespace kinweave
