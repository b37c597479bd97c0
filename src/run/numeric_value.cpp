/*
 * Reads numbers from text loosely and narrows values into fixed-width integers, throwing RunError
 * with the overflow code when one does not fit.
 */
#include "run/numeric_value.h"

#include <cmath>
#include <limits>

#include "run/run_abort.h"

namespace kinweave {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  double fraction = 0;  // 0 before the decimal point, then the weight of the next digit
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Blanks after the sign are skipped too, so "- 3" reads -3.
    if (IsBlank(c)) continue;
    // A second point fails this test and is not a digit, so reading stops there: "1.2.3" reads
    // 1.2.
    if (c == '.' && fraction == 0) {
      fraction = 0.1;
      continue;
    }
    if (!IsDigit(c)) break;
    if (fraction == 0) {
      value = value * 10 + (c - '0');
    } else {
      // Each digit after the point is weighted by the current fraction: "1.25" gives 1 + 0.2 +
      // 0.05.
      value += (c - '0') * fraction;
      fraction /= 10;
    }
  }
  return sign * value;
}

long long WholeNumber(double value) {
  const double rounded = std::nearbyint(value);  // default rounding mode: halves to even
  // Written as a negated less-than so that a NaN fails as well; 9.2e18 stays below the long long
  // limit of about 9.22e18.
  if (!(std::fabs(rounded) < 9.2e18)) throw RunError(kErrOverflow);
  return static_cast<long long>(rounded);
}

std::int16_t ToInteger(long long value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw RunError(kErrOverflow);
  }
  return static_cast<std::int16_t>(value);
}

std::int32_t ToLong(long long value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw RunError(kErrOverflow);
  }
  return static_cast<std::int32_t>(value);
}

void Increment(std::int32_t& counter) {
  // The sum is formed in long long, so 2147483647 + 1 reaches ToLong as 2147483648 and fails there
  // instead of wrapping.
  counter = ToLong(counter + 1LL);
}

}  // namespace kinweave
