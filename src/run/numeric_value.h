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

// Stores a value that the classic cells hold in 16 bits (a year, a percentage) or a row,
// counter or position in 32 bits; fails with error 6 (overflow) when it does not fit.
std::int16_t ToInteger(long long value);
std::int32_t ToLong(long long value);

// Adds one to a counter, failing with error 6 on overflow.
void Increment(std::int32_t& counter);

}  // namespace kinweave
