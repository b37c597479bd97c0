/*
 * Reads the identifier between "@" signs on one line. Turns a classic letter-plus-digits
 * identifier into its number.
 */
#include "gedcom/identifier.h"

#include <limits>

namespace kinweave {

Identifier ReadIdentifier(std::string_view text, std::size_t from) {
  Identifier id;
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    const char c = text[pos];
    // A line end before any closing "@" leaves stop at npos.
    if (c == '\r' || c == '\n') break;
    if (c == '@') {
      id.text = text.substr(from, pos - from);
      id.stop = pos;
      break;
    }
  }
  return id;
}

long long ClassicNumber(std::string_view id, char letter) {
  constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();
  if (id.size() < 2 || id[0] != letter) return 0;
  long long number = 0;
  for (char c : id.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    // Checked after every digit, so "I2147483648" gives 0 instead of a value past the 32-bit
    // limit.
    if (number > kLargest) return 0;
  }
  return number;
}

}  // namespace kinweave
